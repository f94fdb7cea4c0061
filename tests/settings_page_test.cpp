/*
 * Drives the real settings page inside a shell with simulated clicks and keys, then checks the
 * stored settings, the category table and the text on the page. SettingsFixture builds store,
 * shell and page for a test and records what the shell reports through its callbacks. A dialog
 * answer has to be queued before the click that opens the dialog, because it runs while that click
 * is still being handled. Stored values can be read right after an action, whereas the page may
 * catch up later and is then polled with QTRY_COMPARE. The dialog hooks and the language are
 * shared by the whole run, so cleanup() resets them between tests.
 */
#include "data/values/number_text.h"
#include "app/app_shell.h"
#include "app/app_text.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "support/page_loads.h"
#include "support/people_fixture.h"
#include "screens/settings/config_list_page.h"
#include "screens/settings/settings_dialogs.h"
#include "screens/settings/settings_page.h"
#include "screens/settings/settings_widgets.h"
#include "screens/updates/update_dialogs.h"
#include "screens/widgets/toggle_switch.h"
#include "support/test_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// A shell whose settings destination is the real page; the other destinations are plain frames.
struct SettingsFixture {
    // Members are destroyed in reverse order. The store stands first and the shell last, so the
    // shell is gone before the database and the lists it refers to.
    TestStore store;
    QList<ThemeMode> appliedThemes;
    QStringList appliedLanguages;
    std::unique_ptr<AppShell> shell;

    SettingsFixture()
    {
        QList<Destination> destinations;
        // Each destination carries a function that builds its page. It may run after the loop has
        // ended, so it captures index by value.
        for (int index = 0; index < AppShell::destinationCount; ++index) {
            destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"), [index](AppShell& shell) -> Page* {
                                     if (index == AppShell::settingsIndex)
                                         return new SettingsPage(shell);
                                     return new Page(QStringLiteral("Seite %1").arg(index), QString());
                                 }});
        }
        AppShell::Callbacks callbacks;
        // The callbacks keep the address of this fixture, so it must stay where it was built and
        // must not be moved.
        callbacks.onThemeModeChanged = [this](ThemeMode mode) { appliedThemes.append(mode); };
        // Unlike the theme, which is only recorded, the language is really switched. That lets a
        // test see the page translated, but the change outlives the fixture and is undone in
        // cleanup().
        callbacks.onLanguageChanged = [this](const QString& code) {
            appliedLanguages.append(code);
            AppLanguage::instance().setCode(code);
        };
        shell = std::make_unique<AppShell>(store.store(), callbacks, destinations);
        shell->resize(1100, 800);
        shell->show();
        shell->showDestination(AppShell::settingsIndex);
        // Tests look up rows and click them directly after construction, so the page has to be
        // ready by then.
        QVERIFY(settled(*shell));
    }

    AppDatabase& db() { return store.store(); }
    // Gives the settings page even while another page lies on top of it, which the tests of the
    // configuration pages depend on.
    Page* page() const { return shell->destinationPage(AppShell::settingsIndex); }
    // findChild() returns null for an unknown name and the callers use the result directly, so the
    // name must match the row's object name exactly.
    SettingsRow* row(const QString& name) const { return page()->findChild<SettingsRow*>(name); }
    ToggleSwitch* toggle(const QString& rowName) const { return row(rowName)->toggleSwitch(); }
    // The category rows share one object name, and their place in this list is used as the
    // category's position. That holds as long as the page creates them in stored order.
    QList<SettingsRow*> categoryRows() const { return page()->findChildren<SettingsRow*>(QStringLiteral("CategoryRow")); }
    QStringList categoryTitles() const
    {
        QStringList titles;
        for (const SettingsRow* row : categoryRows())
            titles.append(row->germanTitle());
        return titles;
    }
    // Opens the edit dialog of the category at this storage position.
    void editCategory(int position)
    {
        // The list starts collapsed, so it is opened first. Positions count from 0 and must be
        // below the number of categories. The second click returns only after the dialog is
        // finished, so queue its answers before calling this.
        row(QStringLiteral("CategoriesRow"))->click();
        categoryRows().at(position)->findChild<QAbstractButton*>(QStringLiteral("CategoryEdit"))->click();
    }
    // The marker keeps a key that was never written apart from one stored as empty text.
    QString settingText(const QString& key) { return db().setting(key).value_or(QStringLiteral("<none>")); }
};

