/*
 * Checks the reward rules directly on the store, without any window: the start bonus for existing
 * data, buying, equipping, the test mode and the catalogues. Each test works on its own TestStore,
 * puts points into activity_log by SQL and then calls the store's methods. Results are read back
 * through rewardSummary(), where the balance is earned minus spent points, or from the settings
 * and store_purchases. A refused action throws a StateError, whose message failureOf() hands to
 * the comparison.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "support/test_store.h"

#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::execSql;
using lorvane::test::scalarSql;

namespace {

// Adds to the earned points without going through the store, so the revision is not a measure of
// it. SQLite makes the random id; the date is a dummy, because the sum does not depend on it.
void grantPoints(AppDatabase& store, int points)
{
    execSql(store, QStringLiteral("INSERT INTO activity_log (id, action, points, created_at) VALUES (lower(hex(randomblob(16))), 'test', ?, 'x')"), {points});
}

// Returns the message of a refused action, or an empty string when the action went through, so a
// missing refusal fails the comparison with the expected text. Exceptions other than StateError
// pass through and fail the test.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const StateError& error) {
        return error.message();
    }
    return QString();
}

// Sorted by id, so that comparisons do not depend on the order of buying.
QStringList purchases(AppDatabase& store)
{
    QStringList ids;
    for (const Row& row : sql::rows(store.db(), QStringLiteral("SELECT item_id FROM store_purchases ORDER BY item_id")))
        ids.append(row.value(u"item_id").toString());
    return ids;
}

} // namespace

class RewardsTest : public QObject {
    Q_OBJECT

private slots:
    void freshJournalHasNoBonusButTheMarker()
    {
        TestStore store;
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt(), 0);
        // The marker is set even when there was nothing to reward. Without it, data entered later
        // would earn the start bonus at the next opening.
        QCOMPARE(store->setting(QStringLiteral("rewards_legacy_backfill_v1")), std::optional<QString>(QStringLiteral("true")));
        QCOMPARE(store->rewardSummary().balance(), 0);
    }

    void startBonusCountsExistingData()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // Two different seeded categories are needed, because a person can have one rating per
        // category and the rating must refer to an existing one.
        const QString category = scalarSql(db, QStringLiteral("SELECT id FROM rating_categories LIMIT 1")).toString();
        const QString other = scalarSql(db, QStringLiteral("SELECT id FROM rating_categories LIMIT 1 OFFSET 1")).toString();
        // Two live persons and a deleted one, four ratings of which one belongs to the deleted
        // person, one entry, and three answers of which two are blank. The last statement removes
        // the marker, so the store looks as if the bonus had not been given yet.
        const QStringList setup = {
            "INSERT INTO persons (id, created_at, updated_at) VALUES ('a', 'x', 'x')",
            "INSERT INTO persons (id, created_at, updated_at) VALUES ('b', 'x', 'x')",
            "INSERT INTO persons (id, created_at, updated_at, deleted_at) VALUES ('c', 'x', 'x', 'x')",
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES ('r1', 'a', '" + category + "', 5, 'x', 'x')",
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES ('r2', 'a', '" + other + "', 5, 'x', 'x')",
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES ('r3', 'b', '" + category + "', 5, 'x', 'x')",
            "INSERT INTO ratings (id, person_id, category_id, value, created_at, updated_at) VALUES ('r4', 'c', '" + category + "', 5, 'x', 'x')",
            "INSERT INTO lorvane_entries (id, title, status, created_at) VALUES ('g', 't', 'aktiv', 'x')",
            "INSERT INTO interview_answers (id, person_id, question_id, answer, updated_at) VALUES ('i1', 'a', 'interview_01', 'ja', 'x')",
            "INSERT INTO interview_answers (id, person_id, question_id, answer, updated_at) VALUES ('i2', 'a', 'interview_02', '  ', 'x')",
            // Tabs and line breaks are blank too.
            "INSERT INTO interview_answers (id, person_id, question_id, answer, updated_at)"
            " VALUES ('i3', 'a', 'interview_03', char(9) || char(10) || ' ' || char(13) || char(10), 'x')",
            "DELETE FROM settings WHERE key = 'rewards_legacy_backfill_v1'",
        };
        for (const QString& statement : setup)
            execSql(db, statement);

        // The bonus is given while the database is opened, so it takes a restart to trigger it.
        store.restart();
        // The ids say nothing about order; rowid gives the rows in the order they were written.
        const Rows rows = sql::rows(store->db(), QStringLiteral("SELECT action, points FROM activity_log ORDER BY rowid"));
        QCOMPARE(rows.size(), 4);
        const QStringList expectedActions = {"Startbonus: Vorhandene Personen", "Startbonus: Vorhandene Bewertungen",
                                             "Startbonus: Vorhandene Lorvane-Einträge", "Startbonus: Vorhandene Interview-Antworten"};
        // Two live persons at 25 make 50, the deleted one earns nothing. The ratings give 4 x 8 =
        // 32, so the one of the deleted person does count. One entry gives 12, and the one answer
        // that is not blank gives 5.
        const QList<int> expectedPoints = {50, 32, 12, 5};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows.at(i).value(u"action").toString(), expectedActions.at(i));
            QCOMPARE(rows.at(i).value(u"points").toInt(), expectedPoints.at(i));
        }
        // The marker is back now, so a second opening must not pay again: still four rows and 50 +
        // 32 + 12 + 5 = 99 points.
        store.restart();
        QCOMPARE(scalarSql(store.store(), QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt(), 4);
        QCOMPARE(store->rewardSummary().earnedPoints, 99);
    }

    void buyingNeedsTheFullPrice()
    {
        TestStore store;
        // One point below the crown's price of 40, to hit the boundary from below; the single
        // point granted later reaches it exactly.
        grantPoints(store.store(), 39);
        QCOMPARE(failureOf([&] { store->buyEmblem(QStringLiteral("spark_crown")); }),
                 QStringLiteral("Dafür fehlen noch 1 Belohnungspunkte."));
        QVERIFY(purchases(store.store()).isEmpty());

        grantPoints(store.store(), 1);
        // Taken after the grant, so that the rise can come from the purchase alone.
        const int revision = store->revision();
        store->buyEmblem(QStringLiteral("spark_crown"));
        QVERIFY(store->revision() > revision);
        const RewardSummary summary = store->rewardSummary();
        QCOMPARE(summary.balance(), 0);
        QCOMPARE(summary.spentPoints, 40);
        QVERIFY(summary.ownedItemIds.contains(QStringLiteral("spark_crown")));

        // More than enough points, so the refusal can only be due to ownership.
        grantPoints(store.store(), 100000);
        QCOMPARE(failureOf([&] { store->buyEmblem(QStringLiteral("spark_crown")); }),
                 QStringLiteral("Dieses Emblem besitzt du bereits."));
        // Designs are bought through buyEmblem() too, and a repeated purchase is refused with the
        // same wording that speaks of an emblem.
        store->buyEmblem(QStringLiteral("design_ocean_ice"));
        QCOMPARE(failureOf([&] { store->buyEmblem(QStringLiteral("design_ocean_ice")); }),
                 QStringLiteral("Dieses Emblem besitzt du bereits."));
    }

    void unknownAndUnownedItems()
    {
        TestStore store;
        grantPoints(store.store(), 100000);
        // The balance would cover any price here, so the refusal shows that the id itself is
        // checked.
        QCOMPARE(failureOf([&] { store->buyEmblem(QStringLiteral("no_such_item")); }),
                 QStringLiteral("Dieses Emblem ist nicht verfügbar."));
        QCOMPARE(failureOf([&] { store->equipEmblem(QStringLiteral("neon_kiss")); }),
                 QStringLiteral("Dieses Emblem wurde noch nicht gekauft."));
        QCOMPARE(failureOf([&] { store->equipDesign(QStringLiteral("design_kiss_pink")); }),
                 QStringLiteral("Dieses Design wurde noch nicht gekauft."));
        // A refused equip must leave no trace in the settings.
        QCOMPARE(store->setting(QStringLiteral("equipped_emblem_id")), std::nullopt);

        // An owned id outside the price table costs nothing and matches no catalogue entry.
        execSql(store.store(), QStringLiteral("INSERT INTO store_purchases VALUES ('retired_item', 'x')"));
        QCOMPARE(store->rewardSummary().spentPoints, 0);
        // Lookups give an empty result for an unknown id and also for no id at all, so callers can
        // pass an unset equipped id straight in.
        QVERIFY(!emblemById(QStringLiteral("retired_item")));
        QVERIFY(!designById(QStringLiteral("retired_item")));
        QVERIFY(!emblemById(std::nullopt));
        QCOMPARE(designById(QStringLiteral("design_royal_gold"))->color, 0xFFFFC857u);
    }

    void equippingReplacesAndTakesOff()
    {
        TestStore store;
        grantPoints(store.store(), 1000);
        store->buyEmblem(QStringLiteral("spark_crown"));
        store->buyEmblem(QStringLiteral("neon_kiss"));
        store->equipEmblem(QStringLiteral("spark_crown"));
        // No taking off in between: the second emblem simply replaces the first.
        store->equipEmblem(QStringLiteral("neon_kiss"));
        QCOMPARE(store->rewardSummary().equippedEmblemId, std::optional<QString>(QStringLiteral("neon_kiss")));
        store->equipEmblem(std::nullopt);
        QCOMPARE(store->rewardSummary().equippedEmblemId, std::nullopt);
    }

    void storeTestModeTakesEverythingBack()
    {
        TestStore store;
        // Enough for both purchases below, so the state before the test mode is one reached by
        // regular buying.
        grantPoints(store.store(), 210);
        store->buyEmblem(QStringLiteral("neon_kiss"));
        store->buyEmblem(QStringLiteral("design_neon_violet"));
        store->equipEmblem(QStringLiteral("neon_kiss"));
        const RewardSummary before = store->rewardSummary();

        store->setStoreCheat(true);
        // At 39500 points this is far beyond the 210 earned, so the purchase succeeds thanks to
        // the test mode and pushes the balance below zero.
        store->buyEmblem(QStringLiteral("midnight_cruiser"));
        store->buyEmblem(QStringLiteral("design_emerald_noir"));
        store->equipEmblem(QStringLiteral("midnight_cruiser"));
        store->equipDesign(QStringLiteral("design_emerald_noir"));
        QVERIFY(store->rewardSummary().balance() < 0);
        // A second snapshot taken here would contain the test purchases, and switching off would
        // then keep them.
        store->setStoreCheat(true); // the first snapshot stays

        store->setStoreCheat(false);
        const RewardSummary after = store->rewardSummary();
        QCOMPARE(after.ownedItemIds, before.ownedItemIds);
        QCOMPARE(after.balance(), before.balance());
        QCOMPARE(after.equippedEmblemId, std::optional<QString>(QStringLiteral("neon_kiss")));
        // No design was equipped before the test mode, so restoring means removing the setting,
        // not writing an empty one.
        QCOMPARE(store->setting(QStringLiteral("equipped_design_id")), std::nullopt);
        // The mode keeps its state in these settings. None may stay behind, or a later run would
        // start from an old snapshot.
        for (const char* key : {"store_cheat_enabled", "store_cheat_snapshot", "store_cheat_emblem", "store_cheat_design"})
            QCOMPARE(store->setting(QString::fromUtf8(key)), std::nullopt);

        // Read after the mode was switched off, so the comparison below sees the one step of the
        // redundant call.
        const int revision = store->revision();
        store->setStoreCheat(false); // already off: nothing changes but the announcement
        QCOMPARE(store->revision(), revision + 1);
        QCOMPARE(purchases(store.store()), (QStringList{"design_neon_violet", "neon_kiss"}));
    }

    void catalogues()
    {
        QCOMPARE(emblemCatalog().size(), 39);
        QCOMPARE(designCatalog().size(), 7);
        // 39 emblems plus 7 designs: both share one price table, so an id used twice or an item
        // without a price would break the sum.
        QCOMPARE(storeItemPrices().size(), 46);
        QCOMPARE(storeItemPrices().value(QStringLiteral("midnight_cruiser")), 39500);
        QCOMPARE(rewardPointsFor(QStringLiteral("timeline_changed")), 4);
        // An action without its own entry still earns 2 points, not 0.
        QCOMPARE(rewardPointsFor(QStringLiteral("unknown_action")), 2);
    }
};

// Needs no windows, so a core application without a display is enough.
QTEST_GUILESS_MAIN(RewardsTest)
#include "rewards_test.moc"
