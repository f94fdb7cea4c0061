/*
 * Keeps the points account and the store on top of the database. Earned points are the sum of
 * activity_log, spent points are the current prices of the items in store_purchases, and the
 * balance is derived from the two whenever it is needed. Buying and the store cheat change several
 * things that must agree, so they read and write inside one transaction and call notifyChanged()
 * after the commit. Equipped items live in settings, apart from the purchases, which is why the
 * cheat has to save and restore them separately.
 */
#include "data/app_database.h"

#include "data/errors.h"
#include "data/sql.h"

#include <nlohmann/json.hpp>

namespace lorvane {

namespace {

using json = nlohmann::ordered_json;

qint64 earnedPoints(const QSqlDatabase& db)
{
    // SUM over an empty table is NULL; COALESCE turns that into 0.
    return sql::count(db, QStringLiteral("SELECT COALESCE(SUM(points), 0) FROM activity_log"));
}

QSet<QString> ownedItemIds(const QSqlDatabase& db)
{
    QSet<QString> owned;
    QSqlQuery query = sql::exec(db, QStringLiteral("SELECT item_id FROM store_purchases"));
    while (query.next())
        owned.insert(query.value(0).toString());
    return owned;
}

qint64 spentPoints(const QSet<QString>& owned)
{
    qint64 spent = 0;
    // Uses today's catalogue price: spark_crown and design_neon_violet together cost 40 + 120 =
    // 160. An owned id that has left the catalogue costs 0 but stays owned.
    for (const QString& id : owned)
        spent += storeItemPrices().value(id, 0);
    return spent;
}

void putSetting(const QSqlDatabase& db, const QString& key, const QString& value)
{
    sql::exec(db, QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"), {key, value});
}

void removeSetting(const QSqlDatabase& db, const QString& key)
{
    sql::exec(db, QStringLiteral("DELETE FROM settings WHERE key = ?"), {key});
}

// The presence of this key marks the cheat as active; its value is not looked at. The next three
// keys hold the state to return to and exist only alongside it.
const QString cheatEnabledKey = QStringLiteral("store_cheat_enabled");
const QString cheatSnapshotKey = QStringLiteral("store_cheat_snapshot");
const QString cheatEmblemKey = QStringLiteral("store_cheat_emblem");
const QString cheatDesignKey = QStringLiteral("store_cheat_design");
const QString equippedEmblemKey = QStringLiteral("equipped_emblem_id");
const QString equippedDesignKey = QStringLiteral("equipped_design_id");

} // namespace

void AppDatabase::_reward(const QSqlDatabase& db, const QString& actionKey)
{
    // The points are fixed at the time of writing. The insert runs on the connection passed in, so
    // it joins a transaction the caller has open there.
    sql::exec(db, QStringLiteral("INSERT INTO activity_log (id, action, points, created_at) VALUES (?, ?, ?, ?)"),
              {newId(), actionKey, rewardPointsFor(actionKey), nowText()});
}

void AppDatabase::_backfillRewardPoints(const QSqlDatabase& db)
{
    // The marker makes this a one-time grant; without it each run would credit the same records
    // again. Demo mode gets no bonus and no marker.
    if (m_demoMode || setting(QStringLiteral("rewards_legacy_backfill_v1")))
        return;

    struct Bonus {
        const char* countSql;
        int multiplier;
        const char* text;
    };
    // The multipliers equal the points for person_added, rating_saved, timeline_added,
    // lorvane_added and interview_saved, but are separate numbers: changing the catalogue does not
    // change them.
    static const Bonus bonuses[] = {
        {"SELECT COUNT(*) FROM persons WHERE deleted_at IS NULL", 25, "Vorhandene Personen"},
        {"SELECT COUNT(*) FROM ratings", 8, "Vorhandene Bewertungen"},
        {"SELECT COUNT(*) FROM events", 10, "Vorhandene Timeline-Einträge"},
        {"SELECT COUNT(*) FROM lorvane_entries", 12, "Vorhandene Lorvane-Einträge"},
        // Blank as QString::trimmed() sees it: tabs, line breaks and every Unicode space too.
        {"SELECT COUNT(*) FROM interview_answers"
         " WHERE trim(answer, char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199,"
         " 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)) <> '' OR rating IS NOT NULL",
         5, "Vorhandene Interview-Antworten"},
    };

    // The bonus rows and the marker are committed together, so points cannot be stored without the
    // marker that prevents a second grant.
    sql::Transaction transaction(db);
    const QString now = nowText();
    for (const Bonus& bonus : bonuses) {
        qint64 count = 0;
        // Caught per entry, so one unreadable table does not cost the user the bonuses for the
        // others.
        try {
            count = sql::count(db, QString::fromUtf8(bonus.countSql));
        } catch (const DatabaseError&) {
            count = 0; // a count that cannot be read earns nothing
        }
        const qint64 points = count * bonus.multiplier;
        // Avoids log entries worth nothing. With 12 persons the first entry earns 12 × 25 = 300
        // points.
        if (points == 0)
            continue;
        sql::exec(db, QStringLiteral("INSERT INTO activity_log (id, action, points, created_at) VALUES (?, ?, ?, ?)"),
                  {newId(), QStringLiteral("Startbonus: ") + QString::fromUtf8(bonus.text), points, now});
    }
    // Set even when no bonus was due, so records created later earn through _reward() only and are
    // not counted here as well.
    putSetting(db, QStringLiteral("rewards_legacy_backfill_v1"), QStringLiteral("true"));
    transaction.commit();
    notifyChanged();
}

RewardSummary AppDatabase::rewardSummary()
{
    const QSqlDatabase database = db();
    RewardSummary summary;
    summary.earnedPoints = earnedPoints(database);
    summary.ownedItemIds = ownedItemIds(database);
    // Needs the owned ids read just before; the price sum is taken over exactly the set that is
    // returned.
    summary.spentPoints = spentPoints(summary.ownedItemIds);
    summary.equippedEmblemId = setting(equippedEmblemKey);
    return summary;
}

void AppDatabase::buyEmblem(const QString& itemId)
{
    // Rejects unknown ids before a transaction is opened. Design ids pass too, since the price
    // table covers both kinds.
    const auto price = storeItemPrices().constFind(itemId);
    if (price == storeItemPrices().constEnd())
        throw StateError(QStringLiteral("Dieses Emblem ist nicht verfügbar."));

    const QSqlDatabase database = db();
    {
        // Ownership, balance and insert share one transaction, so the decision and the purchase
        // rest on the same data. The inner block ends the transaction object before listeners are
        // notified.
        sql::Transaction transaction(database);
        const QSet<QString> owned = ownedItemIds(database);
        if (owned.contains(itemId))
            throw StateError(QStringLiteral("Dieses Emblem besitzt du bereits."));
        const qint64 earned = earnedPoints(database);
        const qint64 spent = spentPoints(owned);
        // The cheat lifts only the price check; owning the item already is still refused.
        // Purchases made under it are counted as spent, so the balance can go below zero
        // meanwhile.
        if (!setting(cheatEnabledKey) && earned - spent < *price) {
            // With 100 earned, 40 spent and a price of 90, the balance of 60 is short by 90 + 40 −
            // 100 = 30.
            const qint64 missing = *price + spent - earned;
            throw StateError(QStringLiteral("Dafür fehlen noch %1 Belohnungspunkte.").arg(missing));
        }
        sql::exec(database, QStringLiteral("INSERT INTO store_purchases (item_id, purchased_at) VALUES (?, ?)"),
                  {itemId, nowText()});
        transaction.commit();
    }
    notifyChanged();
}

void AppDatabase::equipEmblem(const std::optional<QString>& emblemId)
{
    // No id means taking the emblem off, which needs no ownership.
    if (!emblemId) {
        deleteSetting(equippedEmblemKey);
        return;
    }
    // Checked before the setting is written, so a refused call leaves the current emblem in place.
    if (!rewardSummary().ownedItemIds.contains(*emblemId))
        throw StateError(QStringLiteral("Dieses Emblem wurde noch nicht gekauft."));
    setSetting(equippedEmblemKey, *emblemId);
}

void AppDatabase::equipDesign(const std::optional<QString>& designId)
{
    if (!designId) {
        deleteSetting(equippedDesignKey);
        return;
    }
    // Designs are bought into the same table as emblems, so the same set of owned ids answers for
    // them.
    if (!rewardSummary().ownedItemIds.contains(*designId))
        throw StateError(QStringLiteral("Dieses Design wurde noch nicht gekauft."));
    setSetting(equippedDesignKey, *designId);
}

// Switching on saves purchases and equipped items; switching off puts them back and discards
// whatever was bought or equipped in between. Asking for the state already in force changes no
// data but still commits and notifies.
void AppDatabase::setStoreCheat(bool enabled)
{
    const QSqlDatabase database = db();
    {
        sql::Transaction transaction(database);
        // Read inside the transaction. Without this test a second switch-on would overwrite the
        // snapshot with purchases made under the cheat.
        const bool active = setting(cheatEnabledKey).has_value();
        if (enabled && !active) {
            json snapshot = json::array();
            for (const Row& row : sql::rows(database, QStringLiteral("SELECT * FROM store_purchases"))) {
                json object = json::object();
                for (qsizetype i = 0; i < row.size(); ++i) {
                    const QVariant& value = row.values().at(i);
                    const std::string key = row.columns().at(i).toStdString();
                    // Values are stored as text and NULL as JSON null, which the restore tells
                    // apart with is_string().
                    object[key] = value.isNull() ? json(nullptr) : json(value.toString().toStdString());
                }
                snapshot.push_back(std::move(object));
            }
            putSetting(database, cheatSnapshotKey, QString::fromStdString(snapshot.dump()));
            // The equipped ids are in settings, not in store_purchases, so the snapshot above does
            // not cover them.
            putSetting(database, cheatEmblemKey, setting(equippedEmblemKey).value_or(QStringLiteral("")));
            putSetting(database, cheatDesignKey, setting(equippedDesignKey).value_or(QStringLiteral("")));
            sql::exec(database, QStringLiteral("INSERT INTO settings (key, value) VALUES (?, 'true')"), {cheatEnabledKey});
        } else if (!enabled && active) {
            json snapshot = json::array();
            if (const auto text = setting(cheatSnapshotKey)) {
                // With exceptions turned off, broken JSON yields a discarded value that is no
                // array. It is then treated like a missing snapshot: an empty list, leaving no
                // purchases after the delete below.
                snapshot = json::parse(text->toStdString(), nullptr, false);
                if (!snapshot.is_array())
                    snapshot = json::array();
            }
            // The table is emptied first because the inserts alone would leave the items bought
            // under the cheat in place.
            sql::exec(database, QStringLiteral("DELETE FROM store_purchases"));
            for (const json& object : snapshot) {
                // The contains() test must come first: operator[] on a const object requires the
                // key to exist.
                if (!object.is_object() || !object.contains("item_id") || !object["item_id"].is_string())
                    continue;
                const QString purchasedAt = object.contains("purchased_at") && object["purchased_at"].is_string()
                    ? QString::fromStdString(object["purchased_at"].get<std::string>())
                    : nowText();
                // OR IGNORE lets an entry that conflicts with an existing row be skipped instead
                // of aborting the restore.
                sql::exec(database, QStringLiteral("INSERT OR IGNORE INTO store_purchases (item_id, purchased_at) VALUES (?, ?)"),
                          {QString::fromStdString(object["item_id"].get<std::string>()), purchasedAt});
            }
            const std::pair<QString, QString> restore[] = {
                {equippedEmblemKey, cheatEmblemKey},
                {equippedDesignKey, cheatDesignKey},
            };
            for (const auto& [equippedKey, savedKey] : restore) {
                const std::optional<QString> saved = setting(savedKey);
                // A saved id that is missing or empty clears the setting, so an item equipped
                // under the cheat does not stay on.
                if (saved && !saved->isEmpty())
                    putSetting(database, equippedKey, *saved);
                else
                    removeSetting(database, equippedKey);
            }
            // Must come after the restore, which still reads three of these keys. Removing the
            // enabled key lets the next switch-on take a fresh snapshot.
            for (const QString& key : {cheatEnabledKey, cheatSnapshotKey, cheatEmblemKey, cheatDesignKey})
                removeSetting(database, key);
        }
        transaction.commit();
    }
    notifyChanged();
}

} // namespace lorvane
