// Pages that read off the UI thread: what the user sees while a load runs, and which result wins
// when loads, changes of the store and closing the page overlap.
#include "app/app_shell.h"
#include "app/notices.h"
#include "app/page.h"
#include "app/store_action.h"
#include "data/errors.h"
#include "support/page_loads.h"
#include "support/people_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSemaphore>
#include <QTest>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// What a load of the test page reads and whether the test holds it up.
struct ReadPlan {
    // A held read has counted the persons and waits on the gate until the test releases it.
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    bool held = false;
    bool fails = false;
    std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> finished = std::make_shared<std::atomic<int>>(0);
};

// A page that shows "<tag>: <persons outside the trash>", read in the background.
class CountingPage : public Page {
public:
    explicit CountingPage(AppDatabase& store) : Page(QStringLiteral("Zählen"), QString()), m_store(store)
    {
        m_shown = new QLabel(body());
        bodyLayout()->addWidget(m_shown);
    }

    ReadPlan plan;
    QString tag = QStringLiteral("A");
    std::shared_ptr<int> shows = std::make_shared<int>(0);

    QString shown() const { return m_shown->text(); }
    QLabel* label() const { return m_shown; }

protected:
    void load() override
    {
        loadInBackground(
            m_store,
            [plan = plan, tag = tag](AppDatabase& store) {
                const qsizetype persons = store.persons().size();
                ++*plan.reads;
                if (plan.held)
                    plan.gate->acquire();
                ++*plan.finished;
                if (plan.fails)
                    throw StateError(QStringLiteral("Die Liste konnte nicht gelesen werden."));
                return tag + QStringLiteral(": ") + QString::number(persons);
            },
            [this, shows = shows](const QString& text) {
                ++*shows;
                m_shown->setText(text);
            });
    }

private:
    AppDatabase& m_store;
    QLabel* m_shown = nullptr;
};

QProgressBar* progressOf(const Page& page)
{
    return page.findChild<QProgressBar*>(QStringLiteral("PageProgress"));
}

} // namespace

class PageLoadTest : public QObject {
    Q_OBJECT

private slots:
    void firstLoadShowsProgressLaterLoadsKeepTheData()
    {
        TestStore store;
        addPerson(store.store(), QStringLiteral("Anna"));
        CountingPage page(store.store());
        page.show();
        page.plan.held = true;
        page.reload();
        QVERIFY(page.isLoading());
        QVERIFY(progressOf(page)->isVisible());
        QVERIFY(!page.label()->isVisible());
        page.plan.gate->release();
        QVERIFY(loaded(page));
        QCOMPARE(page.shown(), QStringLiteral("A: 1"));
        QVERIFY(!progressOf(page)->isVisible());

        // After a change the page keeps what it shows until the new data is there.
        addPerson(store.store(), QStringLiteral("Bea"));
        page.reload();
        QVERIFY(page.isLoading());
        QVERIFY(page.label()->isVisible());
        QVERIFY(!progressOf(page)->isVisible());
        QCOMPARE(page.shown(), QStringLiteral("A: 1"));
        page.plan.gate->release();
        QVERIFY(loaded(page));
        QCOMPARE(page.shown(), QStringLiteral("A: 2"));
    }

    void theNewestLoadWinsAndABurstCoalesces()
    {
        TestStore store;
        CountingPage page(store.store());
        page.show();
        page.plan.held = true;
        page.reload();
        QTRY_COMPARE(page.plan.reads->load(), 1);
        // Asked again three times while the first runs: only the last of them follows it.
        for (const char* tag : {"B", "C", "D"}) {
            page.tag = QString::fromLatin1(tag);
            page.reload();
        }
        page.plan.gate->release(2);
        QVERIFY(loaded(page));
        QCOMPARE(page.shown(), QStringLiteral("D: 0"));
        QCOMPARE(page.plan.reads->load(), 2);
        QCOMPARE(*page.shows, 1);
    }

    void aResultReadBeforeAChangeIsDropped()
    {
        TestStore store;
        CountingPage page(store.store());
        page.show();
        page.plan.held = true;
        page.reload();
        QTRY_COMPARE(page.plan.reads->load(), 1);
        // The count of 0 is read; then a person is saved: that count never shows, the page
        // reads again.
        addPerson(store.store(), QStringLiteral("Anna"));
        page.plan.gate->release(2);
        QVERIFY(loaded(page));
        QCOMPARE(page.shown(), QStringLiteral("A: 1"));
        QCOMPARE(page.plan.reads->load(), 2);
        QCOMPARE(*page.shows, 1);
    }

    void aPageClosedWhileItLoadsDropsTheResult()
    {
        TestStore store;
        AppShell shell(store.store(), {}, {});
        shell.show();
        auto* page = new CountingPage(store.store());
        page->plan.held = true;
        const ReadPlan plan = page->plan;
        const std::shared_ptr<int> shows = page->shows;
        shell.openPage(page);
        QTRY_COMPARE(plan.reads->load(), 1);
        QPointer<CountingPage> gone(page);
        shell.closePage(page);
        QTRY_VERIFY(gone.isNull());
        plan.gate->release();
        QTRY_COMPARE(plan.finished->load(), 1);
        // Whatever the worker hands back has no page left to show it on.
        QTest::qWait(0);
        QCOMPARE(*shows, 0);
    }

    void aFailedLoadShowsTheNoticeAndThePageStaysUsable()
    {
        TestStore store;
        AppShell shell(store.store(), {}, {});
        shell.show();
        auto* page = new CountingPage(store.store());
        page->plan.fails = true;
        shell.openPage(page);
        QVERIFY(loaded(*page));
        QCOMPARE(NoticeOverlay::of(page)->text(), reloadFailedPrefix + QStringLiteral("Die Liste konnte nicht gelesen werden."));
        QVERIFY(!progressOf(*page)->isVisible());
        QVERIFY(page->label()->isVisible());

        page->plan.fails = false;
        addPerson(store.store(), QStringLiteral("Anna"));
        QVERIFY(settled(shell));
        QCOMPARE(page->shown(), QStringLiteral("A: 1"));
    }
};

QTEST_MAIN(PageLoadTest)
#include "page_load_test.moc"
