/*
 * Checks how German texts become Italian: the rules of localizedText, the tables behind them, the
 * names shown from reference lists and the AppText label that follows the language. The German
 * text is the source and also the key, so a text that no rule covers comes back unchanged. A whole
 * text is looked up in the tables first, then tried against templates, and after that gets word
 * replacements and a prefix. The current language lives in the shared AppLanguage instance, which
 * the tests switch and cleanup sets back to German. Most rules are checked with the language
 * passed as an argument and again through that shared instance.
 */
#include "app/app_text.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/translation_tables.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace lorvane;
using lorvane::test::TestStore;

namespace {

// Only this exact lower-case code selects Italian; "IT" and "it-IT" are treated as German below.
const QString italianCode = QStringLiteral("it");

// Italian texts that are the German text on purpose: names and words kept as they are.
const QSet<QString> keptAsTheyAre = {
    QStringLiteral("Lorvane"), QStringLiteral("VIP After Dark"), QStringLiteral("PIN"), QStringLiteral("Italiano"),
};

// Seeded names that have no Italian text and are shown as they are.
const QSet<QString> untranslatedSeedNames = {QStringLiteral("Respekt & Consent"), QStringLiteral("Grenzen geklärt")};

// The German text also serves as the row name, so a failing row can be recognised by its text.
// Both literals are decoded as UTF-8, which the umlauts, arrows and typographic quotes need.
void addCase(const char* german, const char* expected)
{
    QTest::newRow(german) << QString::fromUtf8(german) << QString::fromUtf8(expected);
}

// Collects the names a fresh store is filled with, straight from the tables and before any
// translation. A new reference list with seeded names needs a query here, or
// seededNamesAreTranslated will not see it.
QStringList seededNames(AppDatabase& store)
{
    QStringList names;
    const QStringList queries = {
        QStringLiteral("SELECT name FROM rating_categories"),
        QStringLiteral("SELECT name FROM statuses"),
        QStringLiteral("SELECT name FROM event_types"),
        QStringLiteral("SELECT name FROM lorvane_categories"),
        QStringLiteral("SELECT name FROM tags"),
        QStringLiteral("SELECT name FROM custom_fields"),
        QStringLiteral("SELECT DISTINCT field_type FROM custom_fields"),
        QStringLiteral("SELECT DISTINCT category FROM interview_questions"),
        QStringLiteral("SELECT question FROM interview_questions"),
    };
    // Only the first value of a row is used, so a query must select a single column.
    for (const QString& query : queries) {
        for (const Row& row : sql::rows(store.db(), query))
            names.append(row.values().first().toString());
    }
    return names;
}

} // namespace

