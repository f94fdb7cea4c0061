/*
 * Checks what the store keeps about persons and how it is read back: ratings, custom fields,
 * profile pictures, saved filters, sorting and search. Most tests create a fresh TestStore, write
 * through its methods or with plain SQL where a state is easier to set up that way, and then
 * compare the reading methods with table rows or files on disk. The tests for reading a filter
 * from JSON and for filtering a list work on plain values and need no store. Where order or
 * timestamps matter, the test moves the clock itself.
 */
#include "data/errors.h"
#include "data/sql.h"
#include "support/people_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Creates missing parent folders first. It has to return void because QVERIFY leaves the function
// with a bare return when it fails.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, so a comparison with the expected bytes fails for a
// missing file too.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The id doubles as the name, so the id lists in the sorting test can be read as lists of names.
Person person(const QString& id, std::optional<double> score, bool favorite = false)
{
    Person row;
    row.id = id;
    row.name = id;
    row.score = score;
    row.favorite = favorite;
    return row;
}

} // namespace

class PersonRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void ratingsListActiveCategoriesAndSavesReplace()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QStringList categories = categoryIds(db);
        // The second category is made inactive, which is why ratings.at(1) below belongs to
        // categories.at(2).
        setCategory(db, categories.at(1), 1, false);
        const QString id = addPerson(db, QStringLiteral("Anna"));
        const QString other = addPerson(db, QStringLiteral("Bert"));
        // A rating by another person in the same category, which must not mix with the ones
        // checked here.
        db.saveRating(other, categories.at(0), 2);

        db.saveRating(id, categories.at(0), 6.5);
        const QString firstRowId = scalarSql(db, QStringLiteral("SELECT id FROM ratings WHERE person_id = ?"), {id}).toString();
        store.setLocalTime(defaultTestTime().addSecs(30));
        // Saving again replaces the row instead of updating it: one row remains, with a new id and
        // with both timestamps from the second save. A rating's id therefore does not last across
        // saves.
        db.saveRating(id, categories.at(0), 9);

        const Rows stored = sql::rows(db.db(), QStringLiteral("SELECT * FROM ratings WHERE person_id = ?"), {id});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().value(u"value").toDouble(), 9.0);
        QVERIFY(stored.first().value(u"id").toString() != firstRowId);
        QCOMPARE(stored.first().value(u"created_at").toString(), QStringLiteral("2026-03-07T21:15:34.123"));
        QCOMPARE(stored.first().value(u"updated_at").toString(), QStringLiteral("2026-03-07T21:15:34.123"));

        const QList<CategoryRating> ratings = db.ratingsFor(id);
        QCOMPARE(ratings.size(), 6);  // the inactive category is not offered
        QCOMPARE(ratings.first().categoryId, categories.at(0));
        QCOMPARE(ratings.first().name, QStringLiteral("Attraktivität"));
        QCOMPARE(ratings.first().value, std::optional<double>(9));
        QCOMPARE(ratings.at(1).categoryId, categories.at(2));
        // A category without a rating is still listed, with nullopt as its value.
        QCOMPARE(ratings.at(1).value, std::nullopt);

        QVERIFY_THROWS_EXCEPTION(ArgumentError, db.saveRating(id, categories.at(0), std::numeric_limits<double>::quiet_NaN()));
    }

    void sliderHelpersHoldOddScales_data()
    {
        QTest::addColumn<double>("maxValue");
        // An invalid QVariant stands for a person without a rating.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("position");
        QTest::newRow("default scale") << 10.0 << QVariant(7.0) << 10 << 7.0;
        QTest::newRow("unrated") << 10.0 << QVariant() << 10 << 0.0;
        // Positions are held between 0 and the scale's maximum: 14 becomes 10, and -3 in the next
        // row becomes 0.
        QTest::newRow("above the scale") << 10.0 << QVariant(14.0) << 10 << 10.0;
        QTest::newRow("below zero") << 10.0 << QVariant(-3.0) << 10 << 0.0;
        // There is at least one step, even when the scale's whole part is 0. The position keeps
        // its fraction, so 0.4 is not rounded.
        QTest::newRow("scale below 1") << 0.5 << QVariant(0.4) << 1 << 0.4;
        QTest::newRow("scale of 0") << 0.0 << QVariant(3.0) << 1 << 0.0;
        // A scale of zero or below leaves no room, so the position is 0 whatever the value is.
        QTest::newRow("negative scale") << -5.0 << QVariant(3.0) << 1 << 0.0;
        // Steps come from the whole part of the scale, so 7.9 gives 7 and not 8, while the
        // position stays at 7.5.
        QTest::newRow("fractional scale") << 7.9 << QVariant(7.5) << 7 << 7.5;
    }

    void sliderHelpersHoldOddScales()
    {
        QFETCH(double, maxValue);
        QFETCH(QVariant, value);
        QFETCH(int, steps);
        QFETCH(double, position);
        TestStore store;
        AppDatabase& db = store.store();
        const QString category = categoryIds(db).first();
        // Without a WHERE clause this sets the scale of all categories, so it does not matter
        // which one ratingsFor() lists first.
        execSql(db, QStringLiteral("UPDATE rating_categories SET max_value = ?"), {maxValue});
        const QString id = addPerson(db, QStringLiteral("Anna"));
        // The unrated row saves nothing. Values outside the scale, such as 14 on a scale of 10,
        // are passed to saveRating() as they are and must not make it throw.
        if (value.isValid())
            db.saveRating(id, category, value.toDouble());

        const CategoryRating rating = db.ratingsFor(id).first();
        QCOMPARE(rating.maxValue, maxValue);
        QCOMPARE(rating.sliderSteps(), steps);
        QCOMPARE(rating.sliderValue(), position);
    }

    void customValuesStoreTextAsGiven()
    {
        TestStore store;
        AppDatabase& db = store.store();
        // "b" goes in before "a" but has the higher position, so the expected order cannot come
        // from the order of insertion. The inactive field and the one with another scope must be
        // left out.
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES ('b', 'person', 'Zweites', 'Zahl', 1)"));
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES ('a', 'person', 'Erstes', 'Text', 0)"));
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position, active) VALUES ('off', 'person', 'Aus', 'Text', 2, 0)"));
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES ('goal', 'lorvane', 'Ziel', 'Text', 0)"));
        QCOMPARE(idsOf(db.customFields()), (QStringList{"a", "b"}));

        const QString id = addPerson(db, QStringLiteral("Anna"));
        // Custom values keep their outer blanks, unlike the names of saved filters, which are
        // trimmed.
        db.saveCustomValue(QStringLiteral("a"), id, QStringLiteral("  mit Rand  "));
        db.saveCustomValue(QStringLiteral("b"), id, QStringLiteral("1"));
        // Saving nullopt does not remove the entry. The row stays with a NULL value, so the count
        // below is 2 and not 1.
        db.saveCustomValue(QStringLiteral("b"), id, std::nullopt);
        QCOMPARE(scalarSql(db, QStringLiteral("SELECT count(*) FROM custom_field_values")).toInt(), 2);
        QVERIFY(scalarSql(db, QStringLiteral("SELECT value FROM custom_field_values WHERE field_id = 'b'")).isNull());

        const QHash<QString, QString> values = db.customValues(id);
        QCOMPARE(values.size(), 2);
        QCOMPARE(values.value(QStringLiteral("a")), QStringLiteral("  mit Rand  "));
        // Needed beside the next comparison: value() gives a null QString for a missing key, and
        // QString treats null and "" as equal, so only contains() proves that the entry exists.
        QVERIFY(values.contains(QStringLiteral("b")));
        QCOMPARE(values.value(QStringLiteral("b")), QStringLiteral(""));
        QVERIFY(db.customValues(QStringLiteral("other")).isEmpty());
    }

    void copyAvatarNamesTheFileAfterThePerson_data()
    {
        QTest::addColumn<QString>("source");  // relative to a temporary folder
        QTest::addColumn<QString>("stored");  // file name in media, %1 = person id
        QTest::newRow("extension kept") << QStringLiteral("pictures/me.png") << QStringLiteral("%1.png");
        // Only the part after the last dot counts, and its letter case is kept.
        QTest::newRow("last dot counts") << QStringLiteral("pictures/me.backup.JPEG") << QStringLiteral("%1.JPEG");
        // Without an extension the stored file gets .jpg.
        QTest::newRow("no dot") << QStringLiteral("pictures/me") << QStringLiteral("%1.jpg");
        QTest::newRow("dot only in a folder name") << QStringLiteral("my.pictures/me") << QStringLiteral("%1.jpg");
        // The last dot of this path belongs to "..", so searching the whole path would give
        // "/pictures/me" as the extension. Only the file name may be searched.
        QTest::newRow("folder name that climbs") << QStringLiteral("x./../pictures/me") << QStringLiteral("%1.jpg");
    }

    void copyAvatarNamesTheFileAfterThePerson()
    {
        QFETCH(QString, source);
        QFETCH(QString, stored);
        TestStore store;
        QTemporaryDir sources;
        const QString path = sources.filePath(source);
        QDir().mkpath(sources.filePath(source.section(QLatin1Char('/'), 0, 0)));  // a climbing path needs its folder
        // cleanPath() turns "x./../pictures/me" into "pictures/me", which is where the file is
        // written, while copyAvatar() below gets the path in its raw form.
        writeFile(QDir::cleanPath(path), "picture bytes");
        const QString id = addPerson(store.store(), QStringLiteral("Anna"));
        // Read after the person was added, so the increase of 1 checked at the end belongs to
        // copyAvatar() alone.
        const int revision = store->revision();

        const QString target = store->copyAvatar(path, id);
        // The returned path and the stored profile image both use the platform's own separators,
        // so the expected path is converted as well.
        const QString expected = QDir::toNativeSeparators(store.storagePath(QStringLiteral("media/") + stored.arg(id)));
        QCOMPARE(target, expected);
        QCOMPARE(readFile(target), QByteArray("picture bytes"));
        QCOMPARE(store->personById(id)->profileImage, std::optional<QString>(expected));
        QCOMPARE(QDir(store.storagePath(QStringLiteral("media"))).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1);
        QCOMPARE(store->revision(), revision + 1);
    }

    void copyAvatarReplacesOnlyTheSameExtension()
    {
        TestStore store;
        QTemporaryDir sources;
        const QString id = addPerson(store.store(), QStringLiteral("Anna"));
        writeFile(sources.filePath(QStringLiteral("a.jpg")), "first");
        writeFile(sources.filePath(QStringLiteral("b.jpg")), "second");
        writeFile(sources.filePath(QStringLiteral("c.png")), "third");

        const QString jpg = store->copyAvatar(sources.filePath(QStringLiteral("a.jpg")), id);
        // The file name consists of the person id and the extension, so a second .jpg gets the
        // same path and replaces the content.
        QCOMPARE(store->copyAvatar(sources.filePath(QStringLiteral("b.jpg")), id), jpg);
        QCOMPARE(readFile(jpg), QByteArray("second"));
        // The stored picture itself chosen again copies onto itself intact.
        QCOMPARE(store->copyAvatar(jpg, id), jpg);
        // Source and target are the same file here. Emptying the target before the source had been
        // read would lose the picture.
        QCOMPARE(readFile(jpg), QByteArray("second"));

        const QString png = store->copyAvatar(sources.filePath(QStringLiteral("c.png")), id);
        QCOMPARE(readFile(png), QByteArray("third"));
        QCOMPARE(readFile(jpg), QByteArray("second"));  // another extension leaves the old file
        // The profile points to the picture copied last, even though both files are now in the
        // media folder.
        QCOMPARE(store->personById(id)->profileImage, std::optional<QString>(png));
    }

    void failedCopyLeavesThePictureAsItWas()
    {
        TestStore store;
        QTemporaryDir sources;
        const QString id = addPerson(store.store(), QStringLiteral("Anna"));
        writeFile(sources.filePath(QStringLiteral("a.jpg")), "kept");
        const QString picture = store->copyAvatar(sources.filePath(QStringLiteral("a.jpg")), id);
        const QString updatedAt = store->personById(id)->updatedAt;
        const int revision = store->revision();
        // With the clock moved on, a failed copy that still touched the person would show up as a
        // changed updatedAt.
        store.setLocalTime(defaultTestTime().addSecs(9));

        // A missing source and a folder as source are file system errors. The id "../x" is an
        // argument error instead: it would become part of the target's file name and lead out of
        // the media folder.
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->copyAvatar(sources.filePath(QStringLiteral("missing.jpg")), id));
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->copyAvatar(sources.path(), id));  // a folder
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->copyAvatar(sources.filePath(QStringLiteral("a.jpg")), QStringLiteral("../x")));

        QCOMPARE(readFile(picture), QByteArray("kept"));
        QCOMPARE(store->personById(id)->profileImage, std::optional<QString>(picture));
        QCOMPARE(store->personById(id)->updatedAt, updatedAt);
        QCOMPARE(store->revision(), revision);
        // Hidden files are counted too, so a leftover partial copy with a leading dot would be
        // noticed.
        QCOMPARE(QDir(store.storagePath(QStringLiteral("media"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void filterConfigJsonKeepsKeyOrderAndReals()
    {
        PeopleFilterConfig config;
        // The text is compared exactly, key order included. QJsonObject would sort the keys and
        // write 0 instead of 0.0, so its output would not match.
        QCOMPARE(config.toJson(),
                 QStringLiteral(R"({"statusId":null,"favoritesOnly":false,"onlyWithLocation":false,"onlyWithoutRatings":false,)"
                                R"("onlyWithoutTimeline":false,"contactFilter":"all","minScore":0.0,"sortMode":"ranking"})"));
        config.statusId = QStringLiteral("s-1");
        config.favoritesOnly = true;
        config.onlyWithoutTimeline = true;
        config.contactFilter = QStringLiteral("ended");
        // The whole number 2 has to appear as 2.0 in the text below.
        config.minScore = 2;
        config.sortMode = QStringLiteral("name");
        QCOMPARE(config.toJson(),
                 QStringLiteral(R"({"statusId":"s-1","favoritesOnly":true,"onlyWithLocation":false,"onlyWithoutRatings":false,)"
                                R"("onlyWithoutTimeline":true,"contactFilter":"ended","minScore":2.0,"sortMode":"name"})"));
        QCOMPARE(PeopleFilterConfig::fromJson(config.toJson()), config);

        TestStore store;
        store->saveFilter(QStringLiteral("  Älter  "), PeopleFilterConfig());
        // One second later, so the second filter is the newer one and is listed first.
        store.setLocalTime(defaultTestTime().addSecs(1));
        const QString newest = store->saveFilter(QStringLiteral("Favoriten"), config);
        const QList<SavedFilter> saved = store->savedFilters();
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.first().id, newest);
        QCOMPARE(saved.first().config(), config);
        QCOMPARE(saved.last().name, QStringLiteral("Älter"));
        // The name is blank once trimmed, so the filter is refused.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->saveFilter(QStringLiteral("   "), config));

        store->deleteSavedFilter(newest);
        QCOMPARE(store->savedFilters().size(), 1);
    }

    void filterConfigReadsWhatIsThere_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");  // toJson() of what was read
        // Each expected text starts from the defaults, so a row shows only what its input changes.
        const QString defaults = PeopleFilterConfig().toJson();
        QTest::newRow("empty object") << QStringLiteral("{}") << defaults;
        // Text that cannot be parsed gives the defaults and no exception, and so does valid JSON
        // that is not an object.
        QTest::newRow("not JSON") << QStringLiteral("{oops") << defaults;
        QTest::newRow("not an object") << QStringLiteral("[1]") << defaults;
        // Keys that are absent keep their defaults. Replacing "0.0" reaches only minScore, the one
        // number in the default text, and the integer 3 is written back as 3.0.
        QTest::newRow("some keys") << QStringLiteral(R"({"favoritesOnly":true,"minScore":3})")
                                   << QString(defaults).replace(QStringLiteral(R"("favoritesOnly":false)"), QStringLiteral(R"("favoritesOnly":true)"))
                                          .replace(QStringLiteral("0.0"), QStringLiteral("3.0"));
        // Values of the wrong type are not converted: the string "7" does not become a score of 7,
        // and the default stays.
        QTest::newRow("wrong types") << QStringLiteral(R"({"statusId":5,"favoritesOnly":"yes","minScore":"7","sortMode":null})")
                                     << PeopleFilterConfig().toJson();
        // Strings outside the known choices fall back to "all" and "ranking".
        QTest::newRow("unknown choices") << QStringLiteral(R"({"contactFilter":"maybe","sortMode":"random"})")
                                         << PeopleFilterConfig().toJson();
        QTest::newRow("extra keys ignored") << QStringLiteral(R"({"sortMode":"newest","later":1})")
                                            << PeopleFilterConfig().toJson().replace(QStringLiteral("ranking"), QStringLiteral("newest"));
    }

    void filterConfigReadsWhatIsThere()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(PeopleFilterConfig::fromJson(json).toJson(), expected);
    }

    void peopleFilterAndSort()
    {
        // The scores are 4, none, 0 and 9, so the tests can tell a score of 0 from a missing one.
        QList<Person> rows = {person(QStringLiteral("bea"), 4), person(QStringLiteral("Cleo"), std::nullopt, true),
                              person(QStringLiteral("anna"), 0), person(QStringLiteral("dora"), 9, true)};
        rows[0].location = QStringLiteral("Bar");
        // A location made of blanks counts as none, so onlyWithLocation keeps just bea.
        rows[1].location = QStringLiteral("  ");
        rows[0].createdAt = QStringLiteral("2024");
        rows[1].createdAt = QStringLiteral("2026");
        rows[2].createdAt = QStringLiteral("2025");
        rows[3].createdAt = QStringLiteral("2023");
        rows[2].ratingCount = 1;
        rows[3].eventCount = 2;
        rows[3].contactEnded = true;
        rows[0].statusId = QStringLiteral("s");

        PeopleFilterConfig config;
        QVERIFY(!config.isActive());
        // The default order is by score from high to low, with persons without a score last: 9, 4,
        // 0, none.
        QCOMPARE(idsOf(filterAndSortPeople(rows, config)), (QStringList{"dora", "bea", "anna", "Cleo"}));
        config.sortMode = QStringLiteral("favorites");
        // Favorites come first, and within each group the score decides: dora with 9 before Cleo
        // without one, then bea with 4 before anna with 0.
        QCOMPARE(idsOf(filterAndSortPeople(rows, config)), (QStringList{"dora", "Cleo", "bea", "anna"}));
        config.sortMode = QStringLiteral("newest");
        QCOMPARE(idsOf(filterAndSortPeople(rows, config)), (QStringList{"Cleo", "anna", "bea", "dora"}));
        config.sortMode = QStringLiteral("name");
        // Letter case is ignored. A plain character comparison would put "Cleo" first, because
        // capitals sort before small letters.
        QCOMPARE(idsOf(filterAndSortPeople(rows, config)), (QStringList{"anna", "bea", "Cleo", "dora"}));

        // Applies one change to a fresh default filter, so each check below tests a single
        // condition. Sorting by name keeps the expected lists easy to read.
        const auto kept = [&](const std::function<void(PeopleFilterConfig&)>& change) {
            PeopleFilterConfig filter;
            filter.sortMode = QStringLiteral("name");
            change(filter);
            return idsOf(filterAndSortPeople(rows, filter));
        };
        // A minimum of 0 means no limit, so Cleo stays even without a score. With 0.5, both anna
        // with 0 and Cleo drop out.
        QCOMPARE(kept([](auto& f) { f.minScore = 0; }), (QStringList{"anna", "bea", "Cleo", "dora"}));
        QCOMPARE(kept([](auto& f) { f.minScore = 0.5; }), (QStringList{"bea", "dora"}));
        QCOMPARE(kept([](auto& f) { f.statusId = QStringLiteral("s"); }), QStringList{"bea"});
        // A status id that no person has gives an empty list; the condition is not ignored.
        QCOMPARE(kept([](auto& f) { f.statusId = QStringLiteral("deleted"); }), QStringList{});
        QCOMPARE(kept([](auto& f) { f.favoritesOnly = true; }), (QStringList{"Cleo", "dora"}));
        QCOMPARE(kept([](auto& f) { f.onlyWithLocation = true; }), QStringList{"bea"});
        // This goes by ratingCount and not by score: bea has a score of 4 but a count of 0 and
        // stays, while anna with a count of 1 drops out.
        QCOMPARE(kept([](auto& f) { f.onlyWithoutRatings = true; }), (QStringList{"bea", "Cleo", "dora"}));
        QCOMPARE(kept([](auto& f) { f.onlyWithoutTimeline = true; }), (QStringList{"anna", "bea", "Cleo"}));
        QCOMPARE(kept([](auto& f) { f.contactFilter = QStringLiteral("ended"); }), QStringList{"dora"});
        QCOMPARE(kept([](auto& f) { f.contactFilter = QStringLiteral("active"); }), (QStringList{"anna", "bea", "Cleo"}));

        config.favoritesOnly = true;
        QVERIFY(config.isActive());
        // reset() returns the cleared filter but keeps the sort mode "name" set earlier. As
        // isActive() is false afterwards, a changed sort mode alone does not make a filter active.
        const PeopleFilterConfig reset = config.reset();
        QVERIFY(!reset.isActive());
        QCOMPARE(reset.sortMode, QStringLiteral("name"));
    }

    void searchFindsPersonsGoalsAndEvents()
    {
        TestStore store;
        AppDatabase& db = store.store();
        const QString anna = addPerson(db, QStringLiteral("Anna"), {{QStringLiteral("notes"), QStringLiteral("Kino am Freitag")}});
        // A person with no name and one with an empty name both appear under the title "Ohne
        // Namen".
        const QString nameless = addPerson(db, std::nullopt, {{QStringLiteral("notes"), QStringLiteral("kino")}});
        const QString empty = addPerson(db, QStringLiteral(""), {{QStringLiteral("notes"), QStringLiteral("KINO")}});
        const QString trashed = addPerson(db, QStringLiteral("Kinofan"));
        const QString unrelated = addPerson(db, QStringLiteral("Bert"));
        const QString event = db.addEvent(trashed, {std::nullopt, QStringLiteral("Kinoabend"), QString(), db.now(), std::nullopt});
        const QString described = db.addEvent(anna, {std::nullopt, QStringLiteral("Abend"), QStringLiteral("im Kino"), db.now(), std::nullopt});
        db.addEvent(unrelated, {std::nullopt, QStringLiteral("Essen"), QString(), db.now(), std::nullopt});
        db.softDeletePerson(trashed);
        // The event of a deleted person is still found. With the name set to NULL, its detail
        // becomes "Ohne Namen · ", followed by the empty description.
        execSql(db, QStringLiteral("UPDATE persons SET name = NULL WHERE id = ?"), {trashed});
        execSql(db, QStringLiteral("INSERT INTO lorvane_entries (id, title, description, status, created_at) VALUES ('g', 'Ziel', 'Kino zu zweit', 'aktiv', 'x')"));

        // The term is trimmed and letter case is ignored, so "  kino " matches "Kino" and "KINO"
        // as well.
        const QList<SearchHit> hits = db.searchAll(QStringLiteral("  kino "));
        QStringList lines;
        for (const SearchHit& hit : hits)
            lines.append(hit.kind + QStringLiteral("|") + hit.title + QStringLiteral("|") + hit.detail);
        // Equal titles fall back to the id.
        QStringList unnamed = {"Person|Ohne Namen|kino", "Person|Ohne Namen|KINO"};
        // The ids are not known beforehand. The list starts with the notes of nameless and then
        // those of empty, and is swapped if the id of empty sorts first.
        if (empty < nameless)
            unnamed.swapItemsAt(0, 1);
        // Hits are grouped as persons, then entries, then events, and within a group they are
        // sorted by title, so "Abend" comes before "Kinoabend".
        QCOMPARE(lines, (QStringList{
            "Person|Anna|Kino am Freitag", unnamed.at(0), unnamed.at(1),
            "Lorvane|Ziel|Kino zu zweit",
            "Timeline|Abend|Anna · im Kino", "Timeline|Kinoabend|Ohne Namen · ",
        }));
        QCOMPARE(hits.at(0).id, anna);
        QCOMPARE((QStringList{hits.at(1).id, hits.at(2).id}), (QStringList{std::min(nameless, empty), std::max(nameless, empty)}));
        QCOMPARE(hits.at(4).id, described);
        QCOMPARE(hits.at(5).id, event);
        // Part of the term occurs in several texts, but a hit needs the whole term.
        QVERIFY(db.searchAll(QStringLiteral("KINOÄ")).isEmpty());
    }
};

// Nothing here needs widgets, so the application object without a GUI is enough.
QTEST_GUILESS_MAIN(PersonRecordsTest)
#include "person_records_test.moc"
