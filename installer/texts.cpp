/*
 * Holds the installer's texts as one constant table for each language, from which textsFor picks
 * by reference. The argument error stands apart and exists in German only, because it is shown
 * without a language having been passed.
 */
#include "texts.h"

// The typographic characters are written as escapes so that no editor or code page can swap
// them for look-alikes: \u2013 en dash, \u2019 apostrophe, \u2026 ellipsis, \u2713 check mark.
namespace lorvane::updater {

namespace {

// The entries fill the fields of Texts by position. Neighbouring literals without a comma between
// them join into one entry, as in the confirmation text, so a lost comma would shift all later
// texts by one field.
const Texts german{
    L"Lorvane \u2013 Aktualisierung",
    L"Die neue Version wird entpackt und die Programmdateien werden aktualisiert.\n\n"
    L"Deine portable_data und alle pers\u00f6nlichen Daten bleiben unver\u00e4ndert.\n\n"
    L"Jetzt installieren?",
    L"Lorvane",
    L"Update wird vorbereitet \u2026",
    L"Die App wird gleich neu gestartet.",
    L"Die App wird f\u00fcr das Update geschlossen \u2026",
    L"Update-Dateien werden entpackt \u2026",
    L"Programmdateien werden aktualisiert \u2026",
    L"Update wird abgeschlossen \u2026",
    L"Dateien erfolgreich aktualisiert \u2026",
    L"Update fehlgeschlagen \u2013 App wird neu gestartet.",
    L"Lorvane \u2013 Aktualisierung",
    L"\u2713  Aktualisierung abgeschlossen",
    L"Die neue Version wurde erfolgreich installiert.",
    L"Programm jetzt starten",
    L"Fertigstellen",
};

// Has to keep the order of the German table. All entries are strings, so two swapped ones would
// still compile and appear in the wrong place.
const Texts italian{
    L"Lorvane \u2013 Aggiornamento",
    L"La nuova versione verr\u00e0 estratta e i file del programma saranno aggiornati.\n\n"
    L"I tuoi dati in portable_data resteranno invariati.\n\n"
    L"Installare ora?",
    L"Lorvane",
    L"Preparazione dell\u2019aggiornamento \u2026",
    L"L\u2019app verr\u00e0 riavviata a breve.",
    L"L\u2019app viene chiusa per l\u2019aggiornamento \u2026",
    L"I file di aggiornamento vengono estratti \u2026",
    L"I file del programma vengono aggiornati \u2026",
    L"Aggiornamento in fase di completamento \u2026",
    L"File aggiornati correttamente \u2026",
    L"Aggiornamento non riuscito: l\u2019app verr\u00e0 riavviata.",
    L"Lorvane \u2013 Aggiornamento",
    L"\u2713  Aggiornamento completato",
    L"La nuova versione \u00e8 stata installata correttamente.",
    L"Avvia ora il programma",
    L"Fine",
};

} // namespace

const Texts& textsFor(Language language)
{
    // Every value other than Italian gets the German table.
    return language == Language::Italian ? italian : german;
}

const wchar_t* const argumentErrorTitle = L"Lorvane \u2013 Aktualisierung";
const wchar_t* const argumentErrorText =
    L"Der Updater wurde ohne die ben\u00f6tigten Update-Daten gestartet.\n\n"
    L"Bitte starte die Aktualisierung \u00fcber Lorvane.";

} // namespace lorvane::updater
