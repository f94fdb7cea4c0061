// The rewards page with its store cards, the reward button of the top bar and the accent colour.
#include "app/app_shell.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/page.h"
#include "app/theme.h"
#include "screens/rewards/animated_emblem.h"
#include "screens/rewards/highlight_panel.h"
#include "screens/rewards/reward_header.h"
#include "screens/rewards/rewards_page.h"
#include "screens/rewards/store_cards.h"
#include "support/page_loads.h"
#include "support/test_store.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Builds as many destinations as AppShell::destinationCount asks for, each with an empty
// placeholder page. The rewards page is not among them; Fixture::open() reaches it through the
// reward button.
QList<Destination> plainDestinations()
{
    QList<Destination> destinations;
    for (int index = 0; index < AppShell::destinationCount; ++index)
        destinations.append({QStringLiteral("Ziel %1").arg(index), QStringLiteral("home"),
                             [](AppShell&) { return new Page(QStringLiteral("Seite"), QString()); }});
    return destinations;
}

// Writes the points straight into activity_log, past the store's own methods, so an open page
// hears nothing of it until notifyChanged() is called. The id is the table's primary key, hence a
// fresh UUID for each grant.
void grantPoints(AppDatabase& store, int points)
{
    execSql(store, QStringLiteral("INSERT INTO activity_log (id, action, points, created_at) VALUES (?, 'test', ?, ?)"),
            {QUuid::createUuid().toString(QUuid::WithoutBraces), points, store.nowText()});
}

// Records a purchase without checking the balance. The item's price still counts as spent, so a
// test that cares about the balance has to grant matching points as well.
void own(AppDatabase& store, const QString& itemId)
{
    execSql(store, QStringLiteral("INSERT INTO store_purchases (item_id, purchased_at) VALUES (?, ?)"), {itemId, store.nowText()});
}

// A shell with the rewards page opened from its reward button.
struct Fixture {
    TestStore store;
    // Declared after the store so that it is destroyed before it: members go in reverse order, and
    // the shell is built on the store's database.
    std::unique_ptr<AppShell> shell;
    // Both pointers stay null until open() has run. They point into the shell and are not owned
    // here.
    RewardHeader* header = nullptr;
    RewardsPage* page = nullptr;

    // Call this after the starting data is written, so that the first load already sees it. It
    // clicks the reward button as a user would and returns once the page loads have settled, so
    // the cards can be read directly afterwards.
    void open()
    {
        shell = std::make_unique<AppShell>(store.store(), AppShell::Callbacks{}, plainDestinations());
        shell->resize(1180, 780);
        shell->show();
        header = shell->findChild<RewardHeader*>();
        QVERIFY(header);
        header->click();
        // The cast gives null when the click led to some other page, which the next check turns
        // into a failure.
        page = qobject_cast<RewardsPage*>(shell->currentPage());
        QVERIFY(page);
        QVERIFY(settled(*shell));
    }

    // Linear search by item id, shared by both card types. An id without a card gives nullptr, and
    // the tests use the result unchecked, so they must ask for ids from the catalogue.
    template <typename Card>
    Card* card(const QList<Card*>& cards, const QString& id) const
    {
        for (Card* card : cards) {
            if (card->itemId() == id)
                return card;
        }
        return nullptr;
    }
    // Needs open() first, because the cards are read from the page.
    EmblemCard* emblem(const QString& id) const { return card(page->emblemCards(), id); }
    DesignCard* design(const QString& id) const { return card(page->designCards(), id); }
    QString notice() const { return NoticeOverlay::of(shell.get())->text(); }
};

} // namespace

class RewardsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function. The accent is one object for the whole process,
    // so a design activated in one test would otherwise colour the next one.
    void cleanup() { AppAccent::instance().setColor(QColor::fromRgba(defaultAccentColor)); }

    void balanceZeroDisablesBuyingButKeepsOwnedItems();
    void buyingUpdatesCardPanelAndHeader();
    void equippingReplacesAndTakingOffShowsThePlainIcon();
    void designsChangeTheAccentAndBack();
    void testModeShowsANegativeBalance();
    void refusalAfterTheBalanceDroppedIsANotice();
    void unknownEquippedEmblemShowsThePlainIcon();
    // Qt Test pairs this with italianTexts() by the _data suffix and runs that test once per row.
    void italianTexts_data();
    void italianTexts();
};