// The tests share one piece of state, the current language, and some of them begin by expecting
// German.
class LocalizationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, failed ones included. Without it an
    // Italian row would leave the language switched and the next German comparison would fail.
    void cleanup() { AppLanguage::instance().setCode(QStringLiteral("de")); }

    // Codes that are not exactly "it" fall back to German without an error, the empty code and a
    // known language such as "en" included.
    void germanLeavesEveryTextUnchanged_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("empty") << QString();
        QTest::newRow("upper case IT") << QStringLiteral("IT");
        QTest::newRow("it-IT") << QStringLiteral("it-IT");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void germanLeavesEveryTextUnchanged()
    {
        QFETCH(QString, language);
        // The texts cover the different kinds of rule: table entry, template, word replacement and
        // prefix. In Italian they would all change, so a rule applied by mistake is noticed.
        const QStringList texts = {
            QStringLiteral("Speichern"), QStringLiteral("Goldene Aura"), QStringLiteral("Platz 3"),
            QStringLiteral("Goldie"), QStringLiteral("Score 7.5"), QStringLiteral("Noch 2 Einträge bis Level 2: Kuss-Kadett"),
        };
        for (const QString& text : texts)
            QCOMPARE(localizedText(text, language), text);
        // The same check without a language argument, where localizedText takes the code from
        // AppLanguage.
        AppLanguage::instance().setCode(language);
        for (const QString& text : texts)
            QCOMPARE(localizedText(text), text);
    }

    // The rows are grouped by the rule that produces the result, in the order in which the rules
    // are tried. A text handled by one group does not reach the later ones, except that prefixes
    // are applied after the word replacements.
    void italian_data()
    {
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("expected");

        // Tables; the first one wins where both hold a key.
        addCase("Speichern", "Salva");
        addCase("Filter anwenden", "Applica filtro");
        addCase("Rückgängig", "Annulla");
        addCase("Goldene Aura", "Aura dorata");
        addCase("Kuss-Kadett", "Cadetto dei baci");
        addCase("Attraktivität", "Attrattiva");
        // The label alone is a table entry; with a value behind it, as in "Mindestrating: 4"
        // further down, a prefix rule does the work.
        addCase("Mindestrating:", "Valutazione minima:");
        addCase("Tage", "Giorni");
        addCase("Podiumsplatz", "Posto sul podio");
        addCase("Aktiv: ausschließlich erfundene Daten werden angezeigt.", "Attiva: vengono mostrati solo dati inventati.");
        addCase("Gedächtnis war gestern. Datenbank ist heute.\n\nDeine Daten bleiben ausschließlich lokal auf diesem Gerät. Du kannst jederzeit ein vollständiges Backup erstellen.",
                "La memoria era ieri. L’archivio è oggi.\n\nI tuoi dati rimangono esclusivamente locali su questo dispositivo. Puoi creare un backup completo in qualsiasi momento.");
        addCase("Jede Legende startet mit einem \"Na, was geht?\" – Charme an, Druck aus.",
                "Ogni leggenda parte con un “come va?”: fascino acceso, pressione spenta.");

        // Text templates, in their order.
        addCase("LEVEL 3 · FREIGESCHALTET", "LIVELLO 3 · SBLOCCATO");
        // The level's name is translated as well, here through its own table entry.
        addCase("Noch 3 Einträge bis Level 2: Kuss-Kadett", "Ancora 3 voci al livello 2: Cadetto dei baci");
        // Here the level's name has no entry and gets the word replacement, Gold to Oro. The
        // plural "voci" stays even for 1, since this template has a single form.
        addCase("Noch 1 Einträge bis Level 4: Goldie", "Ancora 1 voci al livello 4: Oroie");
        // The name part can itself match a template: "Platz 4" becomes "Posizione 4" inside the
        // longer sentence.
        addCase("Noch 2 Einträge bis Level 3: Platz 4", "Ancora 2 voci al livello 3: Posizione 4");
        addCase("0 / 2 auf dem Weg", "0 / 2 in cammino");
        addCase("12 Bodies · Noch 8 bis Level 5", "12 Body · ancora 8 al livello 5");
        addCase("500 Bodies · Ziel erreicht: Sex-Gott-Status", "500 Body · obiettivo raggiunto: status da dio del sesso");
        addCase("7 Tage", "7 giorni");
        addCase("Podiumsplatz 2", "Posto sul podio 2");
        addCase("Platz 3", "Posizione 3");
        // This number exceeds a signed 64-bit integer, so the digits have to be carried over as
        // text and not converted.
        addCase("Platz 12345678901234567890", "Posizione 12345678901234567890");
        addCase("↔ Platz 4 · unverändert", "↔ Posizione 4 · invariata");
        addCase("▲ 2 Plätze hoch · vorher Platz 5", "▲ 2 posizioni in più · prima posizione 5");
        addCase("▼ 1 Plätze runter · vorher Platz 3", "▼ 1 posizioni in meno · prima posizione 3");
        addCase("Noch keine Vergleichsdaten für diesen Zeitraum", "Non ci sono ancora dati di confronto per questo periodo");
        addCase("Chart-Kommentar · letzte 30 Tage", "Commento alla classifica · ultimi 30 giorni");
        addCase("Anna verteidigt die Spitze und bleibt auch nach 7 Tagen auf Platz 1.",
                "Anna difende la vetta e resta al primo posto anche dopo 7 giorni.");
        addCase("Anna übernimmt die Führung und zieht von Platz 3 an die Chartspitze.",
                "Anna conquista la vetta e sale dalla posizione 3 al primo posto.");
        // One place and several places are separate German forms, and both need their own Italian
        // wording.
        addCase("Bea ist der größte Aufsteiger: 1 Platz nach vorn.", "Bea è il maggiore scalatore: 1 posizione in avanti.");
        addCase("Bea ist der größte Aufsteiger: 4 Plätze nach vorn.", "Bea è il maggiore scalatore: 4 posizioni in avanti.");
        // Names of persons are copied, so Goldie stays Goldie here, in contrast to the level's
        // name above.
        addCase("Auch Goldie macht weiter Boden gut und gewinnt 2 Plätze.", "Anche Goldie continua a recuperare e guadagna 2 posizioni.");
        addCase("Eva gibt dagegen 1 Platz ab und landet nun weiter hinten.", "Eva perde invece 1 posizione e ora si trova più indietro.");
        addCase("Eva gibt dagegen 3 Plätze ab und landet nun weiter hinten.", "Eva perde invece 3 posizioni e ora si trova più indietro.");
        addCase("Cleo hält die Position stabil – keine Bewegung, aber weiter im Rennen.",
                "Cleo mantiene la posizione stabile: nessun movimento, ma ancora in gara.");
        addCase("Cleo und Dana halten die Position stabil – keine Bewegung, aber weiter im Rennen.",
                "Cleo e Dana mantengono la posizione stabile: nessun movimento, ma ancora in gara.");
        // Only the last "und" separates the two names. The first part is therefore "Bonnie und
        // Clyde", and its own "und" is kept.
        addCase("Bonnie und Clyde und Dana halten die Position stabil – keine Bewegung, aber weiter im Rennen.",
                "Bonnie und Clyde e Dana mantengono la posizione stabile: nessun movimento, ma ancora in gara.");
        // The path and the reason in brackets are copied untouched; a word replacement would turn
        // the folder Gold into Oro and show a path that does not exist.
        addCase("Die Datenbankdatei ist beschädigt oder keine Datenbank: C:\\Gold\\lorvane.sqlite (file is not a database)",
                "Il file del database è danneggiato o non è un database: C:\\Gold\\lorvane.sqlite (file is not a database)");
        addCase("Neue Version 1.2.0 ist verfügbar.", "È disponibile la nuova versione 1.2.0.");
        addCase("Du verwendest bereits die aktuelle Version (0.9.14).", "Stai già usando la versione più recente (0.9.14).");
        addCase("Der Update-Server antwortet mit 404.", "Il server degli aggiornamenti risponde con 404.");
        addCase("Update-Prüfung fehlgeschlagen: Gold (500)", "Controllo aggiornamenti non riuscito: Gold (500)");
        addCase("Der Download wurde mit 403 abgelehnt.", "Il download è stato rifiutato con 403.");
        addCase("Der Download-Link für das Update fehlt.", "Manca il link per scaricare l’aggiornamento.");
        // In Italian noun and adjective change with the number, so 1 and 3 need different
        // sentences.
        addCase("1 negative Ereignis dokumentiert: Score um 15 Punkte reduziert",
                "1 evento negativo documentato: punteggio ridotto di 15 punti");
        addCase("3 negative Ereignisse dokumentiert: Score um 45 Punkte reduziert",
                "3 eventi negativi documentati: punteggio ridotto di 45 punti");
        addCase("Kontakt wurde als beendet markiert – Profil ist aus dem Rennen.",
                "Il contatto è stato segnato come interrotto: il profilo è fuori gioco.");
        addCase("4 Timeline-Einträge", "4 voci nella cronologia");
        addCase("3 von 6 hilfreichen Profilangaben vorhanden", "3 di 6 informazioni utili del profilo presenti");
        addCase("3 Profilangaben fehlen", "Mancano 3 informazioni del profilo");
        addCase("Datenbankanpassung erkannt: Version 12 wird auf Version 13 erweitert. Bestehende Einträge bleiben erhalten.",
                "Rilevato un aggiornamento del database: la versione 12 verrà estesa alla versione 13. I dati esistenti verranno mantenuti.");
        addCase("Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 13.",
                "Nessun aggiornamento del database necessario. Lo schema rimane alla versione 13.");
        // The two versions differ so that a swap would show: the version found in the update comes
        // first, the offered one second.
        addCase("Das Update enthält Version 1.0.0 statt der angebotenen Version 9.9.9. Es wird nicht installiert.",
                "L’aggiornamento contiene la versione 1.0.0 invece della versione offerta 9.9.9. Non verrà installato.");

        // A reason inside a failure notice is shown in Italian where it has an entry of its own;
        // other reasons only get the word replacements.
        addCase("Diese Backup-Datei ist nicht gültig: Dieses Backup stammt aus einer neueren Version von Lorvane. "
                "Aktualisiere Lorvane, um es wiederherzustellen.",
                "Questo file di backup non è valido: Questo backup proviene da una versione più recente di Lorvane. "
                "Aggiorna Lorvane per ripristinarlo.");
        // A reason without an entry of its own passes through as it is.
        addCase("Diese Backup-Datei ist nicht gültig: x", "Questo file di backup non è valido: x");
        // The reason has no entry, so only the Gold inside "Goldene" is replaced. The odd "Oroene"
        // is the expected result of a plain replacement within words.
        addCase("Restore fehlgeschlagen: Goldene Datei", "Ripristino non riuscito: Oroene Datei");
        addCase("12 Profile importiert, 3 übersprungen, dann abgebrochen: Datenbankfehler: disk I/O error",
                "12 profili importati, 3 saltati, poi interrotto: Datenbankfehler: disk I/O error");

        // Templates match the whole text, case-sensitive, with ASCII digits only.
        addCase("Platz 3 von 5", "Platz 3 von 5");
        // One trailing blank is enough to keep the template from matching.
        addCase("Platz 3 ", "Platz 3 ");
        addCase("platz 3", "platz 3");
        addCase("Platz x", "Platz x");
        // This is the full-width digit three, which a Unicode-aware digit class would accept.
        addCase("Platz ３", "Platz ３");
        // The name after the colon needs at least one character, so with nothing there the whole
        // sentence stays German.
        addCase("Noch 3 Einträge bis Level 2: ", "Noch 3 Einträge bis Level 2: ");

        // Word replacements, also inside words, every occurrence, in order.
        addCase("Goldie", "Oroie");
        addCase("Gold und Gold", "Oro und Oro");
        // Both halves of the surname change, which is why texts holding names depend on a template
        // or on shownReferenceName to be left alone.
        addCase("Anna Goldberg-Silberstein", "Anna Oroberg-Argentostein");
        addCase("Kontaktarchiv Bronze", "Archivio contatti Bronzo");
        addCase("Kontaktarchiv Legendär", "Archivio contatti Leggendario");
        // The longer phrase is replaced as a whole and the value behind it is kept.
        addCase("Timeline-Einträge mit Sternen bewerten: 5", "Valuta le voci della cronologia con stelle: 5");
        addCase("Royal Gold", "Royal Oro");

        // Prefixes: the first one wins, after the word replacements.
        addCase("Version 0.9.14", "Versione 0.9.14");
        // "Gewichtung" begins with "Gewicht". This row and the next make sure that the longer word
        // is translated whole and leaves no remainder behind "Peso".
        addCase("Gewichtung: 2", "Peso: 2");
        addCase("Gewicht 3", "Peso 3");
        addCase("Skala 0–10", "Scala 0–10");
        addCase("Fortschritt: 45 %", "Progresso: 45 %");
        addCase("Mindestrating: 4", "Valutazione minima: 4");
        addCase("Score 7.5", "Punteggio 7.5");
        addCase("Level 3", "Livello 3");
        // Only the prefix changes. The level's name after it is not looked up, unlike in the "Noch
        // … bis Level" template.
        addCase("LVL 2 · Kuss-Kadett", "LIV 2 · Kuss-Kadett");
        addCase("Gelöscht: 2026-03-07", "Eliminato: 2026-03-07");
        addCase("Backup erstellt: /tmp/a.lorvanebackup", "Backup creato: /tmp/a.lorvanebackup");
        addCase("Import fehlgeschlagen: kaputt", "Importazione non riuscita: kaputt");
        addCase("Profil konnte nicht gespeichert werden: x", "Impossibile salvare il profilo: x");
        addCase("Datum: 2026-03-07", "Data: 2026-03-07");
        // Without a value behind it the word stays; only a text such as "Score 7.5" gets
        // "Punteggio".
        addCase("Score", "Score");

        // Texts of the screens beyond the fixed tables; names and titles inside a template are
        // copied as they are, also where they contain a word the replacements would change.
        addCase("Ziele erreicht", "Obiettivi raggiunti");
        addCase("Profile bewertet", "Profili valutati");
        addCase("ohne Ort", "senza luogo");
        addCase("◷ Dieses Lorvane-Ziel ist noch in Arbeit", "◷ Questo obiettivo Lorvane è ancora in corso");
        addCase("Ø Gesamtwertung", "Ø valutazione complessiva");
        // The closing dot and blank are part of the text, so they have to survive the translation
        // for whatever is appended.
        addCase("⛔ Kontakt beendet · ", "⛔ Contatto interrotto · ");
        addCase("MÄR", "MAR");
        // This month is written alike in both languages, so an unchanged result is right here.
        addCase("FEB", "FEB");
        addCase("12 von 40 Kontakten angezeigt", "12 di 40 contatti mostrati");
        addCase("Gesamt: 40", "Totale: 40");
        // The German quotation marks become Italian ones while the title between them is copied.
        addCase("„Goldie“ kann später im Papierkorb wiederhergestellt werden.", "“Goldie” potrà essere ripristinato in seguito dal cestino.");
        addCase("„Silberhochzeit planen“ wird dauerhaft entfernt.", "“Silberhochzeit planen” verrà rimosso definitivamente.");
        addCase("7 Einträge", "7 voci");
        addCase("3 von 10 Fragen beantwortet", "3 di 10 domande con risposta");
        addCase("4.5 / 5 ★ · 6 bewertete Fragen · Match-Index 90%", "4.5 / 5 ★ · 6 domande valutate · indice di compatibilità 90%");
        addCase("Goldie liegt aktuell bei 2.0 ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen für ein faireres Bild.",
                "Goldie è attualmente a 2.0 ★. Poche valutazioni sono solo un indizio: aggiungi altre domande per un quadro più equo.");
        addCase("Bisheriger Fortschritt: 40 %", "Progresso finora: 40 %");

        // Nothing applies.
        addCase("Hallo Welt", "Hallo Welt");
        // Added directly, because addCase would use the empty text as the row's name.
        QTest::newRow("empty text") << QString() << QString();
    }

    // Each row is checked through the explicit language first, while the shared language is still
    // German, and then through the shared one. Both ways must give the same text.
    void italian()
    {
        QFETCH(QString, german);
        QFETCH(QString, expected);
        QCOMPARE(localizedText(german, italianCode), expected);
        AppLanguage::instance().setCode(italianCode);
        QCOMPARE(localizedText(german), expected);
    }

    void tablesHoldEveryPairOnce()
    {
        // The sizes are fixed on purpose of this check: an entry added to or removed from one of
        // these two tables has to be reflected here. The supplementary table is free to grow.
        QCOMPARE(firstTranslationTable().size(), std::size_t(121));
        QCOMPARE(secondTranslationTable().size(), std::size_t(446));

        // A hash with the Italian text, not just a set of keys, because the last check below needs
        // to know what the first table says.
        QHash<QString, QString> first;
        for (const TextPair& pair : firstTranslationTable()) {
            const QString german = pair.german.toString();
            QVERIFY2(!first.contains(german), qPrintable(german));
            first.insert(german, pair.italian.toString());
        }
        QSet<QString> second;
        for (const TextPair& pair : secondTranslationTable()) {
            const QString german = pair.german.toString();
            // Duplicates are looked for within the second table only. A key that also stands in
            // the first one is allowed, and the first table then wins.
            QVERIFY2(!second.contains(german), qPrintable(german));
            second.insert(german);
        }

        // The supplementary texts never shadow a key of the two fixed tables.
        QSet<QString> supplementary;
        for (const TextPair& pair : supplementaryTranslationTable()) {
            const QString german = pair.german.toString();
            // An entry here that repeats a key of the fixed tables would compete with their text,
            // so overlap is refused, as are duplicates within the table itself.
            QVERIFY2(!first.contains(german) && !second.contains(german) && !supplementary.contains(german), qPrintable(german));
            supplementary.insert(german);
        }

        for (const auto table : {firstTranslationTable(), secondTranslationTable(), supplementaryTranslationTable()}) {
            for (const TextPair& pair : table) {
                const QString german = pair.german.toString();
                const QString text = pair.italian.toString();
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(german));
                // A text equal to its German key looks like a forgotten translation, so it has to
                // be listed in keptAsTheyAre to pass.
                QVERIFY2(text != german || keptAsTheyAre.contains(german), qPrintable(german));
                QVERIFY2(!text.contains(u'\''), qPrintable(text)); // Italian uses the typographic apostrophe
                // For a key in both fixed tables the first table's text is expected, otherwise the
                // entry's own. This also shows that a table entry goes before templates and word
                // replacements, even if they would fit the same text.
                QCOMPARE(localizedText(german, italianCode), first.value(german, text));
            }
        }
    }

    void seededNamesAreTranslated()
    {
        TestStore store;
        QStringList names = seededNames(store.store());
        // Demo mode is switched on and the same store is read again, so the names it shows then
        // are covered as well.
        store->useDemoMode(true);
        names += seededNames(store.store());
        // Each pass should bring 50 questions plus the shorter lists, so more than 100 names are
        // expected. Otherwise empty results would let the loop below pass without checking
        // anything.
        QVERIFY(names.size() > 2 * 50);
        AppLanguage::instance().setCode(italianCode);
        for (const QString& name : names) {
            // A name passes only if its shown form differs from the stored one. A new seeded name
            // therefore needs an Italian text or a place in untranslatedSeedNames.
            if (!untranslatedSeedNames.contains(name))
                QVERIFY2(shownReferenceName(name) != name, qPrintable(name));
        }
    }

    // Names the user gave the reference lists are never changed, not even by the word and
    // template rules; the seeded ones and the placeholder of a missing status are translated.
    void referenceNamesTheUserGaveStayAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("seeded status") << QStringLiteral("Kontakt") << QStringLiteral("Contatto");
        QTest::newRow("seeded question") << QStringLiteral("Was glaubst du, war ihr Highlight?")
                                         << QStringLiteral("Secondo te, qual è stato il suo momento migliore?");
        QTest::newRow("missing status") << QStringLiteral("Ohne Status") << QStringLiteral("Senza stato");
        // localizedText would make this "Oroie"; shownReferenceName has to skip the word
        // replacements.
        QTest::newRow("word inside a name") << QStringLiteral("Goldie") << QStringLiteral("Goldie");
        // Likewise not "Posizione 3", although the name has the exact shape of a template.
        QTest::newRow("a template's shape") << QStringLiteral("Platz 3") << QStringLiteral("Platz 3");
        QTest::newRow("a fixed text of the program") << QStringLiteral("Ja") << QStringLiteral("Ja");
    }

    void referenceNamesTheUserGaveStayAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // In German even seeded names are shown as stored. This has to come before the language is
        // switched.
        QCOMPARE(shownReferenceName(name), name);
        AppLanguage::instance().setCode(italianCode);
        QCOMPARE(shownReferenceName(name), shown);
    }

    void appTextFollowsTheLanguage()
    {
        AppText label(QStringLiteral("Speichern"));
        // Deleted before the language changes, so the switch below also shows that a label that is
        // gone is no longer updated.
        QPointer<AppText> removed = new AppText(QStringLiteral("Abbrechen"));
        QCOMPARE(label.text(), QStringLiteral("Speichern"));
        // Plain text keeps characters such as < in a name from being read as markup.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        delete removed;

        // Created after the labels and before the first switch, so it counts the changes made from
        // here on.
        QSignalSpy changed(&AppLanguage::instance(), &AppLanguage::changed);
        AppLanguage::instance().setCode(italianCode);
        QCOMPARE(label.text(), QStringLiteral("Salva"));
        // Setting the language that is already active must not emit changed again, so the count
        // stays at 1.
        AppLanguage::instance().setCode(italianCode);
        QCOMPARE(changed.count(), 1);

        // A new text set while Italian is active is translated at once, and the German source is
        // still kept beside it.
        label.setGermanText(QStringLiteral("Goldie"));
        QCOMPARE(label.germanText(), QStringLiteral("Goldie"));
        QCOMPARE(label.text(), QStringLiteral("Oroie"));

        // Going back works from the stored German text; "Oroie" could not be turned back into
        // "Goldie" by a rule.
        AppLanguage::instance().setCode(QStringLiteral("de"));
        QCOMPARE(label.text(), QStringLiteral("Goldie"));
        QCOMPARE(changed.count(), 2);
    }

    // Wrapped texts remember their heights; whatever changes what the label shows is measured
    // again, QLabel's own setters included.
    void appTextHeightFollowsWhatItShows()
    {
        // Narrow enough for the longer texts to wrap, so that a change in what is shown also
        // changes the height.
        const int narrow = 100;
        // Each change must make the label taller than "Eigenes Feld" at the narrow width. The name
        // in the pair is printed when that fails.
        const QList<std::pair<const char*, std::function<void(AppText&)>>> changes = {
            {"longer German text", [](AppText& label) { label.setGermanText(QStringLiteral("Speichern und schließen, dann weiter zur nächsten Seite")); }},
            {"text set by QLabel", [](AppText& label) { label.setText(QStringLiteral("Ein Satz, der auf schmaler Breite mehrere Zeilen braucht")); }},
            {"larger font", [](AppText& label) {
                 QFont font = label.font();
                 font.setPointSizeF(font.pointSizeF() * 3);
                 label.setFont(font);
             }},
            {"wider margin", [](AppText& label) { label.setMargin(40); }},
            {"framed", [](AppText& label) {
                 // The line width only counts once a frame shape is set, so both calls are needed
                 // to make the frame take up space.
                 label.setFrameStyle(QFrame::Box | QFrame::Plain);
                 label.setLineWidth(20);
             }},
            {"Italian", [](AppText&) { AppLanguage::instance().setCode(italianCode); }},
        };
        for (const auto& [name, change] : changes) {
            // cleanup runs only after the whole test, so the language is reset here for each
            // change. Otherwise changes listed after the Italian one would start from the wrong
            // text.
            AppLanguage::instance().setCode(QStringLiteral("de"));
            AppText label(QStringLiteral("Eigenes Feld"));
            label.setWordWrap(true);
            // This first call measures and the second one must agree with it. Both come before the
            // change, so a remembered height exists that could wrongly be returned afterwards.
            const int before = label.heightForWidth(narrow);
            QCOMPARE(label.heightForWidth(narrow), before);
            change(label);
            QVERIFY2(label.heightForWidth(narrow) > before, name);
            // A plain QLabel with no remembered height serves as the reference for the right
            // value. Whatever affects the height has to be copied to it, so a new kind of change
            // in the list may need another setter here.
            QLabel fresh(label.text());
            fresh.setWordWrap(true);
            fresh.setFont(label.font());
            fresh.setMargin(label.margin());
            fresh.setFrameStyle(label.frameStyle());
            fresh.setLineWidth(label.lineWidth());
            QCOMPARE(label.heightForWidth(narrow), fresh.heightForWidth(narrow));
        }
    }
};

// Needs the full application object because the tests create labels and measure fonts, unlike
// tests that only use the store.
QTEST_MAIN(LocalizationTest)
#include "localization_test.moc"
