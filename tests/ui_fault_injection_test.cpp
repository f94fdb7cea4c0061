// The journal failing in the middle of a session: another program holds its write lock, or its
// tables are gone. Every destination, the rewards store, the PIN rows, demo mode and the top bar
// say what failed in a notice, change nothing, and the window stays up.
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/page.h"
#include "app/pin_lock.h"
#include "app/shell_navigation.h"
#include "app/theme.h"
#include "core/app_security.h"
#include "screens/rewards/reward_header.h"
#include "screens/rewards/rewards_page.h"
#include "screens/rewards/store_cards.h"
#include "screens/settings/settings_widgets.h"
#include "screens/widgets/toggle_switch.h"
#include "support/test_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <QToolButton>
#include <memory>

using namespace lorvane;
using namespace lorvane::test;

namespace {

enum class Fault {
    WritesLocked,  // another program holds the write lock: every write fails at once
    TablesGone,    // the file lost its tables: every read and write fails
};

// A second connection to the journal's file, as another program would open it.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file) : m_name(QStringLiteral("other-program"))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
    }
    ~OtherProgram()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    void run(const QString& statement)
    {
        QSqlQuery query(m_db);
        QVERIFY2(query.exec(statement), qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
    }

    QStringList tables()
    {
        QSqlQuery query(m_db);
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        QStringList names;
        while (query.next())
            names.append(query.value(0).toString());
        return names;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

void grantPoints(AppDatabase& store, int points)
{
    execSql(store, QStringLiteral("INSERT INTO activity_log (id, action, points, created_at) VALUES (?, 'test', ?, ?)"),
            {QUuid::createUuid().toString(QUuid::WithoutBraces), points, store.nowText()});
}

// A journal with something on every page, a PIN, points and owned store items.
void fillJournal(AppDatabase& store)
{
    const QString anna = store.savePerson({{QStringLiteral("name"), QStringLiteral("Anna")}});
    store.savePerson({{QStringLiteral("name"), QStringLiteral("Bea")}});
    store.saveRating(anna, scalarSql(store, QStringLiteral("SELECT id FROM rating_categories LIMIT 1")).toString(), 8);
    store.addEvent(anna, {std::nullopt, QStringLiteral("Kino"), QStringLiteral("schön"), store.now(), 4});
    store.addLorvane({QStringLiteral("Reise"), {}, {}, {}, 2, {}});
    grantPoints(store, 1000);
    store.buyEmblem(QStringLiteral("spark_crown"));
    store.buyEmblem(QStringLiteral("design_kiss_pink"));
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(QStringLiteral("1234"), salt));
    store.setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
}

struct Session {
    TestStore store;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<OtherProgram> other;

    Session()
    {
        fillJournal(store.store());
        shell = std::make_unique<AppShell>(store.store(), AppShell::Callbacks{});
        shell->setLocked(false);
        shell->resize(1180, 780);
        shell->show();
    }

    void fail(Fault fault)
    {
        // The journal waits for no lock: a locked write fails at once.
        execSql(store.store(), QStringLiteral("PRAGMA busy_timeout = 0"));
        other = std::make_unique<OtherProgram>(store->databaseFilePath());
        if (fault == Fault::WritesLocked) {
            other->run(QStringLiteral("BEGIN IMMEDIATE"));
            return;
        }
        other->run(QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const QString& table : other->tables())
            other->run(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    }

    QString notice() const { return NoticeOverlay::of(shell.get())->text(); }
    void dismissNotice() const { NoticeOverlay::of(shell.get())->dismiss(); }
    void settle() const { QCoreApplication::processEvents(); }

    template <typename Widget>
    Widget* find(const QString& name) const
    {
        auto* found = shell->findChild<Widget*>(name);
        if (!found)
            qWarning("no %s", qPrintable(name));
        return found;
    }
};

template <typename Card>
StoreCard* cardOf(const QList<Card*>& cards, const QString& itemId)
{
    for (Card* card : cards) {
        if (card->itemId() == itemId)
            return card;
    }
    return nullptr;
}

const QString locked = QStringLiteral("database is locked");
const QString noTable = QStringLiteral("no such table");

} // namespace

Q_DECLARE_METATYPE(Fault)

class UiFaultInjectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        AppAccent::instance().setColor(QColor::fromRgba(defaultAccentColor));
    }

    void everyDestinationSaysWhatFailed_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reloadNotice");  // what a page that cannot read its data says
        QTest::newRow("writes locked") << Fault::WritesLocked << QString();
        QTest::newRow("tables gone") << Fault::TablesGone << QStringLiteral("Laden fehlgeschlagen: ");
    }

    // Chosen in the navigation, each page shows; the ones that cannot read say so.
    void everyDestinationSaysWhatFailed()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reloadNotice);
        Session s;
        s.fail(fault);
        auto* navigation = s.shell->findChild<NavigationPanel*>();
        QVERIFY(navigation);
        for (int index = AppShell::destinationCount - 1; index >= 0; --index) {
            // A change elsewhere: every page that is not shown reads again when it is shown.
            s.store->notifyChanged();
            s.settle();
            s.dismissNotice();
            navigation->entry(index)->click();
            s.settle();
            QCOMPARE(s.shell->selectedIndex(), index);
            QVERIFY(s.shell->currentPage()->isVisible());
            // The Backup & data page reads nothing until one of its actions runs.
            if (!reloadNotice.isEmpty() && index != AppShell::backupIndex)
                QVERIFY2(s.notice().startsWith(reloadNotice) && s.notice().contains(noTable),
                         qPrintable(QStringLiteral("%1: %2").arg(index).arg(s.notice())));
        }
    }

    // The top bar's widgets refresh after every change and open the rewards page.
    void topBarSaysWhatFailed()
    {
        Session s;
        s.fail(Fault::TablesGone);
        s.shell->privacyButton()->click();
        s.settle();
        QVERIFY(s.shell->privacyMode());
        QVERIFY2(s.notice().startsWith(QStringLiteral("Laden fehlgeschlagen: ")), qPrintable(s.notice()));

        s.dismissNotice();
        s.find<RewardHeader>(QStringLiteral("RewardHeader"))->click();
        s.settle();
        QVERIFY2(s.notice().contains(noTable), qPrintable(s.notice()));
        QVERIFY(s.shell->isVisible());
    }

    // Buying, equipping and activating with the write lock held elsewhere change nothing.
    void storeActionsSayWhatFailed()
    {
        Session s;
        s.find<RewardHeader>(QStringLiteral("RewardHeader"))->click();
        auto* page = qobject_cast<RewardsPage*>(s.shell->currentPage());
        QVERIFY(page);
        const RewardSummary before = s.store->rewardSummary();
        s.fail(Fault::WritesLocked);

        for (StoreCard* target : {cardOf(page->emblemCards(), QStringLiteral("neon_kiss")),
                                  cardOf(page->emblemCards(), QStringLiteral("spark_crown")),
                                  cardOf(page->designCards(), QStringLiteral("design_kiss_pink"))}) {
            QVERIFY(target && target->button()->isEnabled());
            s.dismissNotice();
            target->button()->click();
            s.settle();
            QVERIFY2(s.notice().contains(locked), qPrintable(target->itemId() + QStringLiteral(": ") + s.notice()));
        }
        const RewardSummary after = s.store->rewardSummary();
        QCOMPARE(after.ownedItemIds, before.ownedItemIds);
        QCOMPARE(after.equippedEmblemId, before.equippedEmblemId);
        QCOMPARE(AppAccent::instance().color(), QColor::fromRgba(defaultAccentColor));
    }

    // Setting up a PIN keeps its dialog open and the old PIN in force; removing it keeps it.
    void pinRowsSayWhatFailed()
    {
        Session s;
        s.shell->showDestination(AppShell::settingsIndex);
        const PinLock before = readPinLock(s.store.store());
        s.fail(Fault::WritesLocked);

        DialogHooks::instance().answerNext([&s](AppDialog& dialog) {
            const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
            QTest::keyClicks(fields.at(0), QStringLiteral("5678"));
            QTest::keyClicks(fields.at(1), QStringLiteral("5678"));
            QTest::keyClick(fields.at(0), Qt::Key_Return);
            QTRY_VERIFY(s.notice().startsWith(QStringLiteral("PIN konnte nicht gespeichert werden: ")));
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        s.find<SettingsRow>(QStringLiteral("ConfigurePinRow"))->click();

        s.dismissNotice();
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            QTest::keyClicks(field, QStringLiteral("1234"));
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_VERIFY(!dialog.isVisible());
        });
        s.find<SettingsRow>(QStringLiteral("DisablePinRow"))->click();
        QVERIFY2(s.notice().startsWith(QStringLiteral("PIN-Sperre konnte nicht deaktiviert werden: ")), qPrintable(s.notice()));

        const PinLock after = readPinLock(s.store.store());
        QCOMPARE(after.state, PinLock::State::Active);
        QCOMPARE(after.salt, before.salt);
        QCOMPARE(after.key, before.key);

        // Without its tables the journal cannot even say whether a PIN is set.
        s.other.reset();
        s.fail(Fault::TablesGone);
        s.dismissNotice();
        s.find<SettingsRow>(QStringLiteral("DisablePinRow"))->click();
        QVERIFY2(s.notice().contains(noTable), qPrintable(s.notice()));
    }

    // A demo file that cannot be opened leaves the journal open, and the switch says so.
    void demoModeThatCannotOpenKeepsTheJournal()
    {
        Session s;
        QVERIFY(QDir().mkpath(s.store.storagePath(QStringLiteral("lorvane_demo.sqlite/in-the-way"))));
        s.shell->showDestination(AppShell::settingsIndex);
        auto* demo = s.find<SettingsRow>(QStringLiteral("DemoModeRow"));
        demo->toggleSwitch()->click();
        s.settle();
        QVERIFY2(s.notice().startsWith(QStringLiteral("Der Demo-Modus konnte nicht geöffnet werden, dein Journal bleibt geöffnet: ")),
                 qPrintable(s.notice()));
        QVERIFY(!s.shell->demoMode());
        QVERIFY(!s.store->demoMode());
        QCOMPARE(QFileInfo(s.store->databaseFilePath()).fileName(), QStringLiteral("lorvane.sqlite"));
        QCOMPARE(s.store->persons().size(), 2);
        QTRY_VERIFY(!demo->toggleSwitch()->isChecked());
    }
};

QTEST_MAIN(UiFaultInjectionTest)
#include "ui_fault_injection_test.moc"
