// Achievement metrics and the board, the body-count ladder, its badge and the level dialog.
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/page.h"
#include "data/rewards/achievement_catalog.h"
#include "data/rewards/body_count_levels.h"
#include "support/page_loads.h"
#include "support/people_fixture.h"
#include "screens/rewards/achievement_board.h"
#include "screens/rewards/achievements_page.h"
#include "screens/rewards/body_count_badge.h"
#include "screens/rewards/highlight_panel.h"
#include "screens/rewards/level_dialog.h"
#include "screens/widgets/painted_text.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Fills all the places the shell has with simple pages, named "Ziel 0", "Ziel 1" and so on, so the
// tests can build a shell without the real screens.
QList<Destination> plainDestinations()
{
    QList<Destination> destinations;
    for (int index = 0; index < AppShell::destinationCount; ++index)
        destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"),
                             [](AppShell&) { return new Page(QStringLiteral("Seite"), QString()); }});
    return destinations;
}

// Creates an empty file and the folders above it, which QFile::open() would not create. A failing
// QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The unlocked achievements as "metric target".
QStringList unlockedOnes(const AchievementMetrics& metrics)
{
    QStringList unlocked;
    // The result follows the order of the board, so the lists it is compared with must be in that
    // order too.
    for (const Achievement& achievement : achievementBoard()) {
        if (isUnlocked(achievement, metrics))
            unlocked.append(QStringLiteral("%1 %2").arg(achievement.metric).arg(achievement.target));
    }
    return unlocked;
}

// The texts of the level dialog the badge opens, read before it is closed.
QHash<QString, QString> readLevelDialog(const std::function<void()>& open)
{
    QHash<QString, QString> texts;
    // The answer has to be queued before open() is called and must have run when open() returns,
    // because it fills the local texts by reference.
    DialogHooks::instance().answerNext([&texts](AppDialog& dialog) {
        for (const PaintedText* text : dialog.findChildren<PaintedText*>()) {
            // Only named texts are collected, as the name is the key the tests look them up by.
            if (!text->objectName().isEmpty())
                texts.insert(text->objectName(), text->text());
        }
        dialog.confirmButton()->click();
    });
    open();
    return texts;
}

} // namespace

// Goes from the plain counting functions up to the page, the badge and the dialog. Each test that
// needs a journal builds its own TestStore, so no data passes between tests; the DialogHooks
// instance is shared by all of them.
class AchievementsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the setting holds for the whole class.
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Qt Test calls the function ending in _data first and then runs the test of the same name
    // once for each row.
    void levelsForCounts_data();
    void levelsForCounts();
    void boardHas106InFamilyOrder();
    void targetsUnlockAgainstTheirOwnFamily();
    void emptyJournalUnlocksNothing();
    void onePersonWithOneRatingUnlocksThree();
    void metricsCountWhatTheyName();
    void backupFilesInTheBackupsFolderCount();
    void boardModelFollowsTheMetrics();
    void cardsWriteTheCountUnderTheTitle();
    void badgeCountsPersonsOutsideTheTrash();
    void levelDialogTexts_data();
    void levelDialogTexts();
};

void AchievementsTest::levelsForCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty journal") << 0 << 1 << 0.0 << 2 << QStringLiteral("Der Flirt-Praktikant");
    QTest::newRow("one") << 1 << 1 << 0.5 << 1 << QStringLiteral("Der Flirt-Praktikant");
    // Level 2 runs from 2 to 5, so a count of 4 has done (4 - 2) / (5 - 2) = 2/3 of it and lacks
    // 1.
    QTest::newRow("four") << 4 << 2 << 2.0 / 3 << 1 << QStringLiteral("Kuss-Kadett");
    // Reaching a threshold starts the next level at once: 5 is level 3 with no progress, and the 5
    // remaining lead to 10.
    QTest::newRow("five") << 5 << 3 << 0.0 << 5 << QStringLiteral("Charmanter Chaot");
    // The last step before the top: level 9 spans the 240 counts from 260 to 500, and 239 of them
    // are done.
    QTest::newRow("499") << 499 << 9 << 239.0 / 240 << 1 << QStringLiteral("Casanova-Kommandant");
    QTest::newRow("500") << 500 << 10 << 1.0 << 0 << QStringLiteral("Der Absolute Sex Gott");
    // Beyond the last threshold nothing changes any more: the progress stays full and nothing
    // remains.
    QTest::newRow("above 500") << 1234 << 10 << 1.0 << 0 << QStringLiteral("Der Absolute Sex Gott");
}

