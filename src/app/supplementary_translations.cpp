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

    // settings: configuration lists
    {u"Dieser Eintrag wird noch verwendet.", u"Questa voce è ancora in uso."},
    {u"Diesen Namen gibt es schon.", u"Questo nome esiste già."},

    // person detail page
    {u"Das Profilbild konnte nicht übernommen werden. Das bisherige Bild bleibt erhalten.",
     u"Impossibile acquisire l’immagine del profilo. L’immagine precedente resta invariata."},
    {u"Datum wählen", u"Scegli data"},

    // start-up error screen: restoring a backup instead of the journal that would not open
    {u"Beim Wiederherstellen eines Backups bleibt die Datei unter neuem Namen daneben erhalten.",
     u"Ripristinando un backup, il file resta conservato accanto con un nuovo nome."},
    {u"Backup wurde erfolgreich wiederhergestellt. Die alte Datenbankdatei liegt daneben.",
     u"Il backup è stato ripristinato correttamente. Il vecchio file di database si trova accanto."},
};

} // namespace

std::span<const TextPair> supplementaryTranslationTable()
{
    return supplementaryTable;
}

} // namespace lorvane
