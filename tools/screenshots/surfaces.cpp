// The registry of pictures: one entry per surface, with the groups of the other files appended.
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
#include "screens/settings/config_list_model.h"
#include "screens/settings/config_list_page.h"
#include "screens/settings/settings_page.h"
#include "screens/settings/settings_widgets.h"

#include "goal_interview_demo.h"
#include "screens/interview/interview_analysis_page.h"
#include "screens/interview/interview_page.h"
#include "screens/goals/legacy_goal_conversion.h"
#include "screens/goals/lorvane_page.h"
#include "screens/goals/goal_list_model.h"
#include "screens/goals/person_search_dialog.h"

#include "people_demo.h"
#include "screens/people/custom_field_editor.h"
#include "screens/people/people_card_delegate.h"
#include "screens/people/people_list_model.h"
#include "screens/people/people_page.h"
#include "screens/people/person_detail_page.h"
#include "screens/people/person_overview_tab.h"
#include "screens/people/person_tag_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <QListView>
#include <QScrollBar>
#include <QToolButton>

namespace lorvane {

namespace {

// LORVANE_PROGRAM_DIR has to be defined by the build as a string literal, since QStringLiteral
// accepts nothing else.
QString iconPath()
{
    return assetFilePath(QStringLiteral(LORVANE_PROGRAM_DIR), QStringLiteral("assets/app_icon.png"));
}

// Adds the demo entries before the destination is shown, so the page finds them when it reads the
// store. The cast is unchecked and relies on lorvaneIndex leading to a LorvanePage.
LorvanePage& lorvanePage(Shooter& s)
{
    addGoalAndInterviewDemo(s.store());
    s.shell().showDestination(AppShell::lorvaneIndex);
    return *static_cast<LorvanePage*>(s.shell().destinationPage(AppShell::lorvaneIndex));
}

// The first goal of the list that is (or is not) reached.
LorvaneGoal demoGoal(LorvanePage& page, bool reached)
{
    for (int row = 0; row < page.model()->rowCount(); ++row) {
        // goalAt may give null for a row, so the pointer is tested before isReached(). The goal is
        // returned as a copy and does not depend on the model afterwards.
        if (const LorvaneGoal* goal = page.model()->goalAt(row); goal && goal->isReached() == reached)
            return *goal;
    }
    // Without a match the caller gets a default-constructed goal, not an error, so the demo data
    // needs at least one goal of each kind.
    return {};
}

// Has to match the position of the interview page among the shell's destinations, because the cast
// below trusts it.
constexpr int interviewIndex = 5;

InterviewPage& interviewPage(Shooter& s)
{
    addGoalAndInterviewDemo(s.store());
    s.shell().showDestination(interviewIndex);
    auto& page = *static_cast<InterviewPage*>(s.shell().destinationPage(interviewIndex));
    // Reads the store once more after the demo entries are in place, so the page does not depend
    // on when it was first filled.
    page.reload();
    return page;
}

// The demo persons go into the store before the shell shows the page. Within one picture s.shell()
// keeps returning the same shell, so callers can go on using it after this call.
PeoplePage& peoplePage(Shooter& s)
{
    ensurePeopleDemo(s.store());
    s.shell().showDestination(AppShell::peopleIndex);
    return *static_cast<PeoplePage*>(s.shell().destinationPage(AppShell::peopleIndex));
}

// Switches are stored as the texts "true" and "false", so code reading these keys has to compare
// text.
void setSwitch(AppDatabase& store, const QString& key, bool on)
{
    store.setSetting(key, on ? QStringLiteral("true") : QStringLiteral("false"));
}

// The detail page of the demo person, with the two optional tabs as asked.
PersonDetailPage& detailPage(Shooter& s, bool featureTabs = false)
{
    ensurePeopleDemo(s.store());
    // Both switches are written on each call, also when they are off, so a value left by an
    // earlier picture cannot change the tabs. They are set before the page is constructed, so it
    // sees them from the start.
    setSwitch(s.store(), QStringLiteral("negative_events_enabled"), featureTabs);
    setSwitch(s.store(), QStringLiteral("personal_insiders_enabled"), featureTabs);
    auto* page = new PersonDetailPage(s.shell(), demoDetailPerson(s.store()));
    s.shell().openPage(page);
    return *page;
}

// Stores a fresh random salt and the key derived from the PIN with it, not the PIN itself. The
// lock stays in the store shared by the whole run, so a surface that calls this has to call
// removePinLock after its picture.
void lockWithPin(AppDatabase& store)
{
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(QStringLiteral("2468"), salt));
}

// The settings destination with its rating categories shown.
Page* showSettings(Shooter& s, bool categoriesExpanded = false)
{
    s.shell().showDestination(AppShell::settingsIndex);
    Page* page = s.shell().currentPage();
    // The click toggles the row, which works as expanding only because each picture starts with a
    // new shell whose categories are still folded.
    if (categoriesExpanded)
        page->findChild<SettingsRow*>(QStringLiteral("CategoriesRow"))->click();
    return page;
}

void clickSettingsRow(Shooter& s, const QString& row)
{
    // Rows belonging to the categories can only be used once that section is expanded:
    // "CategoryEdit" and "AddCategoryRow" ask for it, "ThemeRow" does not. Where several rows
    // share a name, findChild returns one of them. The name must exist, as the result is used
    // unchecked.
    showSettings(s, row.startsWith(QStringLiteral("Category")) || row == QStringLiteral("AddCategoryRow"))
        ->findChild<QAbstractButton*>(row)
        ->click();
}

// Shows the settings first, so that the list page is opened from there as it would be in the
// program. The table name selects which entries the page manages, and the title is its heading.
ConfigPageFrame* openConfigList(Shooter& s, const QString& table, const QString& title)
{
    showSettings(s);
    auto* page = new ConfigListPage(s.shell(), table, title);
    s.shell().openPage(page);
    return page;
}

} // namespace