// Returns the whole row so that a test can compare all columns at once. An id that is not in the
// table gives an empty Row.
Row categoryRow(AppDatabase& store, const QString& id)
{
    for (const Row& row : store.table(QStringLiteral("rating_categories"))) {
        if (row.value(u"id").toString() == id)
            return row;
    }
    return {};
}

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    // A dialog that waits for input would hold up the click that opened it, and with it the whole
    // run, so dialogs without a queued answer are to be closed.
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        // This has to come before clear(), which drops the queue and with it the sign that an
        // expected dialog never opened.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        // The language belongs to a single shared object. Without this, the Italian case would
        // leave later tests comparing German texts with Italian ones.
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    void freshJournalShowsTheDefaults()
    {
        SettingsFixture f;
        QCOMPARE(f.toggle(QStringLiteral("InsidersRow"))->isChecked(), false);
        QCOMPARE(f.toggle(QStringLiteral("NegativeEventsRow"))->isChecked(), false);
        QCOMPARE(f.toggle(QStringLiteral("AutomaticBackupsRow"))->isChecked(), false);
        // The only switch here that starts on. Its key stores the opposite meaning, so a journal
        // without that key has the hints enabled.
        QCOMPARE(f.toggle(QStringLiteral("UpdateHintsRow"))->isChecked(), true);
        QCOMPARE(f.toggle(QStringLiteral("DemoModeRow"))->isChecked(), false);
        QCOMPARE(f.row(QStringLiteral("DemoModeRow"))->germanSubtitle(),
                 QStringLiteral("Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."));
        QCOMPARE(f.row(QStringLiteral("LanguageRow"))->germanSubtitle(), QStringLiteral("Deutsch – Italiano ist optional verfügbar"));

        // The categories are collapsed at first and list every seeded category with its scale and weight.
        QVERIFY(f.page()->findChild<QWidget*>(QStringLiteral("CategoryList"))->isHidden());
        // The click expands the list. isVisible() further down also needs visible parents, which
        // is given because the fixture shows the shell.
        f.row(QStringLiteral("CategoriesRow"))->click();
        const QList<SettingsRow*> rows = f.categoryRows();
        // The expected number comes from the database, so this check does not depend on how many
        // categories are seeded.
        QCOMPARE(rows.size(), categoryIds(f.db()).size());
        QVERIFY(rows.first()->isVisible());
        QCOMPARE(rows.first()->germanSubtitle(), QStringLiteral("Skala 0.0–10.0"));
        QStringList trailing;
        for (const AppText* text : rows.first()->findChildren<AppText*>())
            trailing.append(text->germanText());
        QVERIFY2(trailing.contains(QStringLiteral("Gewicht 1.0")), qPrintable(trailing.join(u'|')));
        QCOMPARE(rows.first()->findChild<QAbstractButton*>(QStringLiteral("CategoryEdit"))->toolTip(),
                 QStringLiteral("Kategorie bearbeiten"));
    }

    // firstValue is the text expected after the first click. It is "true" in all four rows,
    // although the first three switches go from off to on and the last from on to off.
    void switchesStoreTheirKeys_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("firstValue");
        QTest::newRow("insiders") << "InsidersRow" << "personal_insiders_enabled" << "true";
        QTest::newRow("negative events") << "NegativeEventsRow" << "negative_events_enabled" << "true";
        QTest::newRow("automatic backups") << "AutomaticBackupsRow" << "automatic_backups" << "true";
        // Switching the start-up hints off stores "true" under the inverted key.
        QTest::newRow("update hints") << "UpdateHintsRow" << "update_popups_disabled" << "true";
    }

    void switchesStoreTheirKeys()
    {
        QFETCH(QString, rowName);
        QFETCH(QString, key);
        QFETCH(QString, firstValue);
        SettingsFixture f;
        ToggleSwitch* toggle = f.toggle(rowName);
        // The start state differs between the rows, so it is read here and both directions are
        // checked relative to it.
        const bool before = toggle->isChecked();

        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(f.settingText(key), firstValue);
        // The setting is stored by the time the click returns, while the switch itself is given
        // time to follow.
        QTRY_COMPARE(toggle->isChecked(), !before);

        // A click anywhere on the row flips the switch as well.
        f.row(rowName)->click();
        QCOMPARE(f.settingText(key), firstValue == QStringLiteral("true") ? QStringLiteral("false") : QStringLiteral("true"));
        QTRY_COMPARE(toggle->isChecked(), before);
    }

    // Only the exact text "true" turns the hints off. The comparison is case-sensitive, so "TRUE"
    // leaves them on.
    void updateHintsReadTheInvertedKey_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << "true" << false;
        QTest::newRow("false") << "false" << true;
        QTest::newRow("anything else") << "TRUE" << true;
    }

    void updateHintsReadTheInvertedKey()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        SettingsFixture f;
        // Writes past the user interface, so the page has to notice the change in the database by
        // itself.
        f.db().setSetting(QStringLiteral("update_popups_disabled"), stored);
        QTRY_COMPARE(f.toggle(QStringLiteral("UpdateHintsRow"))->isChecked(), on);
    }

    // An empty choice stands for closing the dialog without picking. The stored value then remains
    // the "light" that the test sets at the start.
    void themeDialog_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("stored");
        QTest::newRow("light") << "light" << "light";
        QTest::newRow("system") << "system" << "system";
        QTest::newRow("dark") << "dark" << "dark";
        QTest::newRow("dismissed") << "" << "light";
    }

    void themeDialog()
    {
        QFETCH(QString, choice);
        QFETCH(QString, stored);
        SettingsFixture f;
        // Replaces the seeded "dark", so that picking dark is a real change. The "light" row picks
        // the value already stored and still expects one report to the shell.
        f.db().setSetting(QStringLiteral("theme_mode"), QStringLiteral("light"));
        QStringList offered;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Darstellung"));
            // The button texts are collected before anything is pressed, because a choice ends the
            // dialog.
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                offered.append(button->text());
            if (choice.isEmpty())
                dialog.reject();
            else
                dialog.findChild<QPushButton*>(QStringLiteral("choice_") + choice)->click();
        });
        f.row(QStringLiteral("ThemeRow"))->click();
        // The lambda has already run within the click above, so the list is complete here. The
        // order of the buttons is checked too.
        QCOMPARE(offered, (QStringList{QStringLiteral("Dark"), QStringLiteral("Light"), QStringLiteral("System")}));
        QCOMPARE(f.settingText(QStringLiteral("theme_mode")), stored);
        if (choice.isEmpty())
            QVERIFY(f.appliedThemes.isEmpty());
        else
            QCOMPARE(f.appliedThemes, QList<ThemeMode>{themeModeFromSetting(choice)});
    }

    // Choosing Deutsch and dismissing the dialog leave the same line on the page. They differ in
    // the database: the first stores "de" and reports it, the second leaves the key unwritten.
    void languageDialog_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("line");
        QTest::newRow("Italiano") << "it" << "Italiano – Oberfläche sofort übersetzen";
        QTest::newRow("Deutsch") << "de" << "Deutsch – Italiano ist optional verfügbar";
        QTest::newRow("dismissed") << "" << "Deutsch – Italiano ist optional verfügbar";
    }

    void languageDialog()
    {
        QFETCH(QString, choice);
        QFETCH(QString, line);
        SettingsFixture f;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Sprache auswählen"));
            if (choice.isEmpty())
                dialog.reject();
            else
                dialog.findChild<QPushButton*>(QStringLiteral("choice_") + choice)->click();
        });
        f.row(QStringLiteral("LanguageRow"))->click();
        // At once: no reload of the page has run yet.
        QCOMPARE(f.row(QStringLiteral("LanguageRow"))->germanSubtitle(), line);
        if (choice.isEmpty()) {
            QCOMPARE(f.settingText(QStringLiteral("app_language")), QStringLiteral("<none>"));
            QVERIFY(f.appliedLanguages.isEmpty());
        } else {
            QCOMPARE(f.settingText(QStringLiteral("app_language")), choice);
            QCOMPARE(f.appliedLanguages, QStringList{choice});
        }
        // Reads the text on screen, since the germanSubtitle() checked above stays German in
        // either language. This is the step that shows the translation reached the page.
        if (choice == QStringLiteral("it"))
            QTRY_COMPARE(f.page()->findChild<QLabel*>(QStringLiteral("PageTitle"))->text(), QStringLiteral("Impostazioni"));
    }

    // A null QString means the dialog is dismissed, while three spaces are really typed. An empty
    // stored value means that no category may be added.
    void addCategory_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << "  Humor " << "Humor";
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("dismissed") << QString() << "";
    }

    void addCategory()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        SettingsFixture f;
        const QStringList before = categoryIds(f.db());
        QString heading;
        bool fieldFocused = false;
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            heading = dialog.windowTitle();
            if (typed.isNull()) {
                dialog.reject();
                return;
            }
            auto* field = dialog.findChild<QLineEdit*>();
            // For a window, focusWidget() names the child that has or would get the focus, so the
            // check also works when the dialog is not the active window. It has to be made before
            // any typing.
            fieldFocused = dialog.focusWidget() == field;
            field->insert(typed);
            // Return alone must confirm the dialog; no button is pressed.
            QTest::keyClick(field, Qt::Key_Return);
        });
        f.row(QStringLiteral("CategoriesRow"))->click();
        f.row(QStringLiteral("AddCategoryRow"))->click();
        QCOMPARE(heading, QStringLiteral("Neue Bewertungskategorie"));
        QCOMPARE(fieldFocused, !typed.isNull());

        const Rows rows = f.db().table(QStringLiteral("rating_categories"));
        if (stored.isEmpty()) {
            QCOMPARE(rows.size(), before.size());
            return;
        }
        QCOMPARE(rows.size(), before.size() + 1);
        // The new category is expected at the end of the table. Positions start at 0, so its
        // position equals the old count: with seven categories present it gets 7.
        const Row& added = rows.last();
        QCOMPARE(added.value(u"name").toString(), stored);
        QCOMPARE(added.value(u"position").toInt(), before.size());
        QCOMPARE(added.value(u"weight").toDouble(), 1.0);
        QCOMPARE(added.value(u"active").toInt(), 1);
        // The row on the page appears only once the page has rebuilt its list, so the count is
        // polled before the last title is read.
        QTRY_COMPARE(f.categoryTitles().size(), before.size() + 1);
        QCOMPARE(f.categoryTitles().last(), stored);
    }

    void editCategorySaves()
    {
        SettingsFixture f;
        // The same index serves for the id here and for the row clicked later, which requires the
        // page and categoryIds() to use the same order.
        const QString id = categoryIds(f.db()).at(1);
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("CategoryName"));
            name->setText(QStringLiteral("  Humor  "));
            // The slider works in whole tenths, so 25 is saved as the weight 2.5.
            dialog.findChild<QSlider*>(QStringLiteral("CategoryWeight"))->setValue(25);
            QTest::mouseClick(dialog.findChild<ToggleSwitch*>(QStringLiteral("CategoryActive")), Qt::LeftButton);
            dialog.confirmButton()->click();
        });
        f.editCategory(1);
        const Row row = categoryRow(f.db(), id);
        QCOMPARE(row.value(u"name").toString(), QStringLiteral("Humor"));
        QCOMPARE(row.value(u"weight").toDouble(), 2.5);
        QCOMPARE(row.value(u"active").toInt(), 0);
        // value(1) gives an empty string when the list is too short, so polling goes on during a
        // rebuild where at(1) would abort.
        QTRY_COMPARE(f.categoryTitles().value(1), QStringLiteral("Humor"));
    }

    void editCategoryWithoutNameChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
    }

    void editCategoryWithoutNameChangesNothing()
    {
        QFETCH(QString, name);
        SettingsFixture f;
        const QString id = categoryIds(f.db()).at(0);
        const Row before = categoryRow(f.db(), id);
        // Comparing rows shows that the values are the same; the unchanged revision also shows
        // that nothing was written.
        const int revision = f.db().revision();
        DialogHooks::instance().answerNext([&name](AppDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("CategoryName"))->setText(name);
            // Weight and active state are changed to valid values as well. They must be dropped
            // together with the missing name, not saved on their own.
            dialog.findChild<QSlider*>(QStringLiteral("CategoryWeight"))->setValue(40);
            QTest::mouseClick(dialog.findChild<ToggleSwitch*>(QStringLiteral("CategoryActive")), Qt::LeftButton);
            dialog.confirmButton()->click();
        });
        f.editCategory(0);
        QCOMPARE(categoryRow(f.db(), id), before);
        QCOMPARE(f.db().revision(), revision);
    }

    // A key of 0 means the slider is not touched. One arrow step is a tenth, so 1.0 becomes 1.1,
    // while Left at 0.1 and Right at 5.0 change nothing because the slider stops at its ends.
    void weightSlider_data()
    {
        QTest::addColumn<double>("storedWeight");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("saved");
        QTest::newRow("start value") << 2.5 << 0 << "Gewichtung: 2.5" << 2.5;
        QTest::newRow("lower bound") << 0.3 << int(Qt::Key_Home) << "Gewichtung: 0.1" << 0.1;
        QTest::newRow("below the lower bound") << 0.1 << int(Qt::Key_Left) << "Gewichtung: 0.1" << 0.1;
        QTest::newRow("upper bound") << 4.0 << int(Qt::Key_End) << "Gewichtung: 5.0" << 5.0;
        QTest::newRow("above the upper bound") << 5.0 << int(Qt::Key_Right) << "Gewichtung: 5.0" << 5.0;
        QTest::newRow("one step") << 1.0 << int(Qt::Key_Right) << "Gewichtung: 1.1" << 1.1;
        // A weight outside the slider's range stays as stored until the slider moves.
        QTest::newRow("stored outside the range") << 7.3 << 0 << "Gewichtung: 7.3" << 7.3;
    }

    void weightSlider()
    {
        QFETCH(double, storedWeight);
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(double, saved);
        SettingsFixture f;
        const QString id = categoryIds(f.db()).at(0);
        // The weight is set directly in the database, so the page is reloaded and waited for
        // before its edit button is used. Otherwise the dialog could open with the old weight.
        setCategory(f.db(), id, storedWeight, true);
        f.page()->reload();
        QVERIFY(loaded(*f.page()));
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* slider = dialog.findChild<QSlider*>(QStringLiteral("CategoryWeight"));
            QCOMPARE(slider->minimum(), weightSliderMinimum);
            QCOMPARE(slider->maximum(), weightSliderMaximum);
            if (key != 0) {
                slider->setFocus();
                QTest::keyClick(slider, Qt::Key(key));
            }
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("CategoryWeightLabel"))->text(), label);
            // Confirms even if the slider never moved. A QSlider limits its value to its range, so
            // saving its position would turn a stored 7.3 into 5.0; the dialog has to keep the
            // original number.
            dialog.confirmButton()->click();
        });
        f.editCategory(0);
        // QCOMPARE allows a tiny relative difference between doubles, so a weight computed from
        // tenths need not match bit for bit.
        QCOMPARE(categoryRow(f.db(), id).value(u"weight").toDouble(), saved);
    }

    // The two formats part ways at 0.26: the plain one keeps both decimals, the other rounds to
    // 0.3. Whole numbers keep a ".0" in both.
    void numbersOfTheCategoryRows_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("zero") << 0.0 << "0.0" << "0.0";
        QTest::newRow("ten") << 10.0 << "10.0" << "10.0";
        QTest::newRow("half") << 7.5 << "7.5" << "7.5";
        QTest::newRow("two decimals") << 0.26 << "0.26" << "0.3";
        QTest::newRow("negative") << -2.0 << "-2.0" << "-2.0";
    }

    void numbersOfTheCategoryRows()
    {
        QFETCH(double, value);
        QFETCH(QString, plain);
        QFETCH(QString, decimal);
        QCOMPARE(plainNumber(value), plain);
        QCOMPARE(oneDecimalText(value), decimal);
    }

    void deleteCategory_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void deleteCategory()
    {
        QFETCH(bool, confirmed);
        SettingsFixture f;
        const QStringList categories = categoryIds(f.db());
        const QString person = addPerson(f.db(), QStringLiteral("Mara"));
        // The two categories have the seeded weight 1.0, so the score is the simple mean (8 + 4) /
        // 2 = 6.0.
        f.db().saveRating(person, categories.at(0), 8);
        f.db().saveRating(person, categories.at(1), 4);
        QCOMPARE(f.db().personById(person)->score, 6.0);

        QString question;
        // Answers are used in the order they are queued. This one serves the edit dialog, whose
        // delete button opens the question that the next answer handles.
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("CategoryDelete"))->click();
        });
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            question = dialog.windowTitle();
            if (confirmed)
                dialog.confirmButton()->click();
            else
                dialog.reject();
        });
        f.editCategory(1);
        QCOMPARE(question, QStringLiteral("Kategorie löschen?"));

        // Counts this person's ratings directly in the table, to see whether the rating went away
        // with its category or stayed after a cancel.
        const qint64 ratings = scalarSql(f.db(), QStringLiteral("SELECT COUNT(*) FROM ratings WHERE person_id = ?"), {person}).toLongLong();
        if (confirmed) {
            QCOMPARE(categoryIds(f.db()).size(), categories.size() - 1);
            QVERIFY(!categoryIds(f.db()).contains(categories.at(1)));
            QCOMPARE(ratings, 1);
            // Only the rating of 8 is left, so the score must have been worked out again without
            // the 4.
            QCOMPARE(f.db().personById(person)->score, 8.0);
            QTRY_COMPARE(f.categoryTitles().size(), categories.size() - 1);
        } else {
            QCOMPARE(categoryIds(f.db()), categories);
            QCOMPARE(ratings, 2);
            QCOMPARE(f.db().personById(person)->score, 6.0);
        }
    }

    void demoModeSwitch()
    {
        SettingsFixture f;
        QTest::mouseClick(f.toggle(QStringLiteral("DemoModeRow")), Qt::LeftButton);
        // The shell and the database each report the mode, and both must have changed by the time
        // the click returns. Only the text of the row may follow later.
        QVERIFY(f.shell->demoMode());
        QVERIFY(f.db().demoMode());
        QTRY_COMPARE(f.row(QStringLiteral("DemoModeRow"))->germanSubtitle(),
                     QStringLiteral("Aktiv: ausschließlich erfundene Daten werden angezeigt."));
        QVERIFY(f.toggle(QStringLiteral("DemoModeRow"))->isChecked());

        // The way back uses the row instead of the switch, so both ways of operating it are
        // covered.
        f.row(QStringLiteral("DemoModeRow"))->click();
        QVERIFY(!f.shell->demoMode());
        QVERIFY(!f.db().demoMode());
        QTRY_COMPARE(f.row(QStringLiteral("DemoModeRow"))->germanSubtitle(),
                     QStringLiteral("Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."));
    }

    void pinRows()
    {
        SettingsFixture f;
        // A fresh journal has no PIN, so this click gives only a notice and needs no queued
        // answer.
        f.row(QStringLiteral("DisablePinRow"))->click();
        QCOMPARE(NoticeOverlay::of(f.page())->text(), QStringLiteral("Keine PIN-Sperre eingerichtet."));

        QString opened;
        // The dialog is told apart by its object name and then rejected, so no PIN is set up.
        DialogHooks::instance().answerNext([&opened](AppDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        f.row(QStringLiteral("ConfigurePinRow"))->click();
        QCOMPARE(opened, QStringLiteral("PinConfigure"));
    }

    // An empty table name marks the page for custom fields, which is a class of its own and not a
    // ConfigListPage.
    void rowsOpenTheConfigurationPages_data()
    {
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("title");
        QTest::newRow("tags") << "TagsRow" << "tags" << "Tags";
        QTest::newRow("statuses") << "StatusesRow" << "statuses" << "Statuswerte";
        QTest::newRow("event types") << "EventTypesRow" << "event_types" << "Ereignistypen";
        QTest::newRow("custom fields") << "CustomFieldsRow" << "" << "Eigene Personenfelder";
    }

    void rowsOpenTheConfigurationPages()
    {
        QFETCH(QString, rowName);
        QFETCH(QString, table);
        QFETCH(QString, title);
        SettingsFixture f;
        f.row(rowName)->click();
        QCOMPARE(f.shell->topPageCount(), 1);
        Page* opened = f.shell->currentPage();
        QCOMPARE(opened->title(), title);
        if (table.isEmpty()) {
            QVERIFY(qobject_cast<CustomFieldsPage*>(opened));
        } else {
            auto* list = qobject_cast<ConfigListPage*>(opened);
            QVERIFY(list);
            QCOMPARE(list->tableName(), table);
        }

        // Closing it shows the settings again, rebuilt when the list changed meanwhile.
        const int reloads = f.page()->reloadCount();
        // The insert goes to statuses whichever page is open, so the settings page has to become
        // stale through a change in any of these cases. It is covered at this moment.
        f.db().insertCategory(QStringLiteral("statuses"), QStringLiteral("Neu"));
        QTRY_VERIFY(f.page()->isStale());
        f.shell->closePage(opened);
        QCOMPARE(f.shell->currentPage(), f.page());
        // Exactly one more reload is allowed: the change only marks the covered page as stale, and
        // closing the page on top rebuilds it once.
        QCOMPARE(f.page()->reloadCount(), reloads + 1);
    }

    // The update row says once that it checks, then what the check found.
    void updateRowChecksWithOneNotice()
    {
        // An empty configuration gives the check nothing to contact, so the result is the same on
        // any machine. It must be in place before the click.
        UpdateDialogSettings::instance().config = [] { return UpdaterConfig(); };
        SettingsFixture f;
        // The overlay's text() holds only the latest notice. The spy is created before the click
        // so that the first notice is recorded as well.
        QSignalSpy notices(NoticeOverlay::of(f.page()), &NoticeOverlay::shown);
        f.row(QStringLiteral("UpdateCheckRow"))->click();
        QTRY_COMPARE(NoticeOverlay::of(f.page())->text(), QStringLiteral("Für diese Version sind keine Updates eingerichtet."));
        QStringList shown;
        // The first argument of the signal is the text of the notice.
        for (const QList<QVariant>& notice : std::as_const(notices))
            shown.append(notice.value(0).toString());
        // Comparing the whole list also catches a notice that is shown twice or in the wrong
        // order.
        QCOMPARE(shown, (QStringList{QStringLiteral("Prüfe auf Updates …"), QStringLiteral("Für diese Version sind keine Updates eingerichtet.")}));
    }

    void privacyRowIsInformationOnly()
    {
        SettingsFixture f;
        SettingsRow* row = f.row(QStringLiteral("PrivacyRow"));
        // Without a focus policy the row cannot be reached with the Tab key, so the keyboard does
        // not offer it as something to activate.
        QCOMPARE(row->focusPolicy(), Qt::NoFocus);
        // Taken before the click, so an equal number afterwards means the click wrote nothing.
        const int revision = f.db().revision();
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(f.shell->topPageCount(), 0);
        QCOMPARE(f.db().revision(), revision);
    }
};

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