void AchievementsTest::levelsForCounts()
{
    QFETCH(int, count);
    QFETCH(int, level);
    QFETCH(double, progress);
    QFETCH(int, remaining);
    QFETCH(QString, title);
    const BodyCountProgress ladder = bodyCountProgress(count);
    QCOMPARE(ladder.level.level, level);
    QCOMPARE(ladder.level.title, title);
    // qFuzzyCompare() is of no use when one value is 0, as in the first row, so both sides are
    // moved up by 1.
    QVERIFY(qFuzzyCompare(1 + ladder.progress, 1 + progress));
    QCOMPARE(ladder.remaining, remaining);
    // Level 10 is the top, so only the levels below it have a next one.
    QCOMPARE(ladder.next.has_value(), level < 10);
}

void AchievementsTest::boardHas106InFamilyOrder()
{
    const QList<Achievement>& board = achievementBoard();
    // The page and model tests below rely on the same total; a new achievement means changing it
    // there as well.
    QCOMPARE(board.size(), 106);
    QCOMPARE(board.first().title, QStringLiteral("Kontaktarchiv Bronze"));
    QCOMPARE(board.first().description, QStringLiteral("Profile anlegen: 1"));
    // The tier follows the target alone.
    const QHash<int, QString> tiers = {{9, "Bronze"}, {10, "Silber"}, {49, "Silber"}, {50, "Gold"},
                                       {249, "Gold"}, {250, "Elite"}, {999, "Elite"}, {1000, "Legendär"}};
    // The pairs sit on both sides of each border, 9 and 10, 49 and 50, 249 and 250, 999 and 1000.
    // The hash has no fixed order, which does not matter as each target is checked by itself.
    for (auto tier = tiers.cbegin(); tier != tiers.cend(); ++tier)
        QCOMPARE(achievementTier(tier.key()), tier.value());
    // Index 9 still belongs to the first family, so the board lists one family's targets together
    // before the next begins.
    QCOMPARE(board.at(9).title, QStringLiteral("Kontaktarchiv Legendär"));
    QCOMPARE(board.last().title, QStringLiteral("Gedächtnis-Stütze Gold"));
    // The last entry has a target of 100, which lies between 50 and 249 and so makes it Gold.
    QCOMPARE(board.last().description, QStringLiteral("Profilnotizen hinterlegen: 100"));
}

void AchievementsTest::targetsUnlockAgainstTheirOwnFamily()
{
    // Profiles begin 1, 3, 5; ratings begin 1, 5.
    const AchievementMetrics metrics = {{QStringLiteral("profiles"), 3}, {QStringLiteral("ratings"), 3}};
    // A count of 3 reaches the profile targets 1 and 3 but not 5, and of the rating targets only
    // 1. Equal counts in two families therefore unlock different numbers of achievements.
    QCOMPARE(unlockedOnes(metrics), (QStringList{QStringLiteral("profiles 1"), QStringLiteral("profiles 3"), QStringLiteral("ratings 1")}));
    QCOMPARE(unlockedAchievementCount(metrics), 3);
    // Index 2 is the profile target 5, so a count of 3 gives 3 / 5 = 0.6.
    QCOMPARE(achievementProgress(achievementBoard().at(2), metrics), 0.6);
}

void AchievementsTest::emptyJournalUnlocksNothing()
{
    TestStore store;
    const AchievementMetrics metrics = store->achievements();
    // Asks for the metric of every family, so a family whose count does not start at 0 is found
    // even if its first target is higher.
    for (const AchievementFamily& family : achievementFamilies())
        QCOMPARE(metricCount(metrics, family.metric), 0);
    QCOMPARE(unlockedAchievementCount(metrics), 0);
}

