// The template, word and prefix stage of the Italian lookup. The rules are parsed once into
// segments and matched by hand, so a lookup builds no pattern and allocates only its result.
#include "app/localization.h"

#include <QList>
#include <QStringList>
#include <QStringMatcher>

#include <algorithm>
#include <array>

namespace lorvane {

namespace {

// A text template. In the German pattern {n}, {m} and {k} stand for one or more ASCII digits,
// {text}, {text1}, {text2} and {name} for one or more characters of any kind, and {a|b} for one
// of two words. The Italian result names the same values; its {x|y} gives the word at the
// position of the word the pattern found.
struct RuleText {
    // Both views point at string literals, which live as long as the program, so the table copies
    // no text.
    QStringView german;
    QStringView italian;
    bool localizeText = false; // the {text} value is itself shown through the Italian lookup
};

// The first rule that matches the whole text wins, so a special rule must stand before a more
// general one. "A und B halten die Position stabil …" also fits the {name} {hält|halten} rule,
// which would leave "und" untranslated inside the name. A new rule may name a value once in its
// German pattern and use at most four values. It may hold one {a|b} choice, because a match
// remembers a single word position.
const RuleText ruleTexts[] = {
    {u"LEVEL {n} · FREIGESCHALTET", u"LIVELLO {n} · SBLOCCATO"},
    {u"Noch {n} Einträge bis Level {m}: {text}", u"Ancora {n} voci al livello {m}: {text}", true},
    {u"{n} / {m} auf dem Weg", u"{n} / {m} in cammino"},
    {u"{n} Bodies · Noch {m} bis Level {k}", u"{n} Body · ancora {m} al livello {k}"},
    {u"{n} Bodies · Ziel erreicht: Sex-Gott-Status", u"{n} Body · obiettivo raggiunto: status da dio del sesso"},
    {u"{n} Tage", u"{n} giorni"},
    {u"Podiumsplatz {n}", u"Posto sul podio {n}"},
    {u"Platz {n}", u"Posizione {n}"},
    {u"↔ Platz {n} · unverändert", u"↔ Posizione {n} · invariata"},
    {u"▲ {n} Plätze hoch · vorher Platz {m}", u"▲ {n} posizioni in più · prima posizione {m}"},
    {u"▼ {n} Plätze runter · vorher Platz {m}", u"▼ {n} posizioni in meno · prima posizione {m}"},
    {u"Noch keine Vergleichsdaten für diesen Zeitraum", u"Non ci sono ancora dati di confronto per questo periodo"},
    {u"Chart-Kommentar · letzte {n} Tage", u"Commento alla classifica · ultimi {n} giorni"},
    {u"{name} verteidigt die Spitze und bleibt auch nach {n} Tagen auf Platz 1.",
     u"{name} difende la vetta e resta al primo posto anche dopo {n} giorni."},
    {u"{name} übernimmt die Führung und zieht von Platz {n} an die Chartspitze.",
     u"{name} conquista la vetta e sale dalla posizione {n} al primo posto."},
    {u"{name} ist der größte Aufsteiger: {n} {Platz|Plätze} nach vorn.",
     u"{name} è il maggiore scalatore: {n} {posizione|posizioni} in avanti."},
    {u"Auch {name} macht weiter Boden gut und gewinnt {n} Plätze.",
     u"Anche {name} continua a recuperare e guadagna {n} posizioni."},
    {u"{name} gibt dagegen {n} {Platz|Plätze} ab und landet nun weiter hinten.",
     u"{name} perde invece {n} {posizione|posizioni} e ora si trova più indietro."},
    // Two names joined by the German "und": joined by "e" (the last "und" separates them).
    {u"{text1} und {text2} halten die Position stabil – keine Bewegung, aber weiter im Rennen.",
     u"{text1} e {text2} mantengono la posizione stabile: nessun movimento, ma ancora in gara."},
    {u"{name} {hält|halten} die Position stabil – keine Bewegung, aber weiter im Rennen.",
     u"{name} {mantiene|mantengono} la posizione stabile: nessun movimento, ma ancora in gara."},
    {u"Neue Version {text} ist verfügbar.", u"È disponibile la nuova versione {text}."},
    {u"Du verwendest bereits die aktuelle Version ({text}).", u"Stai già usando la versione più recente ({text})."},
    {u"Der Update-Server antwortet mit {n}.", u"Il server degli aggiornamenti risponde con {n}."},
    {u"Update-Prüfung fehlgeschlagen: {text}", u"Controllo aggiornamenti non riuscito: {text}"},
    {u"Der Download wurde mit {n} abgelehnt.", u"Il download è stato rifiutato con {n}."},
    {u"Der Download-Link für das Update fehlt.", u"Manca il link per scaricare l’aggiornamento."},
    {u"{n} negative {Ereignis|Ereignisse} dokumentiert: Score um {m} Punkte reduziert",
     u"{n} {evento negativo documentato|eventi negativi documentati}: punteggio ridotto di {m} punti"},
    {u"Kontakt wurde als beendet markiert – Profil ist aus dem Rennen.",
     u"Il contatto è stato segnato come interrotto: il profilo è fuori gioco."},
    {u"{n} Timeline-Einträge", u"{n} voci nella cronologia"},
    {u"Ø {text} / 10 aus {n} Kategorien", u"Ø {text} / 10 da {n} categorie"},
    {u"Ø {text} / 5 aus {n} Antworten", u"Ø {text} / 5 da {n} risposte"},
    {u"Ø {text} / 5 aus {n} Einträgen", u"Ø {text} / 5 da {n} voci"},
    {u"{n} verknüpfte Ziele · {m}% Fortschritt", u"{n} obiettivi collegati · {m}% di progresso"},
    {u"{n}% Kompatibilitäts-Score · {m}% Datengrundlage", u"{n}% punteggio di compatibilità · {m}% base dati"},
    {u"{n}% Datengrundlage · {m} offene Datenpunkte", u"{n}% base dati · {m} dati mancanti"},
    {u"Score {n}% · Datengrundlage {m}%", u"Punteggio {n}% · base dati {m}%"},
    {u"🏆 Platz {n}", u"🏆 Posizione {n}"},
    {u"{n} von {m} hilfreichen Profilangaben vorhanden", u"{n} di {m} informazioni utili del profilo presenti"},
    {u"{n} Profilangaben fehlen", u"Mancano {n} informazioni del profilo"},
    {u"Datenbankanpassung erkannt: Version {text1} wird auf Version {text2} erweitert. Bestehende Einträge bleiben erhalten.",
     u"Rilevato un aggiornamento del database: la versione {text1} verrà estesa alla versione {text2}. I dati esistenti verranno mantenuti."},
    {u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version {text}.",
     u"Nessun aggiornamento del database necessario. Lo schema rimane alla versione {text}."},

    // why the journal could not be opened (start-up error screen)
    {u"Der Ordner konnte nicht angelegt werden: {text}", u"Impossibile creare la cartella: {text}"},
    {u"Kopieren fehlgeschlagen: {text}", u"Copia non riuscita: {text}"},
    {u"Die Datenbankdatei konnte nicht geöffnet werden: {text}", u"Impossibile aprire il file del database: {text}"},
    {u"Die Datenbankdatei ist beschädigt oder keine Datenbank: {text}",
     u"Il file del database è danneggiato o non è un database: {text}"},

    // rewards page and store notices
    {u"{n} verdient · {m} im Store ausgegeben", u"{n} guadagnati · {m} spesi nello store"},
    {u"{text} gehört jetzt dir.", u"{text} ora è tuo.", true},
    {u"{text} freigeschaltet.", u"{text} sbloccato.", true},
    {u"Dafür fehlen noch {n} Belohnungspunkte.", u"Ti mancano ancora {n} punti ricompensa."},

    {u"Geprüftes Backup vom {text}\n\n{n} gespeicherte Datensätze · {m} Mediendateien\nSchema-Version {k}\n\n"
     u"Vorher wird automatisch ein vollständiges Sicherheitsbackup erstellt. Danach wird der aktuelle Speicherstand ersetzt.",
     u"Backup verificato del {text}\n\n{n} record salvati · {m} file multimediali\nVersione schema {k}\n\n"
     u"Prima verrà creato automaticamente un backup di sicurezza completo. Poi i dati attuali verranno sostituiti.",
     true},
    {u"{n} Profile importiert, {m} übersprungen.", u"{n} profili importati, {m} saltati."},

    // people, goals, timeline and interview
    {u"{n} von {m} Kontakten angezeigt", u"{n} di {m} contatti mostrati"},
    {u"Gesamt: {n}", u"Totale: {n}"},
    {u"„{name}“ kann später im Papierkorb wiederhergestellt werden.", u"“{name}” potrà essere ripristinato in seguito dal cestino."},
    {u"„{text}“ wird dauerhaft entfernt.", u"“{text}” verrà rimosso definitivamente."},
    {u"{n} Einträge", u"{n} voci"},
    {u"{n} von {m} Fragen beantwortet", u"{n} di {m} domande con risposta"},
    {u"{n} bewertete Fragen", u"{n} domande valutate"},
    {u"{text} / 5 ★ · {n} bewertete Fragen · Match-Index {m}%", u"{text} / 5 ★ · {n} domande valutate · indice di compatibilità {m}%"},
    {u"{name} liegt aktuell bei {text} ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen für ein faireres Bild.",
     u"{name} è attualmente a {text} ★. Poche valutazioni sono solo un indizio: aggiungi altre domande per un quadro più equo."},
    {u"Bisheriger Fortschritt: {n} %", u"Progresso finora: {n} %"},
};

// A fixed German text and its Italian counterpart, without placeholders. The word table and the
// prefix table share this type and differ only in where the German text is looked for.
struct Replacement {
    QStringView german;
    QStringView italian;
};

// Replaced wherever they occur, also inside longer words, in this order.
const Replacement wordReplacements[] = {
    {u"Kontaktarchiv", u"Archivio contatti"},
    {u"Profile anlegen", u"Crea profili"},
    {u"Einzelbewertungen speichern", u"Salva valutazioni individuali"},
    {u"Timeline-Einträge dokumentieren", u"Documenta voci della cronologia"},
    {u"Lorvane-Ziele abschließen", u"Completa obiettivi Lorvane"},
    {u"Backups erstellen", u"Crea backup"},
    {u"Favoriten markieren", u"Contrassegna preferiti"},
    {u"Tags erstellen", u"Crea tag"},
    {u"Eigene Felder anlegen", u"Crea campi personalizzati"},
    {u"Interview-Antworten speichern", u"Salva risposte dell’intervista"},
    {u"Profilbilder hinterlegen", u"Aggiungi immagini profilo"},
    {u"Profile mit Tags versehen", u"Aggiungi tag ai profili"},
    {u"Timeline-Einträge mit Sternen bewerten", u"Valuta le voci della cronologia con stelle"},
    {u"Verschiedene Profile bewerten", u"Valuta diversi profili"},
    {u"Profilnotizen hinterlegen", u"Aggiungi note al profilo"},
    {u"Analyst", u"Analista"},
    {u"Chronist", u"Cronista"},
    {u"Lorvane-Profi", u"Esperto Lorvane"},
    {u"Backup-Wächter", u"Guardiano dei backup"},
    {u"Favoriten-Kurator", u"Curatore dei preferiti"},
    {u"Tag-Architekt", u"Architetto dei tag"},
    {u"System-Baumeister", u"Costruttore di sistema"},
    {u"Fragen-Flüsterer", u"Sussurratore di domande"},
    {u"Bildarchivar", u"Archivista immagini"},
    {u"Sortier-Meister", u"Maestro dell’ordine"},
    {u"Sterne-Richter", u"Giudice delle stelle"},
    {u"Ranking-Kenner", u"Esperto di classifica"},
    {u"Gedächtnis-Stütze", u"Aiuto memoria"},
    {u"Legendär", u"Leggendario"},
    {u"Gold", u"Oro"},
    {u"Silber", u"Argento"},
    {u"Bronze", u"Bronzo"},
};

// The first prefix the text starts with is replaced.
const Replacement prefixReplacements[] = {
    {u"Version ", u"Versione "},
    {u"Gewichtung: ", u"Peso: "},
    {u"Gewicht ", u"Peso "},
    {u"Skala ", u"Scala "},
    {u"Fortschritt: ", u"Progresso: "},
    {u"Mindestrating: ", u"Valutazione minima: "},
    {u"Score ", u"Punteggio "},
    {u"Level ", u"Livello "},
    {u"LVL ", u"LIV "},
    {u"Gelöscht: ", u"Eliminato: "},
    {u"Backup erstellt: ", u"Backup creato: "},
    {u"Restore fehlgeschlagen: ", u"Ripristino non riuscito: "},
    {u"Import fehlgeschlagen: ", u"Importazione non riuscita: "},
    {u"Profil konnte nicht gespeichert werden: ", u"Impossibile salvare il profilo: "},
    {u"Diese Backup-Datei ist nicht gültig: ", u"Questo file di backup non è valido: "},
    {u"Backup fehlgeschlagen: ", u"Backup non riuscito: "},
    {u"Automatisches Backup fehlgeschlagen: ", u"Backup automatico non riuscito: "},
    {u"Datum: ", u"Data: "},
};

// The kind decides which field of a segment counts: Literal uses the literal, Choice the words,
// Digits and Text the slot. The other fields keep their empty values, and the slot stays -1.
enum class Kind { Literal, Digits, Text, Choice };

struct Segment {
    Kind kind = Kind::Literal;
    QString literal;
    QStringList words;
    int slot = -1;
};

// The size of the capture array. The rule for a checked backup uses all four slots, with {text},
// {n}, {m} and {k}; a rule with a fifth value needs a larger number here.
constexpr int slotCount = 4;

struct Rule {
    QList<Segment> pattern;
    QList<Segment> result;
    // Cheap checks before matching: the literals the text must start and end with, and the
    // shortest text the pattern can match.
    QString head;
    // Head and tail stay empty when the pattern starts or ends with a placeholder or a choice. An
    // empty literal occurs everywhere, so that check then passes.
    QString tail;
    qsizetype minimumLength = 0;
    // The slot whose value is translated before it is inserted, or -1 when the values are inserted
    // as they stand.
    int localizedSlot = -1;
};

// What one match found. The captured views point into the text being matched, so they are valid
// only as long as that text is.
struct Values {
    std::array<QStringView, slotCount> captured;
    // Position of the matched word in the pattern's choice; -1 as long as no choice has matched.
    int word = -1;
};

// Narrower than QChar::isDigit, which also accepts the decimal digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Whether `part` occurs in `text` at `pos`. Inline, because a lookup makes dozens of these
// checks and most of them fail at the first character.
bool occursAt(QStringView text, qsizetype pos, QStringView part)
{
    // The bounds are tested before any character is read. A position past the end makes the
    // difference negative and fails, while an empty part occurs at every position from 0 up to the
    // end of the text.
    return pos >= 0 && text.size() - pos >= part.size() && std::equal(part.begin(), part.end(), text.begin() + pos);
}

// Splits a rule text into literals and placeholders. Slots are numbered in the order the
// German pattern names them; the result refers to them by the same names.
QList<Segment> parseRuleText(QStringView text, QStringList& slotNames, bool pattern)
{
    QList<Segment> segments;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'{', from);
        const qsizetype end = open < 0 ? text.size() : open;
        // No empty literal is stored when a placeholder starts the text or directly follows
        // another. "{n} Tage" gives a Digits segment and the literal " Tage", so a first segment
        // of kind Literal really has characters.
        if (end > from)
            segments.append({Kind::Literal, text.sliced(from, end - from).toString(), {}, -1});
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'}', open);
        Q_ASSERT(close > open);
        const QString name = text.sliced(open + 1, close - open - 1).toString();
        // A bar makes it a choice. It takes no slot: the words on the German and Italian sides are
        // paired by position alone, so both lists must have the same order and length.
        if (name.contains(u'|')) {
            segments.append({Kind::Choice, {}, name.split(u'|'), -1});
        } else {
            // Only the German pattern adds names; the Italian text just looks them up, so it may
            // name values in another order or more than once. In "{text} / 5 ★ · {n} bewertete
            // Fragen · Match-Index {m}%" the slots are text 0, n 1 and m 2.
            if (pattern) {
                Q_ASSERT(!slotNames.contains(name) && slotNames.size() < slotCount);
                slotNames.append(name);
            }
            const int slot = static_cast<int>(slotNames.indexOf(name));
            Q_ASSERT(slot >= 0);
            // The names n, m and k are the only ones restricted to digits. The difference matters
            // for matching; rendering treats Digits and Text alike.
            const bool digits = name == u"n" || name == u"m" || name == u"k";
            segments.append({digits ? Kind::Digits : Kind::Text, {}, {}, slot});
        }
        from = close + 1;
    }
    return segments;
}

