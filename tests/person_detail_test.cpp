/*
 * Drives the person detail page inside a real shell and store, through the widgets a user would
 * touch. A typical test adds a person, opens the page, clicks or types, then compares what the
 * page shows with what the database holds. Dialogs and the picture chooser are answered by
 * process-wide hooks, so an answer has to be queued before the click that needs it. Changes made
 * behind the page's back go through settle() before the page is read again. Rating tests also
 * count rewards, since each saved rating records one and so reveals surplus or missing saves.
 */
#include "app/wheel_guard.h"
#include "support/people_ui_fixture.h"
#include "screens/people/custom_field_editor.h"
#include "screens/widgets/page_tab_bar.h"
#include "screens/people/people_list_model.h"
#include "screens/people/person_detail_page.h"
#include "screens/people/person_overview_tab.h"
#include "screens/people/person_ratings_tab.h"
#include "screens/people/picture_file_dialog.h"
#include "screens/widgets/toggle_switch.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Opens the page on the person as stored at this moment. The person must already exist, because
// the lookup is dereferenced directly, and features, fields or ratings the page should start with
// have to be written before this call.
PersonDetailPage* openDetail(ShellFixture& f, const QString& personId)
{
    auto* page = new PersonDetailPage(*f.shell, *f.store->personById(personId));
    f.shell->openPage(page);
    return page;
}

// Counts over the whole history of the store, not since some point, so a test compares with zero
// or with a count it took earlier.
int actionCount(AppDatabase& store, const QString& action)
{
    return static_cast<int>(rewardActions(store).count(action));
}

// Builds the id from the position, so position 2 gives field-2 and a position may be used once per
// store. The type is passed through unchecked, which lets a test create a field of a type the page
// does not know.
QString addField(AppDatabase& store, const QString& name, const QString& type, int position)
{
    const QString id = QStringLiteral("field-%1").arg(position);
    execSql(store, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES (?, 'person', ?, ?, ?)"),
            {id, name, type, position});
    return id;
}

// Searches the page afresh on each call, so a check after a reload sees the editor the page shows
// now. It returns null for an unknown field, and the callers use the result without testing it.
CustomFieldEditor* editorOf(PersonDetailPage* page, const QString& fieldId)
{
    for (CustomFieldEditor* editor : page->overview()->customFieldEditors()) {
        if (editor->field().id == fieldId)
            return editor;
    }
    return nullptr;
}

} // namespace

class PersonDetailTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the first test. The guard has to be in place by the time the wheel test
        // sends its event, as a plain QSlider would take the wheel and change its value.
        DialogHooks::instance().setCloseUnanswered(true);
        WheelGuard::install();
    }

    void cleanup()
    {
        // Qt runs this after every test. An answer still queued means the expected dialog never
        // opened, and as the hooks are singletons it could otherwise answer a dialog in a later
        // test. The check has to come before clear().
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        PictureFileHooks::instance().clear();
    }

    void tabsFollowTheTwoSwitches_data()
    {
        QTest::addColumn<bool>("insiders");
        QTest::addColumn<bool>("negativeEvents");
        QTest::addColumn<QStringList>("tabs");

        const QStringList base = {"Übersicht", "Bewertungen", "Timeline"};
        QTest::newRow("both off") << false << false << base;
        QTest::newRow("insiders") << true << false << base + QStringList{"Persönliche Insider"};
        QTest::newRow("negative events") << false << true << base + QStringList{"Negative Ereignisse"};
        // With both on, the order is fixed as well: insiders at index 3, negative events at index
        // 4.
        QTest::newRow("both on") << true << true << base + QStringList{"Persönliche Insider", "Negative Ereignisse"};
    }

    void tabsFollowTheTwoSwitches()
    {
        QFETCH(bool, insiders);
        QFETCH(bool, negativeEvents);
        QFETCH(QStringList, tabs);
        ShellFixture f;
        setFeature(f.store.store(), "personal_insiders_enabled", insiders);
        setFeature(f.store.store(), "negative_events_enabled", negativeEvents);
        PersonDetailPage* page = openDetail(f, addPerson(f.store.store(), QStringLiteral("Hanna")));
        QCOMPARE(page->tabTitles(), tabs);
        QCOMPARE(page->tabBar()->count(), tabs.size());
        // Visits the tabs in order and so ends on the last one, which the check after switching
        // off depends on.
        for (int index = 0; index < tabs.size(); ++index) {
            page->showTab(index);
            QVERIFY(page->tab(index)->isVisible());
        }

        // Switching both back off while the page is open leaves the three fixed tabs.
        setFeature(f.store.store(), "personal_insiders_enabled", false);
        setFeature(f.store.store(), "negative_events_enabled", false);
        f.settle();
        QCOMPARE(page->tabTitles(), (QStringList{"Übersicht", "Bewertungen", "Timeline"}));
        // The selection must fall back to the last tab that remains. With both features on the
        // loop ended at index 4, which is gone now, so index 2 is selected; with both off it
        // already stood at 2.
        QCOMPARE(page->tabBar()->currentIndex(), 2);
    }

    void sliderStepsStoreOneRatingEach()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Ines"));
        PersonDetailPage* page = openDetail(f, id);
        page->showTab(1);
        // The first slider, valueText(0) and the first entry of ratingsFor() are all taken to mean
        // the same category, here and in the tests below.
        QSlider* slider = page->ratings()->sliders().first();
        QCOMPARE(slider->maximum(), 10);
        QCOMPARE(slider->value(), 0);
        QCOMPARE(page->ratings()->valueText(0), QStringLiteral("0"));
        // Building the tab and setting the sliders to their start values must not save anything.
        QCOMPARE(actionCount(f.store.store(), QStringLiteral("rating_saved")), 0);

        // Dragged across five steps: five ratings, and the reloads between them leave the held
        // slider where the hand is.
        slider->setSliderDown(true);
        // settle() inside the loop lets the page reload after each step. Without it the five steps
        // would run with no reload in between, and the held slider would not be put to the test.
        for (int step = 0; step < 5; ++step) {
            slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            f.settle();
        }
        slider->setSliderDown(false);
        QCOMPARE(slider->value(), 5);
        QCOMPARE(actionCount(f.store.store(), QStringLiteral("rating_saved")), 5);
        QCOMPARE(f.store->ratingsFor(id).first().value, std::optional<double>(5));
        // Five saves, one row: a new value for the same person and category replaces the old one,
        // while each save still earns its reward.
        QCOMPARE(scalarSql(f.store.store(), QStringLiteral("SELECT count(*) FROM ratings")).toInt(), 1);

        // The same path with the slider released: one key press goes from 5 to 4 and makes the
        // sixth saved rating.
        QTest::keyClick(slider, Qt::Key_Left);
        f.settle();
        QCOMPARE(f.store->ratingsFor(id).first().value, std::optional<double>(4));
        QCOMPARE(page->ratings()->valueText(0), QStringLiteral("4"));
        QCOMPARE(actionCount(f.store.store(), QStringLiteral("rating_saved")), 6);
    }

    // Scrolling the ratings with the wheel over a slider moves the page, never a rating.
    void theWheelOverTheRatingsSavesNothing()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Ines"));
        PersonDetailPage* page = openDetail(f, id);
        page->showTab(1);
        QSlider* slider = page->ratings()->sliders().first();
        const QPoint centre = slider->rect().center();
        // One notch of an ordinary mouse wheel: 120 eighths of a degree, or 15 degrees, upwards.
        // It has no pixel delta, button or scroll phase.
        QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers at once and to this very object, so its accepted flag can be read
        // afterwards.
        QApplication::sendEvent(slider, &wheel);
        f.settle();
        QVERIFY(!wheel.isAccepted());  // left to the scroll area behind it
        QCOMPARE(slider->value(), 0);
        QCOMPARE(actionCount(f.store.store(), QStringLiteral("rating_saved")), 0);
        // An unrated category still has its entry in ratingsFor(), with an empty value, so first()
        // is valid here.
        QVERIFY(f.store->ratingsFor(id).first().value == std::nullopt);
    }

    // Each row gives a scale and a stored value, then what the slider must make of them. firstStep
    // is read only where the slider is enabled and below its top, so the other rows carry a filler
    // there.
    void slidersHoldOddScalesAndValues_data()
    {
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("stored");  // NaN: no rating
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("firstStep");  // the value one step up stores

        // NaN stands for no rating because no real value can be confused with it. It is not equal
        // even to itself, so the test has to ask with std::isnan.
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("above the scale") << 10.0 << 14.0 << 10 << 10 << "10" << true << 10.0;
        // Shown at the bottom end, the slider counts up from there: one step stores 1, not -2.
        QTest::newRow("below the scale") << 10.0 << -3.0 << 10 << 0 << "0" << true << 1.0;
        // 6.5 shows at position 7, and the next step stores 8 rather than 7.5, so stepping starts
        // from the position shown and not from the stored value.
        QTest::newRow("between steps") << 10.0 << 6.5 << 10 << 7 << "7" << true << 8.0;
        // A scale shorter than one whole step still gets a single step, and that step stores the
        // maximum of 0.5, not 1. The label has a decimal here, unlike on the larger scales.
        QTest::newRow("scale below 1") << 0.5 << none << 1 << 0 << "0.0" << true << 0.5;
        // Seven whole steps cover 7.5, so the top position 7 stands for the maximum, while the
        // label reads 8.
        QTest::newRow("scale of 7.5") << 7.5 << 7.5 << 7 << 7 << "8" << true << 7.5;
        // A scale with no room above zero keeps a range of one step but is disabled, even when a
        // rating of 3 is stored. The negative scale below behaves the same.
        QTest::newRow("scale ends at 0") << 0.0 << 3.0 << 1 << 0 << "0" << false << 0.0;
        QTest::newRow("negative scale") << -2.0 << none << 1 << 0 << "0" << false << 0.0;
    }

    void slidersHoldOddScalesAndValues()
    {
        QFETCH(double, maxValue);
        QFETCH(double, stored);
        QFETCH(int, steps);
        QFETCH(int, position);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(double, firstStep);
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Jule"));
        const QString category = categoryIds(f.store.store()).first();
        execSql(f.store.store(), QStringLiteral("UPDATE rating_categories SET max_value = ? WHERE id = ?"), {maxValue, category});
        if (!std::isnan(stored))
            f.store->saveRating(id, category, stored);
        // Taken after the stored rating is saved, because that save earns a reward of its own.
        const int before = actionCount(f.store.store(), QStringLiteral("rating_saved"));

        PersonDetailPage* page = openDetail(f, id);
        page->showTab(1);
        QSlider* slider = page->ratings()->sliders().first();
        QCOMPARE(slider->maximum(), steps);
        QCOMPARE(slider->value(), position);
        QCOMPARE(page->ratings()->valueText(0), label);
        QCOMPARE(slider->isEnabled(), enabled);
        // Showing a value the slider cannot hold must not write the adjusted one back: 6.5 may
        // appear at 7, but no rating is saved until the user moves the slider.
        QCOMPARE(actionCount(f.store.store(), QStringLiteral("rating_saved")), before);
        if (enabled && position < steps) {
            slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            // Read without settle(), so the step has to be stored before triggerAction returns.
            QCOMPARE(*f.store->ratingsFor(id).first().value, firstStep);
        }
    }

    void pictureComesFromTheChosenFile()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Kira"));
        PersonDetailPage* page = openDetail(f, id);
        QCOMPARE(page->overview()->avatar()->initial(), QStringLiteral("K"));
        QVERIFY(!page->overview()->avatar()->showsPicture());

        QTemporaryDir pictures;
        // A real image that can be decoded, since the avatar is later asked whether it shows a
        // picture.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString chosen = pictures.filePath(QStringLiteral("portrait.png"));
        QVERIFY(image.save(chosen));

        // Cancelled: nothing happens.
        PictureFileHooks::instance().answerNext(std::nullopt);
        clickButton(*page, QStringLiteral("ChoosePicture"));
        QCOMPARE(page->person().profileImage, std::nullopt);

        PictureFileHooks::instance().answerNext(chosen);
        clickButton(*page, QStringLiteral("ChoosePicture"));
        // The copy is named after the person and keeps the extension of the chosen file, so
        // portrait.png becomes media/<id>.png in the storage folder.
        const QString stored = f.store.storagePath(QStringLiteral("media/") + id + QStringLiteral(".png"));
        // The path is stored with the platform's own separators, so the expected one needs the
        // same conversion to match on Windows.
        QCOMPARE(page->person().profileImage, std::optional<QString>(QDir::toNativeSeparators(stored)));
        QVERIFY(QFile::exists(stored));
        QVERIFY(page->overview()->avatar()->showsPicture());

        // A file that cannot be copied leaves the picture as it was and says so.
        PictureFileHooks::instance().answerNext(pictures.filePath(QStringLiteral("gone.jpg")));
        clickButton(*page, QStringLiteral("ChoosePicture"));
        QCOMPARE(f.notice(), QStringLiteral("Das Profilbild konnte nicht übernommen werden. Das bisherige Bild bleibt erhalten."));
        // Checks the page's copy of the person and the database row separately, because a failed
        // copy could change one and leave the other.
        QCOMPARE(page->person().profileImage, std::optional<QString>(QDir::toNativeSeparators(stored)));
        QCOMPARE(f.store->personById(id)->profileImage, std::optional<QString>(QDir::toNativeSeparators(stored)));
        QVERIFY(page->overview()->avatar()->showsPicture());
        // cleanup() looks for leftovers among the dialog answers alone, so the picture answers are
        // checked here.
        QVERIFY(!PictureFileHooks::instance().hasPendingAnswers());
    }

    void avatarOfAMissingFileStaysEmpty()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Lore"), {{QStringLiteral("profile_image"), QStringLiteral("/nowhere/lore.jpg")}});
        PersonDetailPage* page = openDetail(f, id);
        QVERIFY(!page->overview()->avatar()->showsPicture());
        // Paints neither a picture nor an initial: the same empty circle whatever the name.
        PersonAvatarView other(page->overview()->avatar()->parentWidget());
        // Keeps the missing picture path and changes just the name. Were an initial painted, L and
        // X would give different images.
        Person stranger = *f.store->personById(id);
        stranger.name = QStringLiteral("Xaver");
        other.setPerson(stranger);
        const QImage empty = page->overview()->avatar()->grab().toImage();
        QCOMPARE(other.grab().toImage(), empty);
        // The counter-check: with the path removed the same widget must paint something else.
        // Without it, two views that never paint anything would pass the comparison above.
        stranger.profileImage.reset();
        other.setPerson(stranger);
        QVERIFY(other.grab().toImage() != empty);  // a person without a picture shows the initial
    }

    void favouriteTogglesAndThePeoplePageFollows()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Mia"));
        // Fetched before the detail page opens, so the list already exists when the favourite
        // changes and has to pick the change up.
        PeoplePage* people = f.people();
        PersonDetailPage* page = openDetail(f, id);
        QCOMPARE(page->favoriteButton()->toolTip(), QStringLiteral("Favorit"));
        page->favoriteButton()->click();
        QVERIFY(page->person().favorite);
        QVERIFY(f.store->personById(id)->favorite);
        // The accessible description carries the state as plain text, here on.
        QCOMPARE(page->favoriteButton()->accessibleDescription(), QStringLiteral("on"));
        // Two more clicks go off and on again, so the person must end up a favourite. A click that
        // could only switch on would pass this too.
        page->favoriteButton()->click();
        page->favoriteButton()->click();
        QVERIFY(f.store->personById(id)->favorite);

        f.settle();
        f.shell->closePage(page);
        QVERIFY(people->peopleModel()->person(0).favorite);
    }

    void overviewLinesAndProfileEdit()
    {
        ShellFixture f;
        const QList<Status> statuses = f.store->statuses();
        // The notes carry markup and outer blanks for two checks: the overview must show the tags
        // escaped as text, and saving the profile must trim the blanks but keep the tags.
        const QString id = addPerson(f.store.store(), QStringLiteral("Nora"), {{QStringLiteral("notes"), QStringLiteral("  <b>fett</b>\n  ")}});
        // Stored while negative events were on; the edit with them off must keep it.
        execSql(f.store.store(), QStringLiteral("UPDATE persons SET contact_ended = 1 WHERE id = ?"), {id});
        PersonDetailPage* page = openDetail(f, id);
        PersonOverviewTab* overview = page->overview();
        QCOMPARE(overview->statusLine(0)->value(), QStringLiteral("Noch nicht gesetzt"));
        QVERIFY(!overview->statusLine(0)->isRecorded());
        QCOMPARE(overview->statusLine(1)->value(), QStringLiteral("Noch nicht erfasst"));
        QVERIFY(!overview->statusLine(1)->isRecorded());
        QCOMPARE(overview->statusLine(2)->value(), QStringLiteral("Noch keine Gesamtbewertung"));
        QVERIFY(!overview->statusLine(2)->isRecorded());
        QVERIFY(overview->notesText().contains(QStringLiteral("&lt;b&gt;fett&lt;/b&gt;")));

        // Queued before the click that opens the dialog. The checks after the click run without
        // settle(), so the dialog must have been answered and the page updated by the time the
        // click returns.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Profil bearbeiten"));
            QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("ContactEndedField")));
            child<QLineEdit>(dialog, QStringLiteral("NameField"))->setText(QStringLiteral("Nora K."));
            child<QLineEdit>(dialog, QStringLiteral("LocationField"))->setText(QStringLiteral("Bonn"));
            // Index 1 is the first status, as the check against statuses.at(0) below shows, so the
            // entry at index 0 is not one of the stored statuses.
            child<QComboBox>(dialog, QStringLiteral("StatusField"))->setCurrentIndex(1);
            dialog.confirmButton()->click();
        });
        clickButton(*page, QStringLiteral("EditProfileButton"));
        QCOMPARE(page->title(), QStringLiteral("Nora K."));
        QCOMPARE(overview->statusLine(0)->value(), statuses.at(0).name);
        QVERIFY(overview->statusLine(0)->isRecorded());
        QCOMPARE(overview->statusLine(1)->value(), QStringLiteral("Bonn"));
        QVERIFY(overview->statusLine(1)->isRecorded());
        QCOMPARE(f.notice(), QStringLiteral("Profil gespeichert."));
        // The dialog had no field for this column, so saving must leave the stored 1 alone instead
        // of writing a default.
        QCOMPARE(scalarSql(f.store.store(), QStringLiteral("SELECT contact_ended FROM persons WHERE id = ?"), {id}).toInt(), 1);
        QCOMPARE(f.store->personById(id)->notes, std::optional<QString>(QStringLiteral("<b>fett</b>")));

        // This rating is saved past the page, so settle() has to run before the line is read. Nora
        // is the only person in the list, hence place 1.
        f.store->saveRating(id, categoryIds(f.store.store()).first(), 7);
        f.settle();
        QCOMPARE(overview->statusLine(2)->value(), QStringLiteral("Platz 1"));
        QVERIFY(overview->statusLine(2)->isRecorded());
    }

    void profileEditOfATrashedPersonKeepsTheCopy()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Olga"));
        PersonDetailPage* page = openDetail(f, id);
        AppDatabase& store = f.store.store();
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            // Trashes the person while the dialog is open, between reading the profile and saving
            // it, so the save has to fail on a page that was valid when it opened.
            store.softDeletePerson(id);
            child<QLineEdit>(dialog, QStringLiteral("NameField"))->setText(QStringLiteral("Olga P."));
            dialog.confirmButton()->click();
        });
        page->editProfile();
        QCOMPARE(f.notice(), QStringLiteral("Profil konnte nicht gespeichert werden: Dieses Profil wurde nicht gefunden oder ist gelöscht."));
        // The typed name Olga P. must not reach the page after the refused save, neither in its
        // title nor in its copy of the person.
        QCOMPARE(page->title(), QStringLiteral("Olga"));
        QCOMPARE(page->person().name, std::optional<QString>(QStringLiteral("Olga")));
    }

    void aStatusThatIsGoneReadsAsNotSet()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Pia"));
        // Has to come before the UPDATE, since a status id without a matching row is refused while
        // SQLite enforces foreign keys.
        execSql(f.store.store(), QStringLiteral("PRAGMA foreign_keys = OFF"));
        execSql(f.store.store(), QStringLiteral("UPDATE persons SET status_id = 'removed' WHERE id = ?"), {id});
        PersonDetailPage* page = openDetail(f, id);
        QCOMPARE(page->overview()->statusLine(0)->value(), QStringLiteral("Noch nicht gesetzt"));
        QVERIFY(!page->overview()->statusLine(0)->isRecorded());
    }

    void tagDialogStoresEveryTick()
    {
        ShellFixture f;
        const QString id = addPerson(f.store.store(), QStringLiteral("Rita"));
        PersonDetailPage* page = openDetail(f, id);
        QCOMPARE(page->overview()->tagNames(), QStringList());

        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // With no tags stored, the confirm button is the single button in the dialog, and
            // Return must press it.
            QCOMPARE(dialog.findChildren<QAbstractButton*>().size(), 1);
            QCOMPARE(dialog.confirmButton()->text(), QStringLiteral("Fertig"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        clickButton(*page, QStringLiteral("EditTags"));

        // The tags are added after the first dialog was closed, so the second one has to read them
        // when it opens.
        execSql(f.store.store(), QStringLiteral("INSERT INTO tags (id, name) VALUES ('t1', 'Zebra'), ('t2', 'Apfel')"));
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            // Each click stores straight away, so the count is 2 while the dialog is still open.
            // The second click on t1 takes that tag off again, which leaves Apfel.
            child<QAbstractButton>(dialog, QStringLiteral("tag_t1"))->click();
            child<QAbstractButton>(dialog, QStringLiteral("tag_t2"))->click();
            QCOMPARE(f.store->tagsForPerson(id).size(), 2);
            child<QAbstractButton>(dialog, QStringLiteral("tag_t1"))->click();
            QCOMPARE(f.store->tagsForPerson(id).size(), 1);
            dialog.reject();  // closing another way keeps what was stored
        });
        clickButton(*page, QStringLiteral("EditTags"));
        f.settle();
        QCOMPARE(page->overview()->tagNames(), QStringList{"Apfel"});
    }

    void customFieldEditorsByType()
    {
        ShellFixture f;
        AppDatabase& store = f.store.store();
        const QString id = addPerson(store, QStringLiteral("Sara"));
        // The type text decides the editor: Ja/Nein gives a switch row and no text field, while a
        // type the page does not know falls back to a text field.
        const QString yesNo = addField(store, QStringLiteral("Geimpft"), QStringLiteral("Ja/Nein"), 1);
        const QString number = addField(store, QStringLiteral("Treffen"), QStringLiteral("Zahl"), 2);
        const QString date = addField(store, QStringLiteral("Datum"), QStringLiteral("Datum"), 3);
        const QString other = addField(store, QStringLiteral("Farbe"), QStringLiteral("Unbekannt"), 4);
        store.saveCustomValue(number, id, QStringLiteral("4"));
        store.saveCustomValue(date, id, QStringLiteral("kaputt"));
        PersonDetailPage* page = openDetail(f, id);
        QCOMPARE(page->overview()->customFieldEditors().size(), 4);

        CustomFieldEditor* yes = editorOf(page, yesNo);
        QVERIFY(yes->switchRow() && !yes->textField());
        QVERIFY(!yes->switchRow()->isChecked());
        // A switch needs no confirmation: the click stores the text true at once.
        yes->switchRow()->toggle()->click();
        QCOMPARE(store.customValues(id).value(yesNo), QStringLiteral("true"));
        QVERIFY(editorOf(page, other)->textField());

        // Typing without Enter stores nothing, and a reload keeps what was typed.
        CustomFieldEditor* count = editorOf(page, number);
        // Typed behind the loaded 4, this gives 4 2. The number field accepts and later stores
        // that as it is, without checking for a valid number.
        QTest::keyClicks(count->textField(), QStringLiteral(" 2"));
        f.store->notifyChanged();
        f.settle();
        QCOMPARE(editorOf(page, number)->textField()->text(), QStringLiteral("4 2"));
        QCOMPARE(store.customValues(id).value(number), QStringLiteral("4"));
        // Uses the pointer fetched before the reload, so a reload must keep the editor alive and
        // not build a new one in its place.
        QTest::keyClick(count->textField(), Qt::Key_Return);
        QCOMPARE(store.customValues(id).value(number), QStringLiteral("4 2"));

        // An unreadable date opens the calendar on today; a picked day is stored at once.
        CustomFieldEditor* day = editorOf(page, date);
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            auto* calendar = child<QCalendarWidget>(dialog, QStringLiteral("Calendar"));
            QCOMPARE(calendar->selectedDate(), QDate::currentDate());
            calendar->setSelectedDate(QDate(2025, 11, 14));
            dialog.confirmButton()->click();
        });
        clickButton(*day, QStringLiteral("PickDate"));
        QCOMPARE(day->textField()->text(), QStringLiteral("2025-11-14"));
        QCOMPARE(store.customValues(id).value(date), QStringLiteral("2025-11-14"));
        // A stored timestamp counts as a date too: the time after the T is dropped.
        QCOMPARE(CustomFieldEditor::dateOf(QStringLiteral("2025-11-14T10:00:00.000")), QDate(2025, 11, 14));
    }
};

// The page is made of widgets, so this test needs a full QApplication.
QTEST_MAIN(PersonDetailTest)
#include "person_detail_test.moc"