void AchievementsTest::onePersonWithOneRatingUnlocksThree()
{
    TestStore store;
    const QString person = addPerson(store.store(), QStringLiteral("Anna"));
    // This one rating raises two metrics, ratings and ratedProfiles; with the profile itself that
    // makes three counts of 1, each reaching a first target.
    store->saveRating(person, categoryIds(store.store()).first(), 7);

    AppShell shell(store.store(), {}, plainDestinations());
    AchievementsPage page(shell);
    page.reload();
    // The model is only read after this check, once the page has its data.
    QVERIFY(loaded(page));
    QCOMPARE(unlockedOnes(page.model()->metrics()),
             (QStringList{QStringLiteral("profiles 1"), QStringLiteral("ratings 1"), QStringLiteral("ratedProfiles 1")}));
    QCOMPARE(page.summaryPanel()->headline(), QStringLiteral("3 / 106"));

    // The board shows the same.
    QAbstractItemModelTester tester(page.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex first = page.model()->index(0);
    QCOMPARE(first.data(AchievementModel::ProgressTextRole).toString(), QStringLiteral("1 / 1"));
    QCOMPARE(first.data(AchievementModel::UnlockedRole).toBool(), true);
    QCOMPARE(first.data(AchievementModel::IconRole).toString(), QStringLiteral("people"));
    // The second profile target is 3, so the card shows 1 / 3 and a lock in place of the family's
    // icon.
    const QModelIndex second = page.model()->index(1);
    QCOMPARE(second.data(AchievementModel::ProgressTextRole).toString(), QStringLiteral("1 / 3"));
    QCOMPARE(second.data(AchievementModel::IconRole).toString(), QStringLiteral("lock"));
}

void AchievementsTest::metricsCountWhatTheyName()
{
    TestStore store;
    AppDatabase& db = store.store();
    const QStringList categories = categoryIds(db);
    const QString anna = addPerson(db, QStringLiteral("Anna"),
                                   {{QStringLiteral("favorite"), true}, {QStringLiteral("notes"), QStringLiteral("Kennt Rom")},
                                    {QStringLiteral("profile_image"), QStringLiteral("/media/anna.jpg")}});
    // Bea's note and image hold nothing but white space and must count as missing, which leaves
    // Anna's as the only ones.
    const QString bea = addPerson(db, QStringLiteral("Bea"),
                                  {{QStringLiteral("notes"), QStringLiteral(" \t\n")}, {QStringLiteral("profile_image"), QStringLiteral("  ")}});
    // In the trash: counted nowhere but among the rated profiles, ratings and events.
    const QString gone = addPerson(db, QStringLiteral("Cleo"),
                                   {{QStringLiteral("favorite"), true}, {QStringLiteral("notes"), QStringLiteral("x")},
                                    {QStringLiteral("profile_image"), QStringLiteral("/media/c.jpg")}});
    // Two persons with two categories each make 4 ratings but only 2 rated profiles.
    for (const QString& person : {anna, gone})
        for (const QString& category : categories.mid(0, 2))
            db.saveRating(person, category, 6);
    // The tag "drei" is given to nobody: tags counts the tags themselves, 3, while taggedProfiles
    // counts only Anna, who has two of them, and leaves out Cleo.
    for (const QString& name : {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")})
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {name, name});
    for (const QString& person : {anna, gone})
        db.togglePersonTag(person, QStringLiteral("eins"), true);
    db.togglePersonTag(anna, QStringLiteral("zwei"), true);
    // The second field is inactive, so customFields expects 1.
    execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position, active) VALUES"
                               " ('f1', 'person', 'Größe', 'Zahl', 0, 1), ('f2', 'person', 'Alt', 'Text', 1, 0)"));
    EventInput event;
    event.title = QStringLiteral("Treffen");
    event.happenedAt = db.now();
    // Stored without a rating first and then, for Cleo, with one: that makes 2 events but 1 event
    // rating.
    db.addEvent(bea, event);
    event.rating = 4;
    db.addEvent(gone, event);
    const QList<InterviewQuestion> questions = db.interviewQuestions();
    // One answer has only a text and the other only a rating; both count, so interviews expects 2.
    db.saveInterviewAnswer(bea, questions.at(0).id, QStringLiteral("Ja"), std::nullopt);
    db.saveInterviewAnswer(bea, questions.at(1).id, QString(), 3);
    // Of the two goals only the one edited with a final true counts, so goals expects 1.
    const std::optional<QString> goal = db.addLorvane({QStringLiteral("Reise"), {}, {}, {}, 2, {}});
    db.editLorvane(*goal, {QStringLiteral("Reise"), {}, {}, {}, 2, {}}, true);
    db.addLorvane({QStringLiteral("Kurs"), {}, {}, {}, 2, {}});
    // Comes last, so that Cleo has ratings, tags and an event before going to the trash, and the
    // counts show which of them remain.
    db.softDeletePerson(gone);

    const AchievementMetrics expected = {
        {QStringLiteral("profiles"), 2}, {QStringLiteral("ratings"), 4}, {QStringLiteral("backups"), 0},
        {QStringLiteral("events"), 2}, {QStringLiteral("favorites"), 1}, {QStringLiteral("goals"), 1},
        {QStringLiteral("tags"), 3}, {QStringLiteral("customFields"), 1}, {QStringLiteral("interviews"), 2},
        {QStringLiteral("images"), 1}, {QStringLiteral("taggedProfiles"), 1}, {QStringLiteral("eventRatings"), 1},
        {QStringLiteral("ratedProfiles"), 2}, {QStringLiteral("notes"), 1},
    };
    // Compares the whole set, so a metric that is missing or unexpected fails as well as a wrong
    // number, and backups must be present with 0.
    QCOMPARE(db.achievements(), expected);
}

