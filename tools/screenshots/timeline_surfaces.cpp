// Pictures of the timeline page, the event page and dialogs, the person's timeline, negative
// events and insiders tabs, and the trash.
#include "shooter.h"
#include "timeline_demo.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "data/app_database.h"
#include "screens/widgets/date_picker.h"
#include "screens/timeline/event_dialogs.h"
#include "screens/people/negative_events_tab.h"
#include "screens/people/person_note_dialogs.h"
#include "screens/people/person_timeline_tab.h"
#include "screens/people/personal_insiders_tab.h"
#include "screens/timeline/timeline_detail_page.h"
#include "screens/timeline/timeline_page.h"
#include "screens/people/trash_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lorvane {

namespace {

// The most a card holds: a long name, a description with line breaks at its 160 characters and
// eleven tags. Added beside the timeline demo, once per store.
void addFullCard(AppDatabase& store)
{
    // The name is also the marker for later calls: if the search finds anyone by it, nothing is
    // added.
    const QString name = QStringLiteral("Annabella Katharina von Hohenzollern zu Sigmaringen");
    if (!store.persons(name).isEmpty())
        return;
    const QString person = store.savePerson({{QStringLiteral("name"), name}});
    // addTag returns what addEvent takes as tag ids, so no lookup by name is needed as in the
    // demo.
    QStringList tags;
    for (const char* name : {"Sonntag", "Picknick", "Park", "Sonne", "Musik", "Lachen", "Rad", "See", "Eis", "Abendrot", "Heimweg"})
        tags.append(store.addTag(QString::fromUtf8(name)));
    EventInput input;
    input.title = QStringLiteral("Picknick am See");
    input.description = QStringLiteral("Decke, Obst und ein Buch.\nDanach mit den Rädern um den See, "
                                       "ein Eis am Kiosk und zum Abendrot zurück über die kleine Brücke am Ufer.");
    // The time comes from the store's clock, unlike the fixed dates of the demo, so the card's
    // place among the demo events depends on that clock.
    input.happenedAt = store.now();
    input.rating = 5;
    store.addEvent(person, input, tags);
}

// The timeline page alone in a window of the given width: the shell itself does not get as narrow.
// The page reads through the shell, so its window belongs to the shell's and goes with it.
void timelineCardsAt(Shooter& s, int width)
{
    // Both calls return early when their data is already there, so the pictures of all three
    // widths can share one store.
    addTimelineDemo(s.store());
    addFullCard(s.store());
    auto* page = new TimelinePage(s.shell());
    // Qt::Window keeps the page a top-level window despite its parent, so the shell's layout does
    // not dictate its size. setParent also hides a widget, which is why show comes afterwards.
    page->setParent(s.shell().window(), Qt::Window);
    page->resize(width, 900);
    page->show();
    page->reload();
    s.capture(page);
}

} // namespace