void RewardsPageTest::balanceZeroDisablesBuyingButKeepsOwnedItems()
{
    Fixture f;
    own(f.store.store(), QStringLiteral("spark_crown"));
    own(f.store.store(), QStringLiteral("design_kiss_pink"));
    // The prices of the two owned items, 40 for the crown and 220 for the pink design. Earned 260
    // minus spent 260 leaves exactly 0.
    grantPoints(f.store.store(), 40 + 220);
    f.open();
    QCOMPARE(f.page->balancePanel()->headline(), QStringLiteral("0 \u2726"));
    QCOMPARE(f.page->balancePanel()->detail(), QStringLiteral("260 verdient \u00B7 260 im Store ausgegeben"));
    QCOMPARE(f.page->emblemCards().size(), emblemCatalog().size());
    QCOMPARE(f.page->designCards().size(), designCatalog().size());

    for (const StoreCard* card : f.page->emblemCards()) {
        // The crown is paid for, so its button stays usable at balance 0, while the other emblems
        // offer a purchase that 0 points cannot cover.
        const bool owned = card->itemId() == QStringLiteral("spark_crown");
        QCOMPARE(card->action(), owned ? StoreItemAction::Equip : StoreItemAction::Buy);
        QCOMPARE(card->button()->isEnabled(), owned);
    }
    for (const StoreCard* card : f.page->designCards()) {
        // Designs say Activate where emblems say Equip. The pink design is owned but not in use,
        // so it is offered for activation.
        const bool owned = card->itemId() == QStringLiteral("design_kiss_pink");
        QCOMPARE(card->action(), owned ? StoreItemAction::Activate : StoreItemAction::Buy);
        QCOMPARE(card->button()->isEnabled(), owned);
    }
    QCOMPARE(f.emblem(QStringLiteral("spark_crown"))->button()->text(), QStringLiteral("Ausrüsten"));
    QCOMPARE(f.design(QStringLiteral("design_kiss_pink"))->button()->text(), QStringLiteral("Aktivieren"));
    QCOMPARE(f.emblem(QStringLiteral("neon_kiss"))->button()->text(), QStringLiteral("Kaufen"));
}

void RewardsPageTest::buyingUpdatesCardPanelAndHeader()
{
    Fixture f;
    grantPoints(f.store.store(), 100);
    f.open();
    // The header may catch up later than the page, so QTRY_COMPARE keeps the event loop running
    // until the text matches or the wait times out.
    QTRY_COMPARE(f.header->balanceLabel(), QStringLiteral("100 \u2726"));
    // Both pointers are used again after the purchase, so the page has to update its cards in
    // place and not build new ones.
    EmblemCard* crown = f.emblem(QStringLiteral("spark_crown"));
    EmblemCard* kiss = f.emblem(QStringLiteral("neon_kiss"));
    QVERIFY(crown->button()->isEnabled());
    QVERIFY(kiss->button()->isEnabled());

    crown->button()->click();
    // Read without waiting: the notice has to be up by the time click() returns.
    QCOMPARE(f.notice(), QStringLiteral("Funkenkrone gehört jetzt dir."));
    QTRY_COMPARE(crown->action(), StoreItemAction::Equip);
    // 100 earned minus 40 for the crown. The panel is compared without waiting, so it must be
    // refreshed no later than the card.
    QCOMPARE(f.page->balancePanel()->headline(), QStringLiteral("60 \u2726"));
    QTRY_COMPARE(f.header->balanceLabel(), QStringLiteral("60 \u2726"));
    // The next emblem is out of reach now.
    QVERIFY(!kiss->button()->isEnabled());

    DesignCard* violet = f.design(QStringLiteral("design_neon_violet"));
    // 60 left plus 60 new points make 120, the exact price of the violet design, which is why the
    // balance ends at 0.
    grantPoints(f.store.store(), 60);
    // The grant above bypassed the store, so the cards have to be told to read the balance again.
    f.store->notifyChanged();
    QTRY_VERIFY(violet->button()->isEnabled());
    violet->button()->click();
    QCOMPARE(f.notice(), QStringLiteral("Neon Violett freigeschaltet."));
    // The default accent is Neon Violett's colour, so the new design counts as active at once.
    QTRY_COMPARE(violet->action(), StoreItemAction::TakeOff);
    QTRY_COMPARE(f.header->balanceLabel(), QStringLiteral("0 \u2726"));
}

