/*
 * Fills an empty journal with invented persons, ratings, events, goals and emblems, and hands back
 * a shell that is ready to be captured. Variety comes from arithmetic on running counters instead
 * of random numbers, so the pattern repeats from run to run while the dates follow the store's
 * clock. The emblem files are copied first, then demo mode is left, the store is filled if it has
 * no persons, and finally the shell gets time to refresh and load its pictures.
 */
#include "journal_fixture.h"

#include "shooter.h"

#include "app/app_shell.h"
#include "core/assets.h"
#include "data/app_database.h"
#include "data/sql.h"
#include "screens/rewards/animated_emblem.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace lorvane {

namespace {

// One row per person. The position in the table matters too, since it shifts the creation time and
// the ratings and decides who gets a note or a tag.
struct SamplePerson {
    const char* name;
    const char* location;
    int status;        // position in the status list, -1 for none
    bool favorite;
    bool contactEnded;
    int daysAgo;       // created
    double rating;     // 0 = not rated
    // How many events to create. The table adds up to 51, so the event counter in fill runs from 0
    // to 50.
    int events;
};

const SamplePerson samplePersons[] = {
    {"Lena Morgenroth", "Hamburg", 0, true, false, 820, 8.9, 7},
    {"Clara Winterstein", "Berlin", 1, true, false, 640, 8.6, 6},
    {"Sophie Brandauer", "Wien", 2, false, false, 610, 8.2, 5},
    {"Mara Lindqvist", "Kopenhagen", 1, false, false, 560, 7.9, 4},
    {"Giulia Ferretti", "Mailand", 3, true, false, 530, 7.8, 4},
    {"Elena Vasquez", "Barcelona", 0, false, true, 480, 7.4, 3},
    {"Johanna Seidel", "", 1, false, false, 450, 7.1, 3},
    {"Amélie Durand", "Lyon", 2, false, false, 410, 6.9, 3},
    {"Nora Kessler", "München", 0, false, false, 380, 6.6, 2},
    {"Isabel Moreau", "Paris", 4, false, false, 350, 6.2, 2},
    {"Katharina Adler", "", 1, false, false, 320, 5.8, 2},
    {"Leonie Hartmann", "Köln", 0, false, false, 300, 5.5, 2},
    {"Svenja Olsen", "Oslo", 2, false, true, 270, 4.9, 1},
    {"Valentina Rossi", "Rom", 1, false, false, 240, 4.4, 1},
    {"Paula Sommer", "Leipzig", -1, false, false, 200, 0, 1},
    {"Marie Falk", "Dresden", 1, false, false, 160, 0, 1},
    {"Ronja Berg", "", 0, false, false, 120, 0, 0},
    {"Alina Weber", "Stuttgart", 2, false, false, 90, 0, 1},
    {"Fiona Keller", "Zürich", 1, false, false, 60, 0, 0},
    {"Hanna Vogt", "Bremen", 0, false, false, 40, 0, 1},
    {"Tessa Jansen", "Amsterdam", 3, false, false, 25, 0, 0},
    {"Mila Novak", "Prag", 1, false, false, 12, 0, 1},
    {"Carla Nunes", "Lissabon", 0, false, false, 6, 0, 0},
    {"Zoe Albrecht", "Frankfurt", 2, true, false, 2, 0, 1},
};

const char* const eventTitles[] = {
    "Abendessen am Hafen", "Jazzbar und Spaziergang", "Kino mit Nachtspaziergang", "Wochenende am See",
    "Weinbar nach der Arbeit", "Ausstellung und Kaffee", "Konzert im Park", "Kochabend zu zweit",
};

// Every third title, starting with the first, becomes a reached goal: positions 0, 3 and 6 of the
// eight.
const char* const goalTitles[] = {
    "Wochenende in Lissabon planen", "Tanzkurs ausprobieren", "Mehr zuhören, weniger erzählen",
    "Eine Weinprobe organisieren", "Grenzen offen ansprechen", "Fotobuch vom Sommer gestalten",
    "Neues Lieblingsrestaurant finden", "Jahresrückblick schreiben",
};

// Does not check for existing rows; the caller must make sure that the journal has no persons, or
// everything is added a second time.
void fill(AppDatabase& store)
{
    // Days are subtracted in local time and converted back afterwards, so all sample times are
    // relative to the store's own clock.
    const QDateTime now = localDateTime(store.now());
    const QList<Status> statuses = store.statuses();
    const QList<EventType> types = store.eventTypes();
    store.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
    const QSqlDatabase db = store.db();
    // The ids are created here and kept, so that tags can be assigned below without reading them
    // back.
    QStringList tagIds;
    for (const char* name : {"Humorvoll", "Reiselustig", "Kulturfan", "Sportlich"}) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        sql::exec(db, QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {id, QString::fromUtf8(name)});
        tagIds.append(id);
    }

