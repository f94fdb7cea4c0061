#include "app/translation_tables.h"

namespace lorvane {

namespace {

// Texts this program shows beyond the two fixed tables: error screens, safety messages and
// notices that tell the user what the fixed texts leave unsaid. Looked up after both tables.
constexpr TextPair supplementaryTable[] = {
    // start-up error screen and damaged lock
    {u"Lorvane kann nicht starten", u"Lorvane non può avviarsi"},
    {u"Die Datenbank konnte nicht geöffnet werden. Deine Daten wurden nicht verändert.",
     u"Non è stato possibile aprire il database. I tuoi dati non sono stati modificati."},
    {u"Datenbankdatei", u"File del database"},
    {u"Erneut versuchen", u"Riprova"},
    {u"Beenden", u"Esci"},
    {u"Die gespeicherte PIN-Sperre ist beschädigt und kann nicht geprüft werden.",
     u"Il blocco PIN salvato è danneggiato e non può essere verificato."},
    {u"Lorvane bleibt gesperrt.", u"Lorvane resta bloccato."},
    {u"Die PIN konnte nicht verarbeitet werden.", u"Non è stato possibile elaborare il PIN."},
    {u"Der Zufallsgenerator des Systems ist nicht verfügbar.", u"Il generatore casuale del sistema non è disponibile."},
    {u"Navigation", u"Navigazione"},

    // updates
    {u"Für dieses Update fehlt eine gültige Signatur.", u"Manca una firma valida per questo aggiornamento."},
    {u"Für diese Version sind keine Updates eingerichtet.", u"Per questa versione gli aggiornamenti non sono configurati."},
    {u"Das separate Update-Programm konnte nicht gestartet werden.", u"Impossibile avviare il programma di aggiornamento separato."},

    // goals
    {u"Dieses Lorvane-Ziel wurde nicht gefunden.", u"Questo obiettivo Lorvane non è stato trovato."},

    // rewards store refusals
    {u"Dieses Emblem ist nicht verfügbar.", u"Questo emblema non è disponibile."},
    {u"Dieses Emblem besitzt du bereits.", u"Possiedi già questo emblema."},
    {u"Dieses Emblem wurde noch nicht gekauft.", u"Questo emblema non è ancora stato acquistato."},
    {u"Dieses Design wurde noch nicht gekauft.", u"Questo design non è ancora stato acquistato."},
};

} // namespace

std::span<const TextPair> supplementaryTranslationTable()
{
    return supplementaryTable;
}

} // namespace lorvane