void RewardsPageTest::equippingReplacesAndTakingOffShowsThePlainIcon()
{
    Fixture f;
    // No points are granted here: equipping asks for ownership, not for a balance.
    own(f.store.store(), QStringLiteral("spark_crown"));
    own(f.store.store(), QStringLiteral("velvet_key"));
    f.open();
    QCOMPARE(f.header->emblemWidget(), nullptr);
    EmblemCard* crown = f.emblem(QStringLiteral("spark_crown"));
    EmblemCard* key = f.emblem(QStringLiteral("velvet_key"));

    crown->button()->click();
    QTRY_COMPARE(crown->action(), StoreItemAction::TakeOff);
    QCOMPARE(crown->button()->text(), QStringLiteral("Ablegen"));
    // Wait for the widget to exist before the next lines dereference it.
    QTRY_VERIFY(f.header->emblemWidget());
    QCOMPARE(f.header->emblemWidget()->emblem().id, QStringLiteral("spark_crown"));
    QCOMPARE(f.header->emblemWidget()->emblemSize(), 30);

    key->button()->click();
    QTRY_COMPARE(key->action(), StoreItemAction::TakeOff);
    // There is one emblem slot, so equipping the key has to give the crown its Equip button back
    // without a click on the crown.
    QCOMPARE(crown->action(), StoreItemAction::Equip);
    QTRY_COMPARE(f.header->emblemWidget()->emblem().id, QStringLiteral("velvet_key"));
    QCOMPARE(f.store->rewardSummary().equippedEmblemId, QStringLiteral("velvet_key"));

    // The same button now takes the emblem off, which empties the slot and does not bring the
    // crown back.
    key->button()->click();
    QTRY_COMPARE(key->action(), StoreItemAction::Equip);
    QTRY_COMPARE(f.header->emblemWidget(), nullptr);
    QCOMPARE(f.store->rewardSummary().equippedEmblemId, std::nullopt);
}

void RewardsPageTest::designsChangeTheAccentAndBack()
{
    Fixture f;
    own(f.store.store(), QStringLiteral("design_neon_violet"));
    own(f.store.store(), QStringLiteral("design_kiss_pink"));
    f.open();
    DesignCard* violet = f.design(QStringLiteral("design_neon_violet"));
    DesignCard* pink = f.design(QStringLiteral("design_kiss_pink"));
    // Nothing has been equipped yet. Violet counts as active because the default accent has its
    // colour.
    QCOMPARE(violet->action(), StoreItemAction::TakeOff);
    QCOMPARE(pink->action(), StoreItemAction::Activate);

    pink->button()->click();
    // The accent changes within the click, while the card may follow later and is waited for
    // below.
    QCOMPARE(AppAccent::instance().color(), QColor::fromRgba(0xFFFF5BA7));
    QCOMPARE(f.store->setting(QStringLiteral("equipped_design_id")), QStringLiteral("design_kiss_pink"));
    QTRY_COMPARE(pink->action(), StoreItemAction::TakeOff);
    QCOMPARE(violet->action(), StoreItemAction::Activate);

    pink->button()->click();
    QCOMPARE(AppAccent::instance().color(), QColor::fromRgba(defaultAccentColor));
    // Taking a design off removes the setting instead of storing violet, and violet becomes active
    // again through the default colour.
    QCOMPARE(f.store->setting(QStringLiteral("equipped_design_id")), std::nullopt);
    QTRY_COMPARE(pink->action(), StoreItemAction::Activate);
    QCOMPARE(violet->action(), StoreItemAction::TakeOff);
}