Rule compileRule(const RuleText& text)
{
    Rule rule;
    QStringList slotNames;
    // The German text must be parsed first, because it fills the slot names that the Italian text
    // refers to.
    rule.pattern = parseRuleText(text.german, slotNames, true);
    rule.result = parseRuleText(text.italian, slotNames, false);
    // Taking the first and last segment requires a pattern that is not empty, so each rule needs a
    // German text.
    if (rule.pattern.first().kind == Kind::Literal)
        rule.head = rule.pattern.first().literal;
    if (rule.pattern.last().kind == Kind::Literal)
        rule.tail = rule.pattern.last().literal;
    // A literal counts in full, a choice with its shortest word and a value with one character.
    // "Platz {n}" needs 6 + 1 = 7 characters, and {Platz|Plätze} adds 5.
    for (const Segment& segment : std::as_const(rule.pattern)) {
        if (segment.kind == Kind::Literal)
            rule.minimumLength += segment.literal.size();
        else if (segment.kind == Kind::Choice)
            rule.minimumLength += std::ranges::min(segment.words, {}, &QString::size).size();
        else
            rule.minimumLength += 1;
    }
    // The name must be exactly "text". With {text1} or {name} the lookup gives -1 and nothing is
    // localized.
    if (text.localizeText)
        rule.localizedSlot = static_cast<int>(slotNames.indexOf(QStringLiteral("text")));
    return rule;
}

