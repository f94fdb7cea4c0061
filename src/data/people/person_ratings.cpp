// A person's ratings per category.
#include "data/app_database.h"

#include "data/errors.h"
#include "data/rewards/reward_actions.h"
#include "data/sql.h"
#include "data/values/typed_values.h"

#include <cmath>

namespace lorvane {

// Lists and stores one person's value per rating category. The read starts from rating_categories
// and left-joins ratings, so an active category the person has no rating in still yields a row,
// with an empty value. The write puts a complete row in place of the pair's earlier one, then
// records the reward and announces the change, in that order.
QList<CategoryRating> AppDatabase::ratingsFor(const QString& personId)
{
    using namespace values;
    QSqlQuery query = sql::exec(db(), QStringLiteral(
        "SELECT c.id, c.name, c.description, c.min_value, c.max_value, c.weight, c.active, c.position, r.value"
        " FROM rating_categories c"
        " LEFT JOIN ratings r ON r.category_id = c.id AND r.person_id = ?"
        " WHERE c.active = 1 ORDER BY c.position, c.rowid"), {personId});
    QList<CategoryRating> ratings;
    while (query.next()) {
        CategoryRating rating;
        rating.categoryId = text(query.value(0));
        rating.name = text(query.value(1));
        rating.description = optionalText(query.value(2));
        rating.minValue = real(query.value(3), 0);
        rating.maxValue = real(query.value(4), 10);
        rating.weight = real(query.value(5), 1);
        rating.active = flag(query.value(6));
        rating.position = static_cast<int>(integer(query.value(7)));
        rating.value = optionalReal(query.value(8));
        ratings.append(rating);
    }
    return ratings;
}

void AppDatabase::saveRating(const QString& personId, const QString& categoryId, double value)
{
    // NaN and infinity are refused before anything is written. A finite value outside the
    // category's scale is stored as given; sliderValue() holds it within the slider's range later.
    if (!std::isfinite(value))
        throw ArgumentError(QStringLiteral("A rating must be a finite number."));
    // One instant fills both time columns, so rating a category again also renews created_at, and
    // the row gets a new id.
    const QString now = nowText();
    // Replace: the pair (person, category) is unique, so a save rewrites the whole row.
    sql::exec(db(), QStringLiteral(
        "INSERT OR REPLACE INTO ratings (id, person_id, category_id, value, created_at, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?)"), {newId(), personId, categoryId, value, now, now});
    _reward(db(), rewardAction::ratingSaved);
    notifyChanged();
}

} // namespace lorvane
