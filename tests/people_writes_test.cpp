// Every people and timeline write raises the revision once and records its reward, if any.
#include "support/people_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Rows and one file that exist before the write under test runs. The test fills it anew for each
// data row, so a write that edits or deletes finds its target. Apart from picture, which is a file
// path, the members are row ids.
struct Fixture {
    QString person;
    QString category;
    QString tag;
    QString event;
    QString field;
    QString filter;
    QString negativeEvent;
    QString insider;
    QString picture;
};

using Write = std::function<void(AppDatabase&, const Fixture&)>;

// Maps a row name to the write it runs. The keys must match the names in the _data rows letter for
// letter: value() on an unknown key returns an empty std::function, and calling that throws
// std::bad_function_call.
const QHash<QString, Write>& writes()
{
    // The lambdas capture nothing and take their ids from the Fixture passed in, which is why one
    // static table can serve rows that each have their own database.
    static const QHash<QString, Write> table = {
        {"savePerson new", [](AppDatabase& db, const Fixture&) { db.savePerson({{"name", "Neu"}}); }},
        {"savePerson update", [](AppDatabase& db, const Fixture& f) { db.savePerson({{"id", f.person}, {"name", "Neu"}}); }},
        {"updatePersonProfile", [](AppDatabase& db, const Fixture& f) { db.updatePersonProfile(f.person, {QStringLiteral("Neu"), {}, {}, {}, {}}); }},
        {"softDeletePerson", [](AppDatabase& db, const Fixture& f) { db.softDeletePerson(f.person); }},
        {"restorePerson", [](AppDatabase& db, const Fixture& f) { db.restorePerson(f.person); }},
        {"purgePerson", [](AppDatabase& db, const Fixture& f) { db.purgePerson(f.person); }},
        {"toggleFavorite", [](AppDatabase& db, const Fixture& f) { db.toggleFavorite(f.person, true); }},
        {"togglePersonTag", [](AppDatabase& db, const Fixture& f) { db.togglePersonTag(f.person, f.tag, true); }},
        {"saveRating", [](AppDatabase& db, const Fixture& f) { db.saveRating(f.person, f.category, 7); }},
        {"saveCustomValue", [](AppDatabase& db, const Fixture& f) { db.saveCustomValue(f.field, f.person, QStringLiteral("v")); }},
        {"saveFilter", [](AppDatabase& db, const Fixture&) { db.saveFilter(QStringLiteral("F"), {}); }},
        {"deleteSavedFilter", [](AppDatabase& db, const Fixture& f) { db.deleteSavedFilter(f.filter); }},
        {"copyAvatar", [](AppDatabase& db, const Fixture& f) { db.copyAvatar(f.picture, f.person); }},
        {"addEvent", [](AppDatabase& db, const Fixture& f) { db.addEvent(f.person, {{}, QStringLiteral("T"), {}, db.now(), {}}, {f.tag}); }},
        {"updateEvent", [](AppDatabase& db, const Fixture& f) { db.updateEvent(f.event, {{}, QStringLiteral("T"), {}, db.now(), 5}); }},
        {"deleteEvent", [](AppDatabase& db, const Fixture& f) { db.deleteEvent(f.event); }},
        {"saveNegativeEvent new", [](AppDatabase& db, const Fixture& f) { db.saveNegativeEvent({}, f.person, QStringLiteral("T"), QStringLiteral("C")); }},
        {"saveNegativeEvent edit", [](AppDatabase& db, const Fixture& f) { db.saveNegativeEvent(f.negativeEvent, f.person, QStringLiteral("T"), QStringLiteral("C")); }},
        {"deleteNegativeEvent", [](AppDatabase& db, const Fixture& f) { db.deleteNegativeEvent(f.negativeEvent); }},
        {"savePersonalInsider new", [](AppDatabase& db, const Fixture& f) { db.savePersonalInsider({}, f.person, QStringLiteral("T"), QStringLiteral("C")); }},
        {"savePersonalInsider edit", [](AppDatabase& db, const Fixture& f) { db.savePersonalInsider(f.insider, f.person, QStringLiteral("T"), QStringLiteral("C")); }},
        {"deletePersonalInsider", [](AppDatabase& db, const Fixture& f) { db.deletePersonalInsider(f.insider); }},
    };
    return table;
}

} // namespace