    // Counts on across persons, so titles, types, dates and ratings continue their cycle instead
    // of starting over with each person.
    int eventNumber = 0;
    int personNumber = 0;
    for (const SamplePerson& sample : samplePersons) {
        ColumnValues values = {
            {QStringLiteral("name"), QString::fromUtf8(sample.name)},
            {QStringLiteral("location"), QString::fromUtf8(sample.location)},
            {QStringLiteral("favorite"), sample.favorite},
            {QStringLiteral("contact_ended"), sample.contactEnded},
            {QStringLiteral("notes"), personNumber % 3 == 0 ? QStringLiteral("Erstes Treffen über Freunde.") : QString()},
        };
        // A status of -1, or one beyond the end of the list, leaves the column out, so that person
        // is saved without a status.
        if (sample.status >= 0 && sample.status < statuses.size())
            values.append({QStringLiteral("status_id"), statuses.at(sample.status).id});
        const QString id = store.savePerson(values);
        // Creation is backdated in a second step, after savePerson has returned the id. Each
        // person is moved back one more hour: Clara, number 1, was created 640 days and 1 hour
        // ago.
        store.update(QStringLiteral("persons"), id,
                     {{QStringLiteral("created_at"), localTimestamp(timePointFromLocal(now.addDays(-sample.daysAgo).addSecs(-3600 * personNumber)))}});
        // A rating of 0 writes no rows at all, so the person counts as not rated.
        if (sample.rating > 0) {
            int step = 0;
            for (const CategoryRating& category : store.ratingsFor(id)) {
                // Shifts each category by -0.8, -0.4, 0, 0.4 or 0.8. For Lena (number 0, base 8.9)
                // the first three steps give -0.8, 0 and 0.8, so 8.1, 8.9 and 9.7. Any five steps
                // in a row cover all five shifts and cancel out, which keeps the average near the
                // base value.
                const double wobble = ((step++ * 7 + personNumber * 3) % 5 - 2) * 0.4;
                // The clamp keeps a shifted value within 1 to 10.
                store.saveRating(id, category.categoryId, std::clamp(sample.rating + wobble, 1.0, 10.0));
            }
        }
        if (personNumber % 4 == 1)
            store.togglePersonTag(id, tagIds.at(personNumber % tagIds.size()), true);
        for (int i = 0; i < sample.events; ++i) {
            EventInput event;
            event.title = QString::fromUtf8(eventTitles[eventNumber % std::size(eventTitles)]);
            event.description = QStringLiteral("Entspannter Abend, gute Gespräche.");
            if (!types.isEmpty())
                event.typeId = types.at(eventNumber % types.size()).id;
            // Spread over four years, a few of them in this month.
            const int daysAgo = eventNumber % 9 == 0 ? eventNumber % 5 : 20 + (eventNumber * 53) % 1400;
            // Every ninth event lies 0 to 4 days back, the others 20 to 1419. Event 1 gets 20 + 53
            // = 73 days, event 9 gets 9 % 5 = 4. The seconds take off up to nine hours more in
            // steps of 90 minutes, so the times of day differ.
            event.happenedAt = timePointFromLocal(now.addDays(-daysAgo).addSecs(-5400 * (eventNumber % 7)));
            // Cycles through 3, 4 and no rating, so the pictures also contain unrated events.
            if (eventNumber % 3 != 2)
                event.rating = 3 + eventNumber % 3;
            store.addEvent(id, event);
            ++eventNumber;
        }
        ++personNumber;
    }

    int goalNumber = 0;
    for (const char* title : goalTitles) {
        LorvaneGoalDraft draft;
        draft.title = QString::fromUtf8(title);
        draft.description = QStringLiteral("Ohne Druck, wenn es passt.");
        // The goal is added first and marked as reached by a second call, which needs the id and
        // is skipped if adding returned none.
        if (const std::optional<QString> id = store.addLorvane(draft); id && goalNumber % 3 == 0)
            store.editLorvane(*id, draft, true);
        ++goalNumber;
    }

    for (const char* item : {"spark_crown", "neon_kiss", "velvet_rose", "midnight_mask", "velvet_key", "design_neon_violet",
                             "design_kiss_pink"})
        store.buyEmblem(QString::fromLatin1(item));
    // Must be one of the emblems bought just above.
    store.equipEmblem(QStringLiteral("velvet_key"));
}

} // namespace

AppShell& shellWithJournal(Shooter& shooter)
{
    // Comes before anything that waits for emblems, because they can only show art whose files are
    // in place.
    provideEmblemPictures(shooter);
    AppShell& shell = shooter.shell();
    // Done before the store is read or filled, so the sample rows do not end up in the demo data.
    shell.setDemoMode(false);
    AppDatabase& store = shooter.store();
    // Makes repeated calls cheap: each surface can ask for the journal, but only the first call
    // writes it.
    if (store.dashboard().value(QStringLiteral("persons")) == 0)
        fill(store);
    // The shell refreshes after the changes in posted events.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    // The equipped emblem of the top bar loads its picture in the background.
    shooter.waitFor([&shell] {
        // All emblems in the shell have to show their picture, not just the one in the top bar. If
        // there are none, the wait ends at once.
        for (const AnimatedEmblem* emblem : shell.findChildren<AnimatedEmblem*>()) {
            if (!emblem->showsPicture())
                return false;
        }
        return true;
    });
    return shell;
}

void provideEmblemPictures(Shooter& shooter)
{
    // The macro has to expand to a string literal, as QStringLiteral accepts nothing else.
    const QString source = assetRoot(QStringLiteral(LORVANE_PROGRAM_DIR));
    const QString target = assetRoot(shooter.store().programFolder());
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Keeps the folder structure: sub/a.png below the source becomes sub/a.png below the
        // target.
        const QString copy = QDir(target).filePath(QDir(source).relativeFilePath(file));
        // Files already copied are left as they are, so later calls only walk the folder.
        if (QFileInfo::exists(copy))
            continue;
        // QFile::copy does not create missing folders.
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
}

} // namespace lorvane
