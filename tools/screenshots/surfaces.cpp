// The registry of pictures: one entry per surface. A new page or dialog adds one line here.
#include "shooter.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/pin_lock.h"
#include "app/shell_dialogs.h"
#include "app/shell_navigation.h"
#include "app/startup_screen.h"
#include "core/app_security.h"
#include "core/assets.h"
#include "data/app_database.h"
#include "screens/date_picker.h"
#include "screens/event_dialogs.h"
#include "screens/negative_events_tab.h"
#include "screens/person_note_dialogs.h"
#include "screens/person_timeline_tab.h"
#include "screens/personal_insiders_tab.h"
#include "screens/timeline_detail_page.h"
#include "screens/timeline_page.h"
#include "screens/trash_page.h"
#include "timeline_demo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lorvane {

namespace {

QString iconPath()
{
    return assetFilePath(QStringLiteral(LORVANE_PROGRAM_DIR), QStringLiteral("assets/app_icon.png"));
}

void lockWithPin(AppDatabase& store)
{
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(QStringLiteral("2468"), salt));
}

} // namespace

QList<Surface> surfaces()
{
    QList<Surface> list = {
        {QStringLiteral("start_screen"), false, [](Shooter& s) {
             auto* screen = new StartupScreen(iconPath());
             s.window(screen);
             screen->showState(2, 0.62);
             s.capture(screen);
         }},
        {QStringLiteral("start_error"), false, [](Shooter& s) {
             s.capture(s.window(new StartupErrorScreen(QStringLiteral("C:\\Lorvane\\portable_data\\lorvane.sqlite"),
                                                       QStringLiteral("Opening the database failed: unable to open database file"))));
         }},
    };

    // Every destination of the shell.
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        list.append({QStringLiteral("shell_%1").arg(index, 2, 10, QLatin1Char('0')), true, [index](Shooter& s) {
                         s.shell().showDestination(index);
                         s.capture(s.shell().window());
                     }});
    }

    list += {
        {QStringLiteral("shell_privacy"), false, [](Shooter& s) {
             s.shell().setPrivacyMode(true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("shell_narrow_drawer"), true, [](Shooter& s) {
             s.shell().window()->resize(700, 760);
             s.shell().drawer()->open();
             s.waitFor([&s] { return s.shell().drawer()->panel()->x() == 0; });
             s.capture(s.shell().window());
         }},
        {QStringLiteral("notice"), true, [](Shooter& s) {
             showNotice(&s.shell(), QStringLiteral("Testmodus aktiv: Store-Items sind temporär kostenlos."));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("command_palette"), true, [](Shooter& s) { s.captureDialog([&s] { s.shell().openCommandPalette(); }); }},
        {QStringLiteral("onboarding"), true, [](Shooter& s) { s.captureDialog([&s] { askOnboarding(&s.shell()); }); }},
        {QStringLiteral("pin_unlock"), true, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_unlock_wrong"), false, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); }, [&s](AppDialog& dialog) {
                 auto* field = dialog.findChild<QLineEdit*>();
                 field->setText(QStringLiteral("1111"));
                 dialog.confirmButton()->click();
                 s.waitFor([field] { return field->isEnabled(); });
             });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_configure"), true, [](Shooter& s) { s.captureDialog([&s] { configurePin(&s.shell(), s.store()); }); }},
        {QStringLiteral("pin_disable"), false, [](Shooter& s) {
             lockWithPin(s.store());
             s.captureDialog([&s] { disablePin(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},
    };

    // Events and timeline: the timeline page, the event page, the event dialogs, the person's
    // timeline, negative events and insiders tabs (on top of the shell) and the trash.
    list += {
        {QStringLiteral("timeline_page"), true, [](Shooter& s) {
             addTimelineDemo(s.store());
             s.shell().showDestination(2);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("timeline_page_filtered"), false, [](Shooter& s) {
             addTimelineDemo(s.store());
             s.shell().showDestination(2);
             auto* page = static_cast<TimelinePage*>(s.shell().destinationPage(2));
             TimelineFilter filter;
             filter.minRating = 1;
             filter.sortByRating = true;
             filter.fromDate = QDate(2025, 1, 1);
             page->setFilter(filter);
             page->reload();
             page->toggleYear(QStringLiteral("2025"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("timeline_detail"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.shell().openPage(new TimelineDetailPage(s.store().events(demo.personId).value(0)));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("event_new_dialog"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.captureDialog([&s, demo] { runNewEventDialog(&s.shell(), s.store(), demo.personId); }, [](AppDialog& dialog) {
                 dialog.findChild<QLineEdit*>(QStringLiteral("EventTitle"))->setText(QStringLiteral("Spaziergang im Park"));
                 dialog.findChild<QPlainTextEdit*>(QStringLiteral("EventDescription"))
                     ->setPlainText(QStringLiteral("Sonniger Nachmittag, viel gelacht."));
                 dialog.findChild<QComboBox*>(QStringLiteral("EventRating"))->setCurrentIndex(4);
             });
         }},
        {QStringLiteral("event_new_dialog_missing_title"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.captureDialog([&s, demo] { runNewEventDialog(&s.shell(), s.store(), demo.personId); },
                             [](AppDialog& dialog) { dialog.confirmButton()->click(); });
         }},
        {QStringLiteral("event_edit_dialog"), true, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.captureDialog([&s, demo] { editEventDialog(&s.shell(), s.store(), s.store().events(demo.personId).value(0)); });
         }},
        {QStringLiteral("event_delete_dialog"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             auto* tab = new PersonTimelineTab(s.shell(), demo.personId);
             s.shell().openPage(tab);
             s.captureDialog([tab, demo] { tab->deleteEvent(demo.firstEventId); });
         }},
        {QStringLiteral("date_picker"), false, [](Shooter& s) {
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
             s.shell().openPage(new PersonalInsidersTab(s.shell(), QStringLiteral("no-such-person")));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("negative_event_dialog"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             s.captureDialog([&s, demo] { negativeEventDialog(&s.shell(), s.store().negativeEventsForPerson(demo.personId).value(0)); });
         }},
        {QStringLiteral("personal_insider_dialog"), true, [](Shooter& s) {
             s.captureDialog([&s] { personalInsiderDialog(&s.shell(), std::nullopt); });
         }},
        {QStringLiteral("personal_insider_delete_dialog"), false, [](Shooter& s) {
             const TimelineDemo demo = addTimelineDemo(s.store());
             auto* tab = new PersonalInsidersTab(s.shell(), demo.personId);
             s.shell().openPage(tab);
             s.captureDialog([tab, &s, demo] { tab->deleteEntry(s.store().personalInsidersForPerson(demo.personId).value(0).id); });
         }},
        {QStringLiteral("trash_page"), true, [](Shooter& s) {
             addTimelineDemo(s.store());
             openTrashPage(s.shell());
             s.capture(s.shell().window());
         }},
        {QStringLiteral("trash_purge_dialog"), false, [](Shooter& s) {
             addTimelineDemo(s.store());
             auto* trash = new TrashPage(s.shell());
             s.shell().openPage(trash);
             s.captureDialog([trash, &s] { trash->purge(s.store().trash().value(0).id); });
         }},
    };
    return list;
}

} // namespace lorvane