void RewardsPageTest::testModeShowsANegativeBalance()
{
    Fixture f;
    grantPoints(f.store.store(), 100);
    // Has to come before the purchase, which 100 points would not cover. The throne costs 850, so
    // the balance becomes 100 - 850 = -750.
    f.store->setStoreCheat(true);
    f.store->buyEmblem(QStringLiteral("diamond_throne"));
    f.open();
    QCOMPARE(f.page->balancePanel()->headline(), QStringLiteral("-750 \u2726"));
    QTRY_COMPARE(f.header->balanceLabel(), QStringLiteral("-750 \u2726"));
    // The cards do not read the test mode: what the balance does not cover stays disabled.
    QVERIFY(!f.emblem(QStringLiteral("spark_crown"))->button()->isEnabled());

    // Leaving the test mode undoes the purchase and announces the change itself, so no
    // notifyChanged() is needed.
    f.store->setStoreCheat(false);
    QTRY_COMPARE(f.page->balancePanel()->headline(), QStringLiteral("100 \u2726"));
}

void RewardsPageTest::refusalAfterTheBalanceDroppedIsANotice()
{
    Fixture f;
    grantPoints(f.store.store(), 50);
    f.open();
    EmblemCard* crown = f.emblem(QStringLiteral("spark_crown"));
    QVERIFY(crown->button()->isEnabled());
    // The points go without a change announcement, so the card still offers the purchase.
    execSql(f.store.store(), QStringLiteral("DELETE FROM activity_log"));
    crown->button()->click();
    // The store checks the balance again at the moment of buying: 40 points wanted, 0 left, 40
    // missing.
    QCOMPARE(f.notice(), QStringLiteral("Dafür fehlen noch 40 Belohnungspunkte."));
    QVERIFY(f.store->rewardSummary().ownedItemIds.isEmpty());
}

void RewardsPageTest::unknownEquippedEmblemShowsThePlainIcon()
{
    Fixture f;
    // Set directly, since equipEmblem() refuses an emblem that is not owned.
    f.store->setSetting(QStringLiteral("equipped_emblem_id"), QStringLiteral("no_such_emblem"));
    f.open();
    QCOMPARE(f.header->emblemWidget(), nullptr);
    QTRY_COMPARE(f.header->balanceLabel(), QStringLiteral("0 \u2726"));
}

void RewardsPageTest::italianTexts_data()
{
    // Each row holds a finished sentence, with item names and numbers already filled in. The
    // translation therefore has to recognise the sentence around them, carry numbers such as 1990
    // and 40 over unchanged and translate the item name too.
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("italian");
    QTest::newRow("bought") << QStringLiteral("Funkenkrone gehört jetzt dir.") << QStringLiteral("Corona scintillante ora è tuo.");
    QTest::newRow("unlocked") << QStringLiteral("Kuss-Pink freigeschaltet.") << QStringLiteral("Rosa bacio sbloccato.");
    QTest::newRow("balance") << QStringLiteral("1990 verdient · 40 im Store ausgegeben")
                             << QStringLiteral("1990 guadagnati · 40 spesi nello store");
    QTest::newRow("missing points") << QStringLiteral("Dafür fehlen noch 40 Belohnungspunkte.")
                                    << QStringLiteral("Ti mancano ancora 40 punti ricompensa.");
    QTest::newRow("already owned") << QStringLiteral("Dieses Emblem besitzt du bereits.") << QStringLiteral("Possiedi già questo emblema.");
}

void RewardsPageTest::italianTexts()
{
    QFETCH(QString, german);
    QFETCH(QString, italian);
    QCOMPARE(localizedText(german, QStringLiteral("it")), italian);
}

QTEST_MAIN(RewardsPageTest)
#include "rewards_page_test.moc"