// Each entry holds a picture's name, a flag and a function that prepares store and shell and then
// captures. Nothing is opened while the list is built. Entries that show demo records add them
// themselves and so do not rely on an earlier entry having run.
QList<Surface> timelineSurfaces()
{
    return {
        {QStringLiteral("timeline_page"), true, [](Shooter& s) {
             addTimelineDemo(s.store());
             // Index 2 has to be the timeline page; the filtered picture below casts the page at
             // the same index to TimelinePage.
             s.shell().showDestination(2);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("timeline_page_filtered"), false, [](Shooter& s) {
             addTimelineDemo(s.store());
             s.shell().showDestination(2);
             // The cast is unchecked, so a change in the order of the shell's destinations has to
             // be followed here.
             auto* page = static_cast<TimelinePage*>(s.shell().destinationPage(2));
             TimelineFilter filter;
             // Six of the nine demo rows meet both limits: the two from 2024 lie before the date,
             // and the one from June 2025 has no rating.
             filter.minRating = 1;
             filter.sortByRating = true;
             filter.fromDate = QDate(2025, 1, 1);
             page->setFilter(filter);
             page->reload();
             // Three of those six rows are from 2025, so the toggled year is not an empty one.
             page->toggleYear(QStringLiteral("2025"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("timeline_cards_narrow"), true, [](Shooter& s) { timelineCardsAt(s, 520); }},
        {QStringLiteral("timeline_cards_medium"), true, [](Shooter& s) { timelineCardsAt(s, 760); }},
        {QStringLiteral("timeline_cards_wide"), true, [](Shooter& s) { timelineCardsAt(s, 1100); }},
        {QStringLiteral("timeline_detail"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             // The page gets the event itself, not an id. It is Lena's newest, the same one that
             // firstEventId names.
             s.shell().openPage(new TimelineDetailPage(s.store().events(demo.personId).value(0)));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("event_new_dialog"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             // The first function opens the dialog; the second receives it and fills in the fields
             // for the picture.
             s.captureDialog([&s, demo] { runNewEventDialog(&s.shell(), s.store(), demo.personId); }, [](AppDialog& dialog) {
                 // findChild goes by object name and returns null for an unknown one, and the
                 // result is used at once. Renaming one of these widgets in the dialog therefore
                 // means changing the name here too.
                 dialog.findChild<QLineEdit*>(QStringLiteral("EventTitle"))->setText(QStringLiteral("Spaziergang im Park"));
                 dialog.findChild<QPlainTextEdit*>(QStringLiteral("EventDescription"))
                     ->setPlainText(QStringLiteral("Sonniger Nachmittag, viel gelacht."));
                 // This is a position in the box, not a rating: 4 selects the fifth entry.
                 dialog.findChild<QComboBox*>(QStringLiteral("EventRating"))->setCurrentIndex(4);
             });
         }},
        {QStringLiteral("event_new_dialog_missing_title"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             // The fields stay as the dialog opens them, and confirming without a title brings up
             // the state to be pictured.
             s.captureDialog([&s, demo] { runNewEventDialog(&s.shell(), s.store(), demo.personId); },
                             [](AppDialog& dialog) { dialog.confirmButton()->click(); });
         }},
        {QStringLiteral("event_edit_dialog"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.captureDialog([&s, demo] { editEventDialog(&s.shell(), s.store(), s.store().events(demo.personId).value(0)); });
         }},
        {QStringLiteral("event_delete_dialog"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             // The tab is kept in a variable because the dialog is opened through its own
             // deleteEvent, after the tab has been put into the shell.
             auto* tab = new PersonTimelineTab(s.shell(), demo.personId);
             s.shell().openPage(tab);
             s.captureDialog([tab, demo] { tab->deleteEvent(demo.firstEventId); });
         }},
        {QStringLiteral("date_picker"), false, [](Shooter& s) {
             // Needs no stored data. Both dates are fixed, so the arguments do not change with the
             // day of the run.
             s.captureDialog([&s] { pickDay(&s.shell(), QDate(2026, 2, 14), QDate(2026, 12, 15)); });
         }},
        {QStringLiteral("person_timeline_tab"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.shell().openPage(new PersonTimelineTab(s.shell(), demo.personId));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("negative_events_tab"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.shell().openPage(new NegativeEventsTab(s.shell(), demo.personId));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("personal_insiders_tab"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.shell().openPage(new PersonalInsidersTab(s.shell(), demo.personId));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("personal_insiders_empty"), false, [](Shooter& s) {
             addTimelineDemo(s.store());
             // No person has this id, so Lena's three insiders do not turn up here. The demo call
             // above still matters for the setting personal_insiders_enabled, which it switches
             // on.
             s.shell().openPage(new PersonalInsidersTab(s.shell(), QStringLiteral("no-such-person")));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("negative_event_dialog"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             // Takes the first of Lena's two negative events, read when the dialog is opened.
             s.captureDialog([&s, demo] { negativeEventDialog(&s.shell(), s.store().negativeEventsForPerson(demo.personId).value(0)); });
         }},
        {QStringLiteral("personal_insider_dialog"), true, [](Shooter& s) {
             // Called with nullopt in place of an entry, so this picture needs no demo data.
             s.captureDialog([&s] { personalInsiderDialog(&s.shell(), std::nullopt); });
         }},
        {QStringLiteral("personal_insider_delete_dialog"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             auto* tab = new PersonalInsidersTab(s.shell(), demo.personId);
             s.shell().openPage(tab);
             // The id is looked up when the function runs; the demo gives Lena three entries to
             // take the first from.
             s.captureDialog([tab, &s, demo] { tab->deleteEntry(s.store().personalInsidersForPerson(demo.personId).value(0).id); });
         }},
        {QStringLiteral("trash_page"), true, [](Shooter& s) {
             // The two persons that the demo soft-deletes are what fills this page.
             addTimelineDemo(s.store());
             openTrashPage(s.shell());
             s.capture(s.shell().window());
         }},
        {QStringLiteral("trash_purge_dialog"), false, [](Shooter& s) {
             addTimelineDemo(s.store());
             // Built directly instead of through openTrashPage, because purge has to be called on
             // the page object.
             auto* trash = new TrashPage(s.shell());
             s.shell().openPage(trash);
             s.captureDialog([trash, &s] { trash->purge(s.store().trash().value(0).id); });
         }},
    };
}

} // namespace lorvane
