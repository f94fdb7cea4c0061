/*
 * Adds a fixed set of invented persons to a store, with ratings, tags, painted portraits, custom
 * field values and two saved filters. One person is the detail person: her presence marks the
 * store as already filled, and other fixtures fetch her for the profile pictures. The two public
 * functions call each other, which ends because the detail person is saved before the lookup takes
 * place.
 */
#include "people_demo.h"

#include "data/app_database.h"
#include "data/sql.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QUuid>

namespace lorvane {

namespace {

// Has to match one name in entries() exactly. Otherwise the store would never count as filled.
const QString detailName = QStringLiteral("Mara Lindqvist");

// Statuses, ratings and tags are given by position in the store's lists, and positions beyond
// their end are skipped.
struct DemoEntry {
    const char* name;
    const char* location;  // empty: none
    bool favorite;
    int status;            // index into the statuses, -1 none
    QList<double> ratings; // by category position; fewer entries leave categories unrated
    QList<int> tags;       // indexes into the tags
    bool contactEnded;
    QRgb pictureTone;      // 0: no picture
};

const QList<DemoEntry>& entries()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<DemoEntry> list = {
        {"Mara Lindqvist", "Stockholm", true, 2, {9, 9, 10, 9, 8, 9, 9}, {0, 1, 3}, false, 0xFFB06AB3},
        {"Giulia Ferrante", "Milano", true, 0, {8, 9, 9, 8, 9, 7, 8}, {1, 2}, false, 0xFF4F86C6},
        {"Nele Sommerfeld", "Hamburg", false, 1, {7, 6, 9, 8, 7, 7, 7}, {4}, false, 0xFF5FA777},
        {"Jana Keller", "Zürich", false, 3, {6, 7, 8, 7, 6, 6, 6}, {}, true, 0},
        {"Valentina Moretti", "Roma", false, 2, {8, 8, 9, 9, 8}, {2, 3}, false, 0xFFD08A4C},
        {"Ida Falkenberg", "", false, -1, {}, {}, false, 0},
        {"Romy Achterberg", "Leipzig", false, 4, {5, 6, 7, 6}, {5}, true, 0},
    };
    return list;
}

// A soft, invented portrait: a gradient backdrop with a head-and-shoulders silhouette.
QString paintPortrait(const QString& folder, const QString& name, QRgb tone)
{
    // The new image holds undefined pixels, but the backdrop below covers all of it.
    QImage image(320, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One tone drives the whole picture: lighter and darker shades of it make the backdrop, a much
    // darker one the figure.
    const QColor base = QColor::fromRgb(tone);
    QLinearGradient backdrop(0, 0, 320, 320);
    backdrop.setColorAt(0, base.lighter(150));
    backdrop.setColorAt(1, base.darker(140));
    painter.fillRect(image.rect(), backdrop);
    // A faint white light from the upper left that fades to nothing at a radius of 220.
    QRadialGradient glow(QPointF(110, 80), 220);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);
    const QColor figure = base.darker(220);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    QPainterPath shoulders;
    // Starts and ends at 330, below the 320 pixel edge, so the shoulders run out of the picture
    // instead of ending in a visible line.
    shoulders.moveTo(40, 330);
    shoulders.cubicTo(50, 230, 110, 205, 160, 205);
    shoulders.cubicTo(210, 205, 270, 230, 280, 330);
    painter.drawPath(shoulders);
    // The head reaches from 74 down to 206 and so just overlaps the shoulders, whose top is at
    // 205.
    painter.drawEllipse(QPointF(160, 140), 58, 66);
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

} // namespace

void ensurePeopleDemo(AppDatabase& store)
{
    // The store's search may return more than exact matches, so the name is compared again.
    for (const Person& person : store.persons(detailName)) {
        if (person.name == detailName)
            return;
    }
    const QSqlDatabase db = store.db();
    const QList<Status> statuses = store.statuses();
    const QList<Tag> tags = store.tags();
    // Ids in table order; the ratings of an entry are matched to them by position.
    QStringList categories;
    for (const Row& row : store.table(QStringLiteral("rating_categories")))
        categories.append(row.value(u"id").toString());

    // Two more field types for the detail picture: a number and a date.
    sql::exec(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES (?, 'person', ?, ?, ?)"),
              {QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("Treffen"), QStringLiteral("Zahl"), 6});
    sql::exec(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES (?, 'person', ?, ?, ?)"),
              {QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("Datum"), QStringLiteral("Datum"), 7});

    const QString pictures = QDir(store.storageRoot()).filePath(QStringLiteral("demo_pictures"));
    QDir().mkpath(pictures);
    for (const DemoEntry& entry : entries()) {
        const QString location = QString::fromUtf8(entry.location);
        // Missing values are passed as null variants, so an empty location is not stored as an
        // empty text and a status of -1 leaves the person without one.
        ColumnValues values = {
            {QStringLiteral("name"), QString::fromUtf8(entry.name)},
            {QStringLiteral("location"), location.isEmpty() ? QVariant() : QVariant(location)},
            {QStringLiteral("favorite"), entry.favorite},
            {QStringLiteral("status_id"), entry.status >= 0 && entry.status < statuses.size() ? QVariant(statuses.at(entry.status).id) : QVariant()},
            {QStringLiteral("contact_ended"), entry.contactEnded},
            {QStringLiteral("notes"), QStringLiteral("Erfundener Demo-Eintrag. Ruhiges erstes Kennenlernen, klare Absprachen und "
                                                     "viel gemeinsamer Humor. Respekt und Einvernehmen stehen immer zuerst.")},
        };
        const QString id = store.savePerson(values);
        // Valentina has five ratings, Romy four and Ida none, which shows partly rated and unrated
        // persons.
        for (qsizetype position = 0; position < entry.ratings.size() && position < categories.size(); ++position)
            store.saveRating(id, categories.at(position), entry.ratings.at(position));
        for (const int tag : entry.tags) {
            if (tag < tags.size())
                store.togglePersonTag(id, tags.at(tag).id, true);
        }
        // The portrait file is named after the person's id, so no two entries share one.
        if (entry.pictureTone != 0)
            store.copyAvatar(paintPortrait(pictures, id, entry.pictureTone), id);
    }

    // This calls ensurePeopleDemo again, which returns at once because the detail person now
    // exists. Before the loop above it would recurse without end.
    const Person detail = demoDetailPerson(store);
    // Read after the two inserts, so the new number and date fields are included.
    const QList<CustomField> fields = store.customFields();
    const QStringList values = {QStringLiteral("Ruhige Abende, gute Gespräche"), QStringLiteral("Klar besprochen"),
                                QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("Hotelbar am Hafen"),
                                QStringLiteral("3"), QStringLiteral("2025-11-14")};
    // Values are paired with fields by position, the last two being the number and the date.
    // Surplus fields stay empty and surplus values are ignored.
    for (qsizetype index = 0; index < fields.size() && index < values.size(); ++index)
        store.saveCustomValue(fields.at(index).id, detail.id, values.at(index));

    // Matches Mara and Giulia, the two favourites among the entries.
    PeopleFilterConfig favorites;
    favorites.favoritesOnly = true;
    favorites.sortMode = QStringLiteral("name");
    store.saveFilter(QStringLiteral("Favoriten"), favorites);
    PeopleFilterConfig strong;
    strong.minScore = 8;
    store.saveFilter(QStringLiteral("Ab 8 Punkten"), strong);
}

// Fills the store if needed, so callers do not have to prepare it first.
Person demoDetailPerson(AppDatabase& store)
{
    ensurePeopleDemo(store);
    for (const Person& person : store.persons(detailName)) {
        if (person.name == detailName)
            return person;
    }
    return store.persons().first();
}

} // namespace lorvane
