/*
 * Holds the store's goods and the points each action earns, and answers lookups on them. The
 * emblem and design tables are the only place prices are written; storeItemPrices() merges them
 * into one hash, which the purchase and spending code in rewards.cpp reads. Every table is a
 * function-local static, built on first use and then shared by reference, while the lookups by id
 * hand out copies. Nothing here touches the database.
 */
#include "data/rewards/reward_catalog.h"

namespace lorvane {

const QList<Emblem>& emblemCatalog()
{
    // The id is what store_purchases and the equipped setting keep. Renaming one leaves stored
    // rows pointing at an unknown item, which then counts as costing 0 points. Entries are not
    // sorted by price as a whole: moon_wolf at 1100 is followed by velvet_rose at 180.
    static const QList<Emblem> catalog = {
        {"spark_crown", "Funkenkrone", "assets/emblems/spark_crown.png", 40, 0xFF9B8CFF, 0},
        {"neon_kiss", "Neon-Kuss", "assets/emblems/neon_kiss.png", 90, 0xFFFF5BA7, 0},
        {"midnight_compass", "Mitternachts-Kompass", "assets/emblems/midnight_compass.png", 170, 0xFF40C9FF, 0},
        {"gold_laurel", "Goldene Aura", "assets/emblems/gold_laurel.png", 300, 0xFFFFC857, 0},
        {"cosmic_rocket", "Kosmischer Antrieb", "assets/emblems/cosmic_rocket.png", 500, 0xFF768CFF, 0},
        {"diamond_throne", "Diamant-Thron", "assets/emblems/diamond_throne.png", 850, 0xFF63E6BE, 0},
        {"moon_wolf", "Lupo Lunare", "assets/emblems/moon_wolf.png", 1100, 0xFF6AC8FF, 0},
        {"velvet_rose", "Samtrose", "assets/emblems/premium_01.png", 180, 0xFFDD2F6E, 1},
        {"midnight_mask", "Mitternachtsmaske", "assets/emblems/premium_02.png", 260, 0xFFA358E8, 2},
        {"champagne_spark", "Champagner-Funken", "assets/emblems/premium_03.png", 340, 0xFFFFC857, 1},
        {"velvet_key", "Samt-Schlüssel", "assets/emblems/premium_04.png", 430, 0xFFC67AFF, 3},
        {"lunar_lips", "Mondkuss", "assets/emblems/premium_05.png", 550, 0xFFFF78BD, 1},
        {"neon_inferno", "Neon-Inferno", "assets/emblems/premium_06.png", 680, 0xFFFF5B75, 2},
        {"silk_whisper", "Seidenflüstern", "assets/emblems/premium_07.png", 820, 0xFFF25BA9, 3},
        {"heart_sovereign", "Herz-Souverän", "assets/emblems/premium_08.png", 980, 0xFFFFBD4A, 1},
        {"secret_vault", "Geheimes Siegel", "assets/emblems/premium_09.png", 1150, 0xFFB68CFF, 3},
        {"electric_chemistry", "Elektrische Chemie", "assets/emblems/premium_10.png", 1350, 0xFFFF5BA7, 2},
        {"diamond_rose", "Diamantrose", "assets/emblems/premium_11.png", 1600, 0xFF86DFFF, 3},
        {"velvet_gaze", "Samtblick", "assets/emblems/premium_12.png", 1900, 0xFFDD65DF, 1},
        {"cosmic_desire", "Kosmisches Verlangen", "assets/emblems/premium_13.png", 2250, 0xFF9B8CFF, 2},
        {"vip_night", "VIP-Nacht", "assets/emblems/premium_14.png", 2650, 0xFFE54350, 3},
        {"golden_devotion", "Goldene Hingabe", "assets/emblems/premium_15.png", 3100, 0xFFFFCE5B, 1},
        {"midnight_throne", "Mitternachtsthron", "assets/emblems/premium_16.png", 3800, 0xFFB258E5, 3},
        {"corset_noir", "Korsett Noir", "assets/emblems/legendary_01.png", 4700, 0xFF9D6BE8, 4},
        {"golden_restraint", "Goldene Fessel", "assets/emblems/legendary_02.png", 5600, 0xFFFFC857, 5},
        {"velvet_blindfold", "Samtblindfold", "assets/emblems/legendary_03.png", 6600, 0xFFD9366D, 4},
        {"crystal_stiletto", "Kristall-Stiletto", "assets/emblems/legendary_04.png", 7800, 0xFFC591FF, 5},
        {"afterhours_martini", "Afterhours Martini", "assets/emblems/legendary_05.png", 9200, 0xFFEC6BFF, 4},
        {"parfum_noir", "Parfum Noir", "assets/emblems/legendary_06.png", 10800, 0xFFFFC85B, 5},
        {"midnight_cards", "Mitternachtskarten", "assets/emblems/legendary_07.png", 12600, 0xFFD93D58, 4},
        {"pearl_secret", "Perlengeheimnis", "assets/emblems/legendary_08.png", 14500, 0xFFFFDDC4, 5},
        {"raven_fan", "Rabenfächer", "assets/emblems/legendary_09.png", 16600, 0xFFD94E68, 4},
        {"champagne_rain", "Champagnerregen", "assets/emblems/legendary_10.png", 19000, 0xFFFFD65A, 5},
        {"vip_afterdark", "VIP After Dark", "assets/emblems/legendary_11.png", 21700, 0xFF9C66FF, 4},
        {"golden_luck", "Goldenes Glück", "assets/emblems/legendary_12.png", 24600, 0xFFFFC857, 5},
        {"secret_invitation", "Geheime Einladung", "assets/emblems/legendary_13.png", 27800, 0xFF6F8DCE, 4},
        {"private_reserve", "Private Reserve", "assets/emblems/legendary_14.png", 31300, 0xFFC48C58, 5},
        {"neon_vinyl", "Neon-Vinyl", "assets/emblems/legendary_15.png", 35100, 0xFFD05CFF, 5},
        {"midnight_cruiser", "Midnight Cruiser", "assets/emblems/legendary_16.png", 39500, 0xFF9B72EB, 5},
    };
    return catalog;
}

const QList<AppDesign>& designCatalog()
{
    // Design ids carry the "design_" prefix, which keeps them apart from the emblem ids they share
    // one price table and one purchase table with.
    static const QList<AppDesign> catalog = {
        {"design_neon_violet", "Neon Violett", 120, 0xFFB58CFF},
        {"design_kiss_pink", "Kuss-Pink", 220, 0xFFFF5BA7},
        {"design_midnight_blue", "Mitternachts-Blau", 380, 0xFF40C9FF},
        {"design_royal_gold", "Royal Gold", 650, 0xFFFFC857},
        {"design_crimson_night", "Crimson Night", 820, 0xFFD84A68},
        {"design_ocean_ice", "Ocean Ice", 950, 0xFF54D8E8},
        {"design_emerald_noir", "Emerald Noir", 1100, 0xFF36BD8A},
    };
    return catalog;
}

const QHash<QString, int>& rewardPointsByAction()
{
    // A new value affects later actions only, because AppDatabase::_reward() writes the points
    // into each log row. The keys must equal the ones the callers pass, such as those in
    // reward_actions.h.
    static const QHash<QString, int> points = {
        {"person_added", 25},
        {"person_edited", 6},
        {"profile_changed", 4},
        {"rating_saved", 8},
        {"timeline_added", 10},
        {"timeline_changed", 4},
        {"lorvane_added", 12},
        {"lorvane_changed", 6},
        {"interview_saved", 5},
        {"insider_added", 5},
        {"insider_edited", 3},
        {"negative_event_added", 5},
        {"negative_event_edited", 3},
    };
    return points;
}

int rewardPointsFor(const QString& actionKey)
{
    // An unknown key is no error: "person_added" gives 25, a key missing from the table gives 2.
    return rewardPointsByAction().value(actionKey, defaultRewardPoints);
}

const QHash<QString, int>& storeItemPrices()
{
    // Built once from both catalogues, so a new emblem or design becomes buyable just by being
    // added to its list.
    static const QHash<QString, int> prices = [] {
        QHash<QString, int> table;
        for (const Emblem& emblem : emblemCatalog())
            table.insert(emblem.id, emblem.price);
        // insert() overwrites an existing key, so a design sharing an emblem's id would silently
        // replace that emblem's price.
        for (const AppDesign& design : designCatalog())
            table.insert(design.id, design.price);
        return table;
    }();
    // These prices also value past purchases, as store_purchases rows are written without a price.
    // Raising one lowers the balance of everybody who already owns the item.
    return prices;
}

std::optional<Emblem> emblemById(const std::optional<QString>& id)
{
    // Lets callers pass an optional setting, such as the equipped emblem, straight through; it
    // also keeps the dereference below from reading an empty optional.
    if (!id)
        return std::nullopt;
    for (const Emblem& emblem : emblemCatalog()) {
        // The comparison is exact and case-sensitive. A linear scan is enough for a list this
        // short.
        if (emblem.id == *id)
            return emblem;
    }
    // Reached for ids outside this catalogue, design ids included, even though storeItemPrices()
    // knows those.
    return std::nullopt;
}

std::optional<AppDesign> designById(const std::optional<QString>& id)
{
    // Same guard as in emblemById(): without an id there is nothing to dereference.
    if (!id)
        return std::nullopt;
    for (const AppDesign& design : designCatalog()) {
        // Only designs are searched, so an emblem id ends in none here.
        if (design.id == *id)
            return design;
    }
    return std::nullopt;
}

} // namespace lorvane