QList<Surface> surfaces()
{
    // The functions stored here run long after this one has returned, one per picture. They may
    // therefore capture only values from this scope; what they need from the run comes in through
    // the Shooter.
    QList<Surface> list = {
        {QStringLiteral("start_screen"), false, [](Shooter& s) {
             // window() takes ownership, and the widget lives until the picture is finished, so
             // the raw pointer stays valid for the calls that follow.
             auto* screen = new StartupScreen(iconPath());
             s.window(screen);
             screen->showState(2, 0.62);
             s.capture(screen);
         }},
        {QStringLiteral("start_error"), false, [](Shooter& s) {
             s.capture(s.window(new StartupErrorScreen(QStringLiteral("C:\\Lorvane\\portable_data\\lorvane.sqlite"),
                                                       QStringLiteral("Die Datenbankdatei konnte nicht geöffnet werden: C:\\Lorvane\\portable_data\\lorvane.sqlite (unable to open database file)"))));
         }},
    };

    // Every destination of the shell.
    for (int index = 0; index < AppShell::destinationCount; ++index) {
        // The index is padded to two digits, so names run shell_00, shell_01 and so on and sort in
        // destination order. It is captured by value because the loop variable is gone when the
        // function runs.
        list.append({QStringLiteral("shell_%1").arg(index, 2, 10, QLatin1Char('0')), true, [index](Shooter& s) {
                         s.shell().showDestination(index);
                         s.capture(s.shell().window());
                     }});
    }

    list += {
        {QStringLiteral("shell_privacy"), false, [](Shooter& s) {
             // The mode is set on the shell before capture(), whose settle() gives the widgets
             // time to repaint with it.
             s.shell().setPrivacyMode(true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("shell_narrow_drawer"), true, [](Shooter& s) {
             // The shell is made narrow before the drawer is opened, so the panel slides over the
             // layout meant for this width.
             s.shell().window()->resize(700, 760);
             s.shell().drawer()->open();
             // settle() does not wait for animations. The panel has slid in fully once its x
             // reaches 0, so capturing without this wait could catch it halfway.
             s.waitFor([&s] { return s.shell().drawer()->panel()->x() == 0; });
             s.capture(s.shell().window());
         }},
        {QStringLiteral("notice"), true, [](Shooter& s) {
             // The notice is raised right before the capture, so that it is still showing when the
             // window is grabbed.
             showNotice(&s.shell(), QStringLiteral("Testmodus aktiv: Store-Items sind temporär kostenlos."));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("command_palette"), true, [](Shooter& s) { s.captureDialog([&s] { s.shell().openCommandPalette(); }); }},
        {QStringLiteral("onboarding"), true, [](Shooter& s) { s.captureDialog([&s] { askOnboarding(&s.shell()); }); }},
        {QStringLiteral("pin_unlock"), true, [](Shooter& s) {
             // The lock has to be in the store before unlockIfNeeded runs, or there would be
             // nothing to ask for and no dialog to capture.
             lockWithPin(s.store());
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); });
             // Later pictures use the same store and would still find the lock if it were left in
             // place.
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_unlock_wrong"), false, [](Shooter& s) {
             lockWithPin(s.store());
             // The second function runs on the open dialog before it is grabbed. It enters a PIN
             // other than the one lockWithPin set and confirms, so the picture shows the dialog
             // after a failed attempt.
             s.captureDialog([&s] { unlockIfNeeded(&s.shell(), s.store()); }, [&s](AppDialog& dialog) {
                 auto* field = dialog.findChild<QLineEdit*>();
                 field->setText(QStringLiteral("1111"));
                 dialog.confirmButton()->click();
                 // The check is over once the field accepts input again. Without the wait the
                 // picture could show the dialog while the check is still running.
                 s.waitFor([field] { return field->isEnabled(); });
             });
             removePinLock(s.store());
         }},
        {QStringLiteral("pin_configure"), true, [](Shooter& s) { s.captureDialog([&s] { configurePin(&s.shell(), s.store()); }); }},
        {QStringLiteral("pin_disable"), false, [](Shooter& s) {
             lockWithPin(s.store());
             // Captured dialogs are closed with reject(), so the lock is not taken away by the
             // dialog and has to be removed explicitly below.
             s.captureDialog([&s] { disablePin(&s.shell(), s.store()); });
             removePinLock(s.store());
         }},

        // Goal list "Lorvane", its dialogs and the conversion of older goals
        {QStringLiteral("lorvane"), true, [](Shooter& s) {
             // Called for its effect only: it adds the demo goals and brings the page up in the
             // shell that is captured next.
             lorvanePage(s);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("lorvane_new_goal"), false, [](Shooter& s) {
             LorvanePage& page = lorvanePage(s);
             // The title is filled in after the dialog has opened and before it is grabbed. The
             // dialog is then rejected, so no goal is stored.
             s.captureDialog([&page] { page.add(); }, [](AppDialog& dialog) {
                 dialog.findChild<QLineEdit*>(QStringLiteral("GoalTitle"))->setText(QStringLiteral("Gemeinsam einen Kochkurs besuchen"));
             });
         }},
        {QStringLiteral("lorvane_edit_goal"), false, [](Shooter& s) {
             LorvanePage& page = lorvanePage(s);
             // Picks a goal already reached, so the editor shows that state. The copy is captured
             // by value and stays valid even if the model is reloaded.
             const LorvaneGoal goal = demoGoal(page, true);
             s.captureDialog([&page, goal] { page.edit(goal); });
         }},
        {QStringLiteral("lorvane_delete_goal"), false, [](Shooter& s) {
             LorvanePage& page = lorvanePage(s);
             // Here an open goal is picked. The confirmation is rejected after the picture, so the
             // goal remains for later surfaces.
             const LorvaneGoal goal = demoGoal(page, false);
             s.captureDialog([&page, goal] { page.remove(goal); });
         }},
        {QStringLiteral("lorvane_person_search"), false, [](Shooter& s) {
             lorvanePage(s);
             // The choices are read from the store when the dialog opens, after lorvanePage has
             // added the demo entries.
             s.captureDialog([&s] { showPersonSearch(&s.shell(), s.store().lorvanePersonChoices()); });
         }},
        {QStringLiteral("lorvane_person_search_none"), false, [](Shooter& s) {
             lorvanePage(s);
             s.captureDialog([&s] { showPersonSearch(&s.shell(), s.store().lorvanePersonChoices()); }, [](AppDialog& dialog) {
                 dialog.findChild<QLineEdit*>(QStringLiteral("PersonSearchField"))->setText(QStringLiteral("ohne"));
             });
         }},
        {QStringLiteral("lorvane_progress_conversion"), false, [](Shooter& s) {
             lorvanePage(s);
             s.captureDialog([&s] { askLegacyLorvaneConversion(&s.shell(), s.store().legacyLorvaneProgress()); });
         }},

        // Interview, the answer dialog and the analysis
        {QStringLiteral("interview"), true, [](Shooter& s) {
             InterviewPage& page = interviewPage(s);
             // Expands the category of the first question, so that questions are visible and not
             // just headings. first() needs at least one question in the store.
             page.setCategoryExpanded(s.store().interviewQuestions().first().category, true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("interview_answer"), false, [](Shooter& s) {
             InterviewPage& page = interviewPage(s);
             // Needs a person shown on the page who has at least one answer; both the optional and
             // the list are used unchecked. interviewPage has added the demo entries by then.
             const InterviewAnswer answer = s.store().interviewAnswersForPerson(*page.shownPersonId()).first();
             s.captureDialog([&page, answer] { page.editAnswer(answer); });
         }},
        {QStringLiteral("interview_analysis"), true, [](Shooter& s) {
             // The return value is not needed. The call adds the interview data before the
             // analysis page is constructed over it.
             interviewPage(s);
             s.shell().openPage(new InterviewAnalysisPage(s.shell()));
             s.capture(s.shell().window());
         }},
    };

    // Settings: the whole page, its dialogs and the configuration lists.
    list += {
        {QStringLiteral("settings_page_full"), true, [](Shooter& s) {
             // The window is made 2460 pixels high so that the page with expanded categories fits
             // without scrolling. It is sized before the page is shown.
             s.shell().window()->resize(1180, 2460);
             showSettings(s, true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("settings_theme"), true, [](Shooter& s) { s.captureDialog([&s] { clickSettingsRow(s, QStringLiteral("ThemeRow")); }); }},
        {QStringLiteral("settings_language"), false, [](Shooter& s) {
             // The whole way to the row runs inside the callback. Showing the settings opens no
             // dialog, so the first one to appear is the one the click asks for.
             s.captureDialog([&s] { clickSettingsRow(s, QStringLiteral("LanguageRow")); });
         }},
        {QStringLiteral("settings_category_add"), true, [](Shooter& s) {
             s.captureDialog([&s] { clickSettingsRow(s, QStringLiteral("AddCategoryRow")); });
         }},
        {QStringLiteral("settings_category_edit"), true, [](Shooter& s) {
             s.captureDialog([&s] { clickSettingsRow(s, QStringLiteral("CategoryEdit")); }, [](AppDialog& dialog) {
                 // Moves the slider away from the stored value's position for the picture only;
                 // the rejected dialog does not save it.
                 dialog.findChild<QSlider*>()->setValue(25);
             });
         }},
        {QStringLiteral("settings_category_delete"), false, [](Shooter& s) {
             // Two dialogs follow each other here. This handler is registered first and answers
             // the edit dialog by pressing its delete button; the handler captureDialog adds next
             // is left for the confirmation that this opens. Registered the other way round, the
             // picture would show the edit dialog.
             DialogHooks::instance().answerNext([](AppDialog& dialog) {
                 dialog.findChild<QPushButton*>(QStringLiteral("CategoryDelete"))->click();
             });
             s.captureDialog([&s] { clickSettingsRow(s, QStringLiteral("CategoryEdit")); });
         }},
        {QStringLiteral("config_list_tags"), true, [](Shooter& s) {
             openConfigList(s, QStringLiteral("tags"), QStringLiteral("Tags"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("config_list_statuses_in_use"), false, [](Shooter& s) {
             ConfigPageFrame* page = openConfigList(s, QStringLiteral("statuses"), QStringLiteral("Statuswerte"));
             // The first entry is used, so the list must not be empty. Its id is copied before the
             // request is sent.
             const QString firstStatus = page->model()->entries().constFirst().id;
             // Sends the delegate's signal directly instead of aiming a mouse click at a spot
             // painted inside the list row.
             emit page->findChild<ConfigEntryDelegate*>()->deleteRequested(firstStatus);
             // The answer to the request arrives as a notice, possibly later, so the capture waits
             // until the overlay has a text.
             s.waitFor([&s] { return !NoticeOverlay::of(&s.shell())->text().isEmpty(); });
             s.capture(s.shell().window());
         }},
        {QStringLiteral("config_list_event_types"), false, [](Shooter& s) {
             openConfigList(s, QStringLiteral("event_types"), QStringLiteral("Ereignistypen"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("config_list_add"), true, [](Shooter& s) {
             ConfigPageFrame* page = openConfigList(s, QStringLiteral("tags"), QStringLiteral("Tags"));
             // The list page itself is opened outside the callback; only the click that opens the
             // dialog belongs inside it.
             s.captureDialog([page] { page->addButton()->click(); });
         }},
        {QStringLiteral("custom_fields"), true, [](Shooter& s) {
             showSettings(s);
             s.shell().openPage(new CustomFieldsPage(s.shell()));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("custom_fields_empty"), false, [](Shooter& s) {
             // This copy is taken before anything is switched off, because the second loop needs
             // the ids to switch the same fields on again.
             const QList<CustomField> fields = s.store().customFields();
             for (const CustomField& field : fields)
                 s.store().update(QStringLiteral("custom_fields"), field.id, {{QStringLiteral("active"), 0}});
             // The fields are inactive before the page is constructed, so it starts out empty.
             showSettings(s);
             s.shell().openPage(new CustomFieldsPage(s.shell()));
             s.capture(s.shell().window());
             // Runs after the capture. The store is shared, and other pictures, such as those of
             // the person detail page, need the custom fields active.
             for (const CustomField& field : fields)
                 s.store().update(QStringLiteral("custom_fields"), field.id, {{QStringLiteral("active"), 1}});
         }},
        {QStringLiteral("custom_field_add"), true, [](Shooter& s) {
             showSettings(s);
             auto* page = new CustomFieldsPage(s.shell());
             s.shell().openPage(page);
             s.captureDialog([page] { page->addButton()->click(); });
         }},
    };

    // People page, person editor and person detail page.
    list += {
        {QStringLiteral("people_list"), true, [](Shooter& s) {
             peoplePage(s);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("people_privacy"), false, [](Shooter& s) {
             peoplePage(s);
             s.shell().setPrivacyMode(true);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("people_filtered"), false, [](Shooter& s) {
             PeopleFilterConfig filter;
             // Only these two values differ from a default filter: a score of at least 7.5, sorted
             // by name. The filter goes straight to the page, without the filter sheet.
             filter.minScore = 7.5;
             filter.sortMode = QStringLiteral("name");
             peoplePage(s).setFilter(filter);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("people_search"), true, [](Shooter& s) {
             peoplePage(s);
             s.shell().searchBox()->setText(QStringLiteral("en"));
             // setText only makes the box show the term. The search itself is started directly, so
             // the picture does not depend on typing events or a delay.
             s.shell().handleSearch(QStringLiteral("en"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("people_search_empty"), false, [](Shooter& s) {
             peoplePage(s);
             s.shell().searchBox()->setText(QStringLiteral("xyz"));
             // A term chosen to match no demo person, which brings up the page's empty state.
             s.shell().handleSearch(QStringLiteral("xyz"));
             s.capture(s.shell().window());
         }},
        {QStringLiteral("people_filter_sheet"), true, [](Shooter& s) {
             PeoplePage& page = peoplePage(s);
             // The button is found by its object name, so renaming it in the page breaks this
             // surface with a null pointer.
             s.captureDialog([&page] { page.findChild<QPushButton*>(QStringLiteral("FilterButton"))->click(); });
         }},
        {QStringLiteral("people_save_filter"), false, [](Shooter& s) {
             PeoplePage& page = peoplePage(s);
             // The name is typed into the dialog's first line edit before the grab. Rejecting the
             // dialog afterwards keeps the filter from being saved.
             s.captureDialog([&page] { page.findChild<QPushButton*>(QStringLiteral("SaveFilterButton"))->click(); },
                             [](AppDialog& dialog) { dialog.findChild<QLineEdit*>()->setText(QStringLiteral("Starke Chemie")); });
         }},
        {QStringLiteral("people_saved_filters"), false, [](Shooter& s) {
             PeoplePage& page = peoplePage(s);
             s.captureDialog([&page] { page.findChild<QPushButton*>(QStringLiteral("SavedFiltersButton"))->click(); });
         }},
        {QStringLiteral("people_trash_confirm"), false, [](Shooter& s) {
             PeoplePage& page = peoplePage(s);
             s.captureDialog([&page] {
                 // The cast is unchecked and relies on the view using a PeopleCardDelegate.
                 auto* delegate = static_cast<PeopleCardDelegate*>(page.peopleView()->itemDelegate());
                 // Asks for the second card, row 1, so the model needs at least two persons. The
                 // request is only confirmed in the dialog, which is rejected, so the person stays
                 // in the list.
                 emit delegate->trashRequested(page.peopleModel()->index(1, 0));
             });
         }},
        {QStringLiteral("person_editor_new"), true, [](Shooter& s) {
             peoplePage(s);
             s.captureDialog([&s] { s.shell().addPersonButton()->click(); });
         }},
        {QStringLiteral("person_editor_edit"), false, [](Shooter& s) {
             setSwitch(s.store(), QStringLiteral("negative_events_enabled"), true);
             PersonDetailPage& page = detailPage(s, true);
             s.captureDialog([&page] { page.editProfile(); });
             setSwitch(s.store(), QStringLiteral("negative_events_enabled"), false);
         }},
        {QStringLiteral("person_detail"), true, [](Shooter& s) {
             detailPage(s);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("person_detail_fields"), false, [](Shooter& s) {
             PersonDetailPage& page = detailPage(s);
             QScrollBar* bar = page.overview()->verticalScrollBar();
             // The condition does the scrolling itself. Each poll jumps to the current end, lets
             // the layout react and holds only if the end has not moved. If the maximum grows from
             // 400 to 900 during the first poll, that poll fails, and the next one scrolls to 900
             // and succeeds.
             s.waitFor([bar] {
                 const int before = bar->maximum();
                 bar->setValue(before);
                 QApplication::processEvents();
                 return before > 0 && bar->maximum() == before && bar->value() == before;
             });
             s.capture(s.shell().window());
         }},
        {QStringLiteral("person_detail_ratings"), true, [](Shooter& s) {
             // Tabs are counted from 0, so this is the second one. The optional tabs are off here.
             detailPage(s).showTab(1);
             s.capture(s.shell().window());
         }},
        {QStringLiteral("person_detail_all_tabs"), false, [](Shooter& s) {
             // The fifth tab is chosen with both optional tabs switched on, so the tab bar shows
             // its full set.
             detailPage(s, true).showTab(4);
             s.capture(s.shell().window());
             // The switches are stored settings and outlive the page, so they are turned off again
             // once the picture is taken.
             setSwitch(s.store(), QStringLiteral("negative_events_enabled"), false);
             setSwitch(s.store(), QStringLiteral("personal_insiders_enabled"), false);
         }},
        {QStringLiteral("person_tags"), false, [](Shooter& s) {
             PersonDetailPage& page = detailPage(s);
             s.captureDialog([&page] { page.editTags(); });
         }},
        {QStringLiteral("person_date_picker"), false, [](Shooter& s) {
             PersonDetailPage& page = detailPage(s);
             s.captureDialog([&page] {
                 // Not each editor has a date button, so those without one are skipped. The click
                 // opens the picker that captureDialog is waiting for; the demo person needs a
                 // custom field with such a button.
                 for (CustomFieldEditor* editor : page.overview()->customFieldEditors()) {
                     if (auto* pick = editor->findChild<QToolButton*>(QStringLiteral("PickDate")))
                         pick->click();
                 }
             });
         }},
    };
    // The groups come last, in this order, which is also the order in which their pictures are
    // taken. Their names share one set with the entries above and have to differ from them, or one
    // file would overwrite another.
    list += timelineSurfaces();
    list += updateSurfaces();
    list += rewardSurfaces();
    list += evaluationSurfaces();
    list += backupSurfaces();
    return list;
}

} // namespace lorvane