void AchievementsTest::backupFilesInTheBackupsFolderCount()
{
    TestStore store;
    // The first three names count whatever stands before the ending; the other two do not, as
    // ".lorvanebackup" is missing or is not at the end.
    for (const char* name : {"auto_1700000000000.lorvanebackup", "lorvane_1700000000001.lorvanebackup",
                             "safety.lorvanebackup", "notes.txt", "old.lorvanebackup.part"})
        touch(store.storagePath(QStringLiteral("backups/") + QString::fromLatin1(name)));
    // A folder with the right ending and a file one level deeper must both be left out, so the
    // count stays at 3.
    QDir().mkpath(store.storagePath(QStringLiteral("backups/folder.lorvanebackup")));
    touch(store.storagePath(QStringLiteral("backups/nested/auto_1.lorvanebackup")));
    QCOMPARE(store->_backupCount(), 3);
    QCOMPARE(store->achievements().value(QStringLiteral("backups")), 3);
}

void AchievementsTest::boardModelFollowsTheMetrics()
{
    AchievementModel model;
    // Watches the model until the test ends, so it also checks the signals sent by setMetrics().
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 106);
    // Read both before and after setMetrics(), so the rows have to keep their places when the
    // counts change.
    const QModelIndex tenProfiles = model.index(3);
    QCOMPARE(tenProfiles.data().toString(), QStringLiteral("Kontaktarchiv Silber"));
    QCOMPARE(tenProfiles.data(AchievementModel::DescriptionRole).toString(), QStringLiteral("Profile anlegen: 10"));
    QCOMPARE(tenProfiles.data(AchievementModel::FractionRole).toDouble(), 0.0);

    model.setMetrics({{QStringLiteral("profiles"), 25}});
    // The text shows the real count even above the target, while the fraction stops at 1.0 instead
    // of reaching 2.5.
    QCOMPARE(tenProfiles.data(AchievementModel::ProgressTextRole).toString(), QStringLiteral("25 / 10"));
    QCOMPARE(tenProfiles.data(AchievementModel::FractionRole).toDouble(), 1.0);
    QCOMPARE(tenProfiles.data(AchievementModel::UnlockedRole).toBool(), true);
    // A fraction of 0.5 at a count of 25 means that this row's target is 50.
    QCOMPARE(model.index(5).data(AchievementModel::FractionRole).toDouble(), 0.5);
}