const QList<Rule>& rules()
{
    // Compiled on the first lookup and only read afterwards. The list keeps the order of the
    // table, on which the choice between overlapping rules depends.
    static const QList<Rule> compiled = [] {
        QList<Rule> list;
        for (const RuleText& text : ruleTexts)
            list.append(compileRule(text));
        return list;
    }();
    return compiled;
}

// Matches the pattern from segment `index` at text position `pos`. Digit and text values take
// the longest length that lets the rest of the pattern match.
bool matchFrom(const Rule& rule, QStringView text, qsizetype index, qsizetype pos, Values& values)
{
    // With the pattern used up, the match counts only if the text is used up too. Otherwise the
    // callers further up go on to their next shorter value or next word.
    if (index == rule.pattern.size())
        return pos == text.size();
    const Segment& segment = rule.pattern[index];
    switch (segment.kind) {
    case Kind::Literal:
        return occursAt(text, pos, segment.literal) && matchFrom(rule, text, index + 1, pos + segment.literal.size(), values);
    case Kind::Choice:
        for (qsizetype word = 0; word < segment.words.size(); ++word) {
            const QString& choice = segment.words[word];
            // A word is accepted only if the rest matches as well. For "3 negative Ereignisse
            // dokumentiert: …" the word "Ereignis" fits first, but the next literal "
            // dokumentiert" then meets "se" and fails. The loop goes on to "Ereignisse" and stores
            // 1, which selects the Italian plural.
            if (occursAt(text, pos, choice) && matchFrom(rule, text, index + 1, pos + choice.size(), values)) {
                values.word = static_cast<int>(word);
                return true;
            }
        }
        return false;
    case Kind::Digits: {
        qsizetype run = 0;
        while (pos + run < text.size() && isAsciiDigit(text[pos + run]))
            ++run;
        // At least one digit is required, so a run of 0 skips the loop and fails. Shorter lengths
        // are tried only when the rest does not match after the whole run.
        for (qsizetype length = run; length > 0; --length) {
            if (matchFrom(rule, text, index + 1, pos + length, values)) {
                // Values are stored on the way back from a successful match, so attempts that
                // failed leave nothing behind.
                values.captured[segment.slot] = text.sliced(pos, length);
                return true;
            }
        }
        return false;
    }
    case Kind::Text: {
        // Where a literal follows, only the places where it occurs can end the value.
        const Segment* next = index + 1 < rule.pattern.size() ? &rule.pattern[index + 1] : nullptr;
        const bool literalNext = next && next->kind == Kind::Literal;
        // The last position where the following literal still fits. If the literal is longer than
        // what is left of the text, this lies at or before pos and the loop does not run.
        const qsizetype last = literalNext ? text.size() - next->literal.size() : text.size();
        // Going backwards makes the last possible separator win. In "A und B und C halten …" the
        // first value becomes "A und B" and the second "C". The bound end > pos keeps a value from
        // being empty.
        for (qsizetype end = last; end > pos; --end) {
            if (literalNext && !occursAt(text, end, next->literal))
                continue;
            if (matchFrom(rule, text, index + 1, end, values)) {
                values.captured[segment.slot] = text.sliced(pos, end - pos);
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

// Builds the result in one allocation: first the parts, then their characters.
QString render(const Rule& rule, Values values)
{
    // Declared outside the condition because the captured view set below points into it until the
    // result has been copied. The values are taken by copy, so replacing one of them does not
    // touch the caller's.
    QString localized;
    if (rule.localizedSlot >= 0) {
        // The value goes through the Italian lookup on its own, so a known text inside a sentence
        // is translated as well. Its length may change, which is why this comes before the lengths
        // are added up.
        localized = localizedText(values.captured[rule.localizedSlot].toString(), QStringLiteral("it"));
        values.captured[rule.localizedSlot] = localized;
    }
    const auto part = [&](const Segment& segment) -> QStringView {
        switch (segment.kind) {
        case Kind::Literal:
            return segment.literal;
        case Kind::Choice:
            // The position comes from the German choice, so an Italian text may contain a choice
            // only if its pattern has one; otherwise the position would still be -1.
            return segment.words.at(values.word);
        case Kind::Digits:
        case Kind::Text:
            break;
        }
        return values.captured[segment.slot];
    };
    qsizetype length = 0;
    for (const Segment& segment : rule.result)
        length += part(segment).size();
    // The characters start out undefined and must all be written below. Both loops take their
    // parts from the same function, so the copied characters add up to exactly this length.
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (const Segment& segment : rule.result) {
        const QStringView text = part(segment);
        out = std::copy(text.begin(), text.end(), out);
    }
    return result;
}

// A 64-bit summary of the characters of a text: a word can only occur in a text whose summary
// holds every bit of the word's. Most texts rule out most words this way without a search.
quint64 characterBits(QStringView text)
{
    // The low six bits of a character pick its bit: "a" (97) sets bit 33 and "ä" (228) bit 36.
    // Different characters can share a bit, as "!" (33) does with "a". Such a clash costs at most
    // a needless search and cannot hide a word that is there. The 1 must be 64 bits wide, since
    // shifts go up to 63.
    quint64 bits = 0;
    for (const QChar c : text)
        bits |= quint64(1) << (c.unicode() & 63);
    return bits;
}

// A replacement prepared for repeated searching: the matcher's search table and both character
// summaries are worked out once instead of at each lookup.
struct CompiledReplacement {
    QStringMatcher matcher;
    qsizetype length = 0;
    QStringView italian;
    quint64 germanBits = 0;
    quint64 italianBits = 0;
};

// Built on first use in the order of the table, since each word searches the text the earlier ones
// have left.
const QList<CompiledReplacement>& words()
{
    static const QList<CompiledReplacement> compiled = [] {
        QList<CompiledReplacement> list;
        for (const Replacement& word : wordReplacements)
            list.append({QStringMatcher(word.german), word.german.size(), word.italian, characterBits(word.german), characterBits(word.italian)});
        return list;
    }();
    return compiled;
}

QString replaceWords(const QString& german)
{
    QString text = german;
    quint64 present = characterBits(text); // grows with each replacement, so it never rules out too much
    for (const CompiledReplacement& word : words()) {
        // One missing bit is enough to skip the word. "Gold" needs bits 7, 47, 44 and 36, so a
        // text without any character on bit 7, such as "G", is not searched for it.
        if ((present & word.germanBits) != word.germanBits)
            continue;
        qsizetype at = word.matcher.indexIn(text);
        if (at < 0)
            continue;
        QString changed;
        qsizetype from = 0;
        // Each search resumes behind the word just found, so the inserted Italian text is not
        // searched again for the same word. In "Gold, Gold" the hits are at 0 and 6, from moves to
        // 4 and then 10, and the result is "Oro, Oro".
        while (at >= 0) {
            changed += QStringView(text).sliced(from, at - from);
            changed += word.italian;
            from = at + word.length;
            at = word.matcher.indexIn(text, from);
        }
        // The rest after the last hit, which is empty when the text ends with the word.
        changed += QStringView(text).sliced(from);
        text = std::move(changed);
        // The Italian text may bring in characters the German one lacked. Without their bits a
        // later word that now occurs could be skipped. Bits of removed characters stay set, which
        // only costs a search.
        present |= word.italianBits;
    }
    return text;
}

QString concatenated(QStringView first, QStringView second)
{
    QString result(first.size() + second.size(), Qt::Uninitialized);
    // The inner copy returns the position behind the first part, and that is where the outer one
    // puts the second. Together they fill the uninitialized string completely.
    std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), result.data()));
    return result;
}

} // namespace

// Whole-sentence rules come first and end the lookup when one matches; otherwise words are
// replaced, and then one prefix. This order matters for "Score 80% · Datengrundlage 60%": its rule
// translates both halves, while the prefix "Score " would leave the second in German. "Level 3"
// fits no rule and becomes "Livello 3" through its prefix. A text that nothing applies to, also an
// empty one, comes back unchanged.
QString italianTemplate(const QString& german)
{
    const QStringView text(german);
    for (const Rule& rule : rules()) {
        // The length is checked first, so the start of the tail cannot be negative, and head and
        // tail cannot overlap when they are separate segments. Most rules drop out here without
        // the recursive match.
        if (text.size() < rule.minimumLength || !occursAt(text, 0, rule.head) || !occursAt(text, text.size() - rule.tail.size(), rule.tail))
            continue;
        // Fresh for each rule, so no captured value or word position carries over from a rule that
        // was tried before.
        Values values;
        if (matchFrom(rule, text, 0, 0, values))
            return render(rule, values);
    }

    const QString replaced = replaceWords(german);
    // The prefix is looked for in the text after word replacement, so both can apply: "Gelöscht:
    // Gold" first becomes "Gelöscht: Oro" and then "Eliminato: Oro".
    for (const Replacement& prefix : prefixReplacements) {
        if (occursAt(replaced, 0, prefix.german))
            return concatenated(prefix.italian, QStringView(replaced).sliced(prefix.german.size()));
    }
    return replaced;
}

} // namespace lorvane