// Runs one write per data row against a store of its own, so purging the person in one row cannot
// disturb the next.
class PeopleWritesTest : public QObject {
    Q_OBJECT

private slots:
    void eachWriteNotifiesOnceAndRewardsItsAction_data()
    {
        // The row name serves three times: as the tag in the test output, as the key into
        // writes(), and as the text fetched by the test.
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("reward");  // empty: the write earns nothing
        const std::pair<const char*, const char*> rows[] = {
            {"savePerson new", "person_added"}, {"savePerson update", "person_edited"},
            {"updatePersonProfile", "person_edited"}, {"softDeletePerson", ""}, {"restorePerson", ""},
            {"purgePerson", ""}, {"toggleFavorite", ""}, {"togglePersonTag", ""}, {"saveRating", "rating_saved"},
            {"saveCustomValue", ""}, {"saveFilter", ""}, {"deleteSavedFilter", ""}, {"copyAvatar", ""},
            {"addEvent", "timeline_added"}, {"updateEvent", "timeline_changed"}, {"deleteEvent", "timeline_changed"},
            {"saveNegativeEvent new", "negative_event_added"}, {"saveNegativeEvent edit", "negative_event_edited"},
            {"deleteNegativeEvent", ""}, {"savePersonalInsider new", "insider_added"},
            {"savePersonalInsider edit", "insider_edited"}, {"deletePersonalInsider", ""},
        };
        for (const auto& [write, reward] : rows)
            QTest::newRow(write) << QString::fromUtf8(write) << QString::fromUtf8(reward);
        // Catches a write added to the table without an expected reward, or the reverse. It
        // compares counts alone, 22 against 22 now, so a misspelled name gets past it and fails at
        // the lookup. The cast is there because QCOMPARE wants both sides of one type.
        QCOMPARE(static_cast<qsizetype>(std::size(rows)), writes().size());
    }

    void eachWriteNotifiesOnceAndRewardsItsAction()
    {
        QFETCH(QString, write);
        QFETCH(QString, reward);
        TestStore store;
        AppDatabase& db = store.store();
        QTemporaryDir files;
        Fixture fixture;
        // The person comes first because the event, the negative event and the insider below take
        // its id. Nothing here trashes it, so restorePerson and purgePerson run on a person that
        // was not deleted before and must still count as one change.
        fixture.person = addPerson(db, QStringLiteral("Anna"));
        fixture.category = categoryIds(db).first();
        execSql(db, QStringLiteral("INSERT INTO tags (id, name) VALUES ('t', 'Tag')"));
        fixture.tag = QStringLiteral("t");
        fixture.event = db.addEvent(fixture.person, {{}, QStringLiteral("E"), {}, db.now(), {}});
        execSql(db, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES ('f', 'person', 'Feld', 'Text', 0)"));
        fixture.field = QStringLiteral("f");
        fixture.filter = db.saveFilter(QStringLiteral("Alt"), {});
        fixture.negativeEvent = db.saveNegativeEvent({}, fixture.person, QStringLiteral("N"), QStringLiteral("n"));
        fixture.insider = db.savePersonalInsider({}, fixture.person, QStringLiteral("I"), QStringLiteral("i"));
        fixture.picture = files.filePath(QStringLiteral("me.png"));
        QFile picture(fixture.picture);
        // Three letters and no image data: copyAvatar is expected to count as a write without a
        // decodable picture. Closing the file flushes the buffered bytes to disk before the copy
        // reads them.
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("png") == 3);
        picture.close();

        // Both baselines and the spy come after the setup, because the setup uses writes from the
        // same table. Its addEvent, for one, already earns timeline_added.
        const int revision = db.revision();
        const qsizetype before = rewardActions(db).size();
        QSignalSpy changes(&db, &AppDatabase::revisionChanged);
        writes().value(write)(db, fixture);

        QCOMPARE(db.revision(), revision + 1);
        // The signal is counted apart from the number, so a write that raises the revision once
        // but announces it twice fails here. No event loop runs in between, so the signal must be
        // emitted during the call.
        QCOMPARE(changes.size(), 1);
        // Cuts off the setup's rewards and compares the whole rest, so a second or a wrong reward
        // fails too. With 4 actions before and a saveRating, mid(4) must be exactly rating_saved.
        // This relies on rewardActions listing the oldest first.
        QCOMPARE(rewardActions(db).mid(before), reward.isEmpty() ? QStringList() : QStringList{reward});
    }
};

// Needs no widgets, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(PeopleWritesTest)
#include "people_writes_test.moc"
