/*
 * Holds a fixed list of German texts with their Italian counterparts and hands it out as a
 * read-only view. In each pair the German text comes first and serves as the key, the Italian one
 * second. Whole sentences stand beside pieces that callers join with other text, such as a prefix
 * ending in a colon and a space, so the blanks and line breaks at the ends of an entry belong to
 * it. The list is constant data without shared state, and it does no lookup itself.
 */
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
    {u"Der Update-Server antwortet zu langsam.", u"Il server degli aggiornamenti risponde troppo lentamente."},

    // goals
    {u"Dieses Lorvane-Ziel wurde nicht gefunden.", u"Questo obiettivo Lorvane non è stato trovato."},

    // locking the open journal: lock now, after a time without input, on minimising
    {u"Jetzt sperren", u"Blocca ora"},
    {u"Jetzt sperren (Strg+L)", u"Blocca ora (Ctrl+L)"},
    {u"Automatisch sperren nach", u"Blocco automatico dopo"},
    {u"Sperrt Lorvane nach einer Zeit ohne Tastatur- oder Mauseingabe. Nur mit PIN-Sperre.",
     u"Blocca Lorvane dopo un periodo senza input da tastiera o mouse. Solo con blocco PIN."},
    {u"Beim Minimieren sperren", u"Blocca quando ridotto a icona"},
    {u"Sperrt Lorvane, sobald das Fenster minimiert wird. Nur mit PIN-Sperre.",
     u"Blocca Lorvane appena la finestra viene ridotta a icona. Solo con blocco PIN."},
    {u"1 Minute", u"1 minuto"},
    {u"5 Minuten", u"5 minuti"},
    {u"15 Minuten", u"15 minuti"},
    {u"30 Minuten", u"30 minuti"},
    {u"60 Minuten", u"60 minuti"},
    {u"Nie", u"Mai"},

    // settings: configuration lists
    {u"Dieser Eintrag wird noch verwendet.", u"Questa voce è ancora in uso."},
    {u"Diesen Namen gibt es schon.", u"Questo nome esiste già."},

    // person detail page
    {u"Das Profilbild konnte nicht übernommen werden. Das bisherige Bild bleibt erhalten.",
     u"Impossibile acquisire l’immagine del profilo. L’immagine precedente resta invariata."},
    {u"Datum wählen", u"Scegli data"},

    // events, timeline, person notes and trash
    {u"Bitte gib einen Titel ein.", u"Inserisci un titolo."},
    {u"Lege zuerst in den Einstellungen einen Ereignistyp an.", u"Crea prima un tipo di evento nelle impostazioni."},
    {u"Speichern fehlgeschlagen: ", u"Salvataggio non riuscito: "},
    {u"Löschen fehlgeschlagen: ", u"Eliminazione non riuscita: "},
    {u"Wiederherstellen fehlgeschlagen: ", u"Ripristino non riuscito: "},

    // update dialogs: pieces of composed texts, statuses and the countdown
    {u"Update verfügbar", u"Aggiornamento disponibile"},
    {u" verfügbar", u" disponibile"},
    {u"\nVeröffentlicht: ", u"\nPubblicato: "},
    {u"\n\nDeine Daten in portable_data bleiben beim Update erhalten.",
     u"\n\nI tuoi dati in portable_data restano invariati con l’aggiornamento."},
    {u"Größe wird vom Server nicht angegeben", u"Dimensione non indicata dal server"},
    {u" geladen", u" scaricati"},
    {u" von ", u" di "},
    {u"Download wird vorbereitet …", u"Preparazione del download …"},
    {u"Installation startet in 5 Sekunden …", u"L’installazione inizia tra 5 secondi …"},
    {u"Installation startet in 4 Sekunden …", u"L’installazione inizia tra 4 secondi …"},
    {u"Installation startet in 3 Sekunden …", u"L’installazione inizia tra 3 secondi …"},
    {u"Installation startet in 2 Sekunden …", u"L’installazione inizia tra 2 secondi …"},
    {u"Installation startet in 1 Sekunden …", u"L’installazione inizia tra 1 secondo …"},
    {u"Update fehlgeschlagen: ", u"Aggiornamento non riuscito: "},
    {u"Die lokale Datenbank wurde nicht gefunden.", u"Il database locale non è stato trovato."},
    {u"Die Datenbank wird gerade noch gelesen, eine Kopie wäre unvollständig. Bitte versuche es gleich noch einmal.",
     u"Il database è ancora in lettura, una copia sarebbe incompleta. Riprova tra poco."},

    // rewards store refusals
    {u"Dieses Emblem ist nicht verfügbar.", u"Questo emblema non è disponibile."},
    {u"Dieses Emblem besitzt du bereits.", u"Possiedi già questo emblema."},
    {u"Dieses Emblem wurde noch nicht gekauft.", u"Questo emblema non è ancora stato acquistato."},
    {u"Dieses Design wurde noch nicht gekauft.", u"Questo design non è ancora stato acquistato."},

    // rankings, ranking profile and compatibility analysis
    {u"Kontakt beendet · nicht mehr relevant", u"Contatto interrotto · non più rilevante"},
    {u"Ranking", u"Classifica"},
    {u"Gesamtwertung", u"Valutazione complessiva"},
    {u"Begegnungen", u"Incontri"},
    {u"Nicht hinterlegt", u"Non indicato"},
    {u"Gelistet seit", u"In elenco dal"},
    {u"Unbekannt", u"Sconosciuto"},
    {u"Letzte Begegnung", u"Ultimo incontro"},
    {u"Noch kein Eintrag", u"Ancora nessuna voce"},
    {u"Keine privaten Notizen hinterlegt.", u"Nessuna nota privata salvata."},
    {u"Ereignis", u"Evento"},
    {u"Lege mindestens ein Profil an, damit die Analyse starten kann.", u"Crea almeno un profilo per avviare l’analisi."},
    {u"Interview-Sterne fehlen (Text wird nicht automatisch bewertet)",
     u"Mancano le stelle dell’intervista (il testo non viene valutato automaticamente)"},

    // backup & data page
    {u"Alle Daten und Bilder werden in die Backup-Datei geschrieben …", u"Tutti i dati e le immagini vengono scritti nel file di backup …"},
    {u"Die Backup-Datei wird geprüft …", u"Verifica del file di backup in corso …"},
    {u"Das Backup wird geprüft und vorbereitet …", u"Il backup viene verificato e preparato …"},
    {u"Sicherheitsbackup der aktuellen Daten wird erstellt …", u"Creazione del backup di sicurezza dei dati attuali …"},
    {u"Die Daten werden ersetzt …", u"Sostituzione dei dati in corso …"},
    {u"Die CSV-Datei wird gelesen …", u"Lettura del file CSV in corso …"},
    {u"Die Profile werden angelegt …", u"Creazione dei profili in corso …"},
    {u"unbekannten Datum", u"sconosciuta"},
    {u"Dieses Backup stammt aus einer neueren Version von Lorvane. Aktualisiere Lorvane, um es wiederherzustellen.",
     u"Questo backup proviene da una versione più recente di Lorvane. Aggiorna Lorvane per ripristinarlo."},

    // encrypted backups: the switch, the recovery code, and archives that need it
    {u"Backups verschlüsseln", u"Crittografa i backup"},
    {u"Alle Backups – auch die automatischen und die Sicherheitsbackups vor einem Restore – werden mit AES-256 verschlüsselt. "
     u"Auf einem anderen Journal öffnet sie nur der Wiederherstellungscode.",
     u"Tutti i backup, anche quelli automatici e quelli di sicurezza prima di un ripristino, vengono crittografati con AES-256. "
     u"Su un altro diario si aprono solo con il codice di recupero."},
    {u"Dein Wiederherstellungscode", u"Il tuo codice di recupero"},
    {u"Ab jetzt werden alle Backups verschlüsselt. Auf einem anderen Journal – nach einer Neuinstallation oder auf einem neuen "
     u"Gerät – lässt sich ein Backup nur mit diesem Code öffnen. Bewahre ihn getrennt von deinen Backups auf, zum Beispiel in "
     u"einem Passwortmanager. Er wird nur dieses eine Mal angezeigt.",
     u"D’ora in poi tutti i backup vengono crittografati. Su un altro diario – dopo una reinstallazione o su un nuovo "
     u"dispositivo – un backup si apre solo con questo codice. Conservalo separato dai tuoi backup, ad esempio in un gestore "
     u"di password. Viene mostrato solo questa volta."},
    {u"Code kopieren", u"Copia codice"},
    {u"Kopiert", u"Copiato"},
    {u"Ich habe den Code sicher aufbewahrt.", u"Ho conservato il codice in un posto sicuro."},
    {u"Verschlüsselung einschalten", u"Attiva crittografia"},
    {u"Verschlüsseltes Backup", u"Backup crittografato"},
    {u"Dieses Backup ist verschlüsselt, und dieses Journal hat nicht den passenden Schlüssel. Gib den Wiederherstellungscode "
     u"ein, der beim Einschalten von „Backups verschlüsseln“ angezeigt wurde.",
     u"Questo backup è crittografato e questo diario non ha la chiave adatta. Inserisci il codice di recupero mostrato quando "
     u"hai attivato “Crittografa i backup”."},
    {u"Wiederherstellungscode", u"Codice di recupero"},
    {u"Entschlüsseln", u"Decifra"},
    {u"Der Code ist unvollständig: Er hat 14 Gruppen aus je vier Zeichen.", u"Il codice è incompleto: ha 14 gruppi di quattro caratteri."},
    {u"Der Code enthält einen Tippfehler. Prüfe die Zeichen noch einmal.",
     u"Il codice contiene un errore di battitura. Controlla di nuovo i caratteri."},
    {u"Dieser Wiederherstellungscode passt nicht zu diesem Backup.", u"Questo codice di recupero non corrisponde a questo backup."},
    {u"Das Backup ist beschädigt: Die verschlüsselten Daten wurden verändert oder sind unvollständig.",
     u"Il backup è danneggiato: i dati crittografati sono stati modificati o sono incompleti."},
    {u"Dieses Backup ist verschlüsselt. Zum Öffnen wird sein Wiederherstellungscode gebraucht.",
     u"Questo backup è crittografato. Per aprirlo serve il suo codice di recupero."},
    {u"Dieses Backup wurde mit einem anderen Schlüssel verschlüsselt. Zum Öffnen wird sein Wiederherstellungscode gebraucht.",
     u"Questo backup è stato crittografato con un’altra chiave. Per aprirlo serve il suo codice di recupero."},
    {u"Der Schlüssel für verschlüsselte Backups fehlt. Schalte „Backups verschlüsseln“ aus und wieder ein.",
     u"Manca la chiave per i backup crittografati. Disattiva e riattiva “Crittografa i backup”."},

    // start-up error screen: restoring a backup instead of the journal that would not open
    {u"Beim Wiederherstellen eines Backups bleibt die Datei unter neuem Namen daneben erhalten.",
     u"Ripristinando un backup, il file resta conservato accanto con un nuovo nome."},
    {u"Backup wurde erfolgreich wiederhergestellt. Die alte Datenbankdatei liegt daneben.",
     u"Il backup è stato ripristinato correttamente. Il vecchio file di database si trova accanto."},

    // dashboard and statistics
    {u"Gedächtnis war gestern. Datenbank ist heute.", u"La memoria era ieri. L’archivio è oggi."},
    {u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet.", u"La modalità privacy è attiva. I contenuti personali sono nascosti."},
    {u"Favoriten", u"Preferiti"},
    {u"Ziele erreicht", u"Obiettivi raggiunti"},
    {u"Profile bewertet", u"Profili valutati"},
    {u"ohne Ort", u"senza luogo"},
    {u"offene Ziele", u"obiettivi aperti"},
    {u"ohne Timeline", u"senza cronologia"},
    {u"ohne Status", u"senza stato"},
    {u"Noch keine Person angelegt.", u"Nessuna persona creata."},
    {u"Profile", u"Profili"},
    {u"Bewertet", u"Valutati"},
    {u"Ø Gesamtwertung", u"Ø valutazione complessiva"},
    {u"Ø Ereigniswertung", u"Ø valutazione eventi"},
    {u"Beste Bewertung", u"Valutazione migliore"},
    {u"Aktive Jahre", u"Anni attivi"},
    {u"Meiste Begegnungen", u"Più incontri"},

    // goals
    {u"✓ Dieses Lorvane-Ziel wurde erfolgreich erreicht", u"✓ Questo obiettivo Lorvane è stato raggiunto"},
    {u"◷ Dieses Lorvane-Ziel ist noch in Arbeit", u"◷ Questo obiettivo Lorvane è ancora in corso"},
    {u"Erledigte Ziele erscheinen separat unter „Ziel erreicht“.", u"Gli obiettivi completati compaiono a parte in “Obiettivo raggiunto”."},
    {u"Seit Version 0.8.4 werden Ziele nicht mehr über Prozentwerte abgeschlossen. Markiere die folgenden alten Einträge nur dann "
     u"als erledigt, wenn das Ziel wirklich erreicht wurde.",
     u"Dalla versione 0.8.4 gli obiettivi non si completano più con le percentuali. Segna come completate le voci precedenti "
     u"qui sotto solo se l’obiettivo è stato davvero raggiunto."},

    // interview
    {u"Vergib im Interview Sterne, damit hier passende Auswertungen entstehen.",
     u"Assegna delle stelle nell’intervista per vedere qui le analisi."},
    {u"Noch nicht beantwortet – zum Ausfüllen antippen.", u"Nessuna risposta: tocca per compilare."},

    // people page, person editor and person overview
    {u"Privater Eintrag", u"Voce privata"},
    {u"⛔ Kontakt beendet · ", u"⛔ Contatto interrotto · "},
    {u"Noch keine Bewertung", u"Ancora nessuna valutazione"},
    {u"Noch keine Personen angelegt. Starte mit einem Namen.", u"Non ci sono ancora persone. Inizia con un nome."},
    {u"Filter", u"Filtro"},
    {u"Filter aktiv", u"Filtro attivo"},
    {u"Person", u"Persona"},
    {u"Ändere hier die grundlegenden Profildaten. Bewertungen, Timeline und Tags bleiben auf der Profilseite.",
     u"Qui modifichi i dati di base del profilo. Valutazioni, cronologia e tag restano nella pagina del profilo."},
    {u"Lege einen Kontakt an. Status, Ort und Notizen kannst du jederzeit ergänzen.",
     u"Crea un contatto. Stato, luogo e note puoi aggiungerli in qualsiasi momento."},
    {u"Markiert das Profil als nicht mehr relevant für neue Kontakte und Analysen.",
     u"Segna il profilo come non più rilevante per nuovi contatti e analisi."},
    {u"Noch nicht gesetzt", u"Non ancora impostato"},
    {u"Noch nicht erfasst", u"Non ancora indicato"},
    {u"Ranking-Platzierung", u"Posizione in classifica"},
    {u"Noch keine Gesamtbewertung", u"Ancora nessuna valutazione complessiva"},
    {u"Noch keine privaten Notizen.", u"Ancora nessuna nota privata."},

    // timeline: date chips and month badges
    {u"Von Datum", u"Dalla data"},
    {u"Bis Datum", u"Alla data"},
    {u"JAN", u"GEN"},
    {u"MÄR", u"MAR"},
    {u"MAI", u"MAG"},
    {u"JUN", u"GIU"},
    {u"JUL", u"LUG"},
    {u"AUG", u"AGO"},
    {u"SEP", u"SET"},
    {u"OKT", u"OTT"},
    {u"DEZ", u"DIC"},

    // shell, command palette, PIN and start-up error screen
    {u"Zurück", u"Indietro"},
    {u"Workspace", u"Area di lavoro"},
    {u"Lorvane öffnen", u"Apri Lorvane"},
    {u"Backup erstellen", u"Crea backup"},
    {u"Privacy Mode", u"Modalità privacy"},
    {u"Testmodus aktiv: Store-Items sind temporär kostenlos.",
     u"Modalità test attiva: gli articoli dello store sono temporaneamente gratuiti."},
    {u"Testmodus beendet: ursprünglicher Store-Besitz wurde wiederhergestellt.",
     u"Modalità test terminata: gli articoli posseduti in origine sono stati ripristinati."},
    {u"PINs müssen übereinstimmen und mindestens 4 Zeichen haben.", u"I PIN devono coincidere e avere almeno 4 caratteri."},
    {u"Grund", u"Motivo"},

    // failures of user actions and reloads, PIN and demo mode
    {u"Laden fehlgeschlagen: ", u"Caricamento non riuscito: "},
    {u"Unerwarteter Fehler: ", u"Errore imprevisto: "},
    {u"Unerwarteter Fehler.", u"Errore imprevisto."},
    {u"PIN konnte nicht gespeichert werden: ", u"Impossibile salvare il PIN: "},
    {u"PIN-Sperre konnte nicht deaktiviert werden: ", u"Impossibile disattivare il blocco PIN: "},
    {u"Der Demo-Modus konnte nicht geöffnet werden, dein Journal bleibt geöffnet: ",
     u"Impossibile aprire la modalità demo, il tuo diario resta aperto: "},
    {u"Dein Journal konnte nicht geöffnet werden, der Demo-Modus bleibt aktiv: ",
     u"Impossibile aprire il tuo diario, la modalità demo resta attiva: "},

    // people filter sheet
    {u"Gelöschter Status", u"Stato eliminato"},

    // settings lines that follow the language, the demo mode and the contact-ended switch
    {u"Italiano – Oberfläche sofort übersetzen", u"Italiano – interfaccia tradotta all’istante"},
    {u"Deutsch – Italiano ist optional verfügbar", u"Tedesco – l’italiano è disponibile come opzione"},
    {u"Ergänzt Profile um private negative Vorkommnisse und eine Markierung für beendeten Kontakt.",
     u"Aggiunge ai profili episodi negativi privati e un contrassegno per il contatto terminato."},
    {u"Aktiv: ausschließlich erfundene Daten werden angezeigt.", u"Attiva: vengono mostrati solo dati inventati."},
    {u"Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten.", u"Apre un database separato con dati di esempio inventati."},
};

} // namespace

// A changed German text in the program needs the same change in its pair. Long texts are split
// over several literals that the compiler joins without a blank, so each piece brings its own
// space. The countdown has one pair for each second from 5 to 1, which lets Italian use the
// singular "1 secondo" where the German key keeps "1 Sekunden". Of the month badges, FEB, APR and
// NOV have no pair because both languages write them alike.
std::span<const TextPair> supplementaryTranslationTable()
{
    // The span takes its length from the array, so a new pair needs no count to be updated. It
    // copies nothing and stays valid for the whole run of the program, because the array has
    // static storage.
    return supplementaryTable;
}

} // namespace lorvane