// Each card: the title, "{count} / {target}" under it, the description, the bar at the bottom,
// all inside the card, for one-line and two-line titles alike.
void AchievementsTest::cardsWriteTheCountUnderTheTitle()
{
    TestStore store;
    AppShell shell(store.store(), {}, plainDestinations());
    AchievementsPage page(shell);
    page.reload();
    QVERIFY(loaded(page));
    auto* delegate = qobject_cast<AchievementDelegate*>(page.board()->itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.font = page.board()->font();
    int twoLineTitles = 0;
    // The narrowest cards break some titles in most fonts; two thirds of them do in any.
    for (const int width : {AchievementDelegate::minimumCardWidth, AchievementDelegate::minimumCardWidth * 2 / 3}) {
        // The height is the same for both widths, so the narrow cards, whose texts need more
        // lines, are the hard case for the checks below.
        option.rect = QRect(0, 0, width, AchievementDelegate::cardHeight);
        for (int row = 0; row < page.model()->rowCount(); ++row) {
            const QModelIndex index = page.model()->index(row);
            const AchievementDelegate::CardLayout card = delegate->cardLayout(option, index);
            QCOMPARE(card.count.text, index.data(AchievementModel::ProgressTextRole).toString());
            QVERIFY(!card.title.isEmpty() && !card.description.isEmpty());
            twoLineTitles += card.title.size() == 2 ? 1 : 0;
            QVERIFY(card.count.rect.top() >= card.title.last().rect.bottom());
            QVERIFY(card.description.first().rect.top() >= card.count.rect.bottom());
            QVERIFY2(card.description.last().rect.bottom() < card.bar.top(), qPrintable(index.data().toString()));
            QVERIFY(option.rect.contains(card.bar.toRect()));
        }
    }
    // Without a wrapped title the checks above would have covered one-line titles alone, so the
    // test fails rather than pass on half the cases.
    QVERIFY(twoLineTitles > 0);
}

void AchievementsTest::badgeCountsPersonsOutsideTheTrash()
{
    TestStore store;
    AppShell shell(store.store(), {}, plainDestinations());
    auto* badge = shell.findChild<BodyCountBadge*>();
    QVERIFY(badge);
    QCOMPARE(badge->levelText(), QStringLiteral("LVL 1 \u00B7 Der Flirt-Praktikant"));
    QCOMPARE(badge->toolTip(), QStringLiteral("Body Count Level"));

    QStringList persons;
    for (int i = 0; i < 5; ++i)
        persons.append(addPerson(store.store(), QStringLiteral("P%1").arg(i)));
    // The badge follows the store without being told by the test; QTRY_COMPARE keeps the event
    // loop running until the count arrives or time runs out.
    QTRY_COMPARE(badge->bodyCount(), 5);
    // Five persons are exactly where level 3 begins, hence the progress of 0.
    QCOMPARE(badge->levelText(), QStringLiteral("LVL 3 \u00B7 Charmanter Chaot"));
    QCOMPARE(badge->progress(), 0.0);

    // The trash lowers the count and the level; purging changes nothing further.
    store->softDeletePerson(persons.first());
    QTRY_COMPARE(badge->bodyCount(), 4);
    QCOMPARE(badge->levelText(), QStringLiteral("LVL 2 \u00B7 Kuss-Kadett"));
    store->purgePerson(persons.first());
    QTRY_COMPARE(badge->bodyCount(), 4);

    shell.setPrivacyMode(true);
    // Four persons are still in the store, but in privacy mode the badge shows the level of an
    // empty journal.
    QTRY_COMPARE(badge->bodyCount(), 0);
    QCOMPARE(badge->levelText(), QStringLiteral("LVL 1 \u00B7 Der Flirt-Praktikant"));
    const QHash<QString, QString> texts = readLevelDialog([badge] { badge->click(); });
    // The dialog opened from the badge must hide the real count as well: 0 of the 2 needed for
    // level 2, not 4 of 5.
    QCOMPARE(texts.value(QStringLiteral("LevelWay")), QStringLiteral("0 / 2 auf dem Weg"));
}

void AchievementsTest::levelDialogTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("unlocked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("way");
    QTest::newRow("empty journal") << 0 << QStringLiteral("LEVEL 1 \u00B7 FREIGESCHALTET") << QStringLiteral("Der Flirt-Praktikant")
                                   << QStringLiteral("Noch 2 Einträge bis Level 2: Kuss-Kadett") << QStringLiteral("0 / 2 auf dem Weg");
    // The way is written as the count over the start of the next level: 4 of the 5 that level 3
    // needs, with 1 still missing.
    QTest::newRow("four") << 4 << QStringLiteral("LEVEL 2 \u00B7 FREIGESCHALTET") << QStringLiteral("Kuss-Kadett")
                          << QStringLiteral("Noch 1 Einträge bis Level 3: Charmanter Chaot") << QStringLiteral("4 / 5 auf dem Weg");
    QTest::newRow("499") << 499 << QStringLiteral("LEVEL 9 \u00B7 FREIGESCHALTET") << QStringLiteral("Casanova-Kommandant")
                         << QStringLiteral("Noch 1 Einträge bis Level 10: Der Absolute Sex Gott") << QStringLiteral("499 / 500 auf dem Weg");
    // At the top there is no next threshold, so the count stands on both sides, 612 / 612, and a
    // closing sentence replaces the missing number.
    QTest::newRow("maximum") << 612 << QStringLiteral("LEVEL 10 \u00B7 FREIGESCHALTET") << QStringLiteral("Der Absolute Sex Gott")
                             << QStringLiteral("Maximallevel erreicht – Legendenstatus gesichert.") << QStringLiteral("612 / 612 auf dem Weg");
}

void AchievementsTest::levelDialogTexts()
{
    QFETCH(int, count);
    QFETCH(QString, unlocked);
    QFETCH(QString, title);
    QFETCH(QString, next);
    QFETCH(QString, way);
    QWidget parent;
    // The dialog needs only a parent widget and a count, so no store or shell is built here.
    const QHash<QString, QString> texts = readLevelDialog([&] { showLevelDialog(&parent, count); });
    QCOMPARE(texts.value(QStringLiteral("LevelUnlocked")), unlocked);
    QCOMPARE(texts.value(QStringLiteral("LevelTitle")), title);
    QCOMPARE(texts.value(QStringLiteral("LevelNext")), next);
    QCOMPARE(texts.value(QStringLiteral("LevelWay")), way);
    // An answer still waiting would mean that no dialog took it, and it would then answer a dialog
    // in a later test.
    QVERIFY(!DialogHooks::instance().hasPendingAnswers());
}

// Supplies main() with the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AchievementsTest)
#include "achievements_test.moc"
