/*
 * Fills a store with sample goals and interview answers taken from two constant tables. The tables
 * refer to persons and tags by name and to questions by position, so the function first builds
 * name-to-id maps and then writes through the store. The persons must already be there, as names
 * that are not found leave goals unassigned and answers unwritten.
 */
#include "goal_interview_demo.h"

#include "data/app_database.h"
#include "data/sql.h"

#include <QHash>

namespace lorvane {

namespace {

// Texts are UTF-8 literals with umlauts, so they have to go through QString::fromUtf8.
struct DemoGoal {
    const char* title;
    const char* description;
    int priority;
    const char* person;  // by name, or empty
    QList<const char*> tags;
    // Not part of the draft; it is applied by a second call once the goal has an id.
    bool reached;
};

const DemoGoal demoGoals[] = {
    {"Wiedersehen in entspanntem Rahmen vereinbaren", "Ohne Zeitdruck, an einem Ort, an dem sich beide wohlfühlen.", 2, "Sophie Brandauer",
     {"Wiedersehen", "diskret"}, true},
    {"Grenzen vor dem nächsten Treffen klar absprechen", "", 4, "", {"Grenzen geklärt", "safer Rahmen"}, true},
    {"Mehr Zeit für mich selbst einplanen", "Ein freier Abend pro Woche nur für mich.", 1, "", {}, false},
    {"Einen ruhigen Abend ohne Handy planen", "", 2, "Clara Winterstein", {"diskret"}, false},
    {"Beim nächsten Date offen über Wünsche sprechen", "Ehrlich, respektvoll und ohne Erwartungsdruck.", 3, "Lena Morgenroth",
     {"gute Kommunikation", "Grenzen geklärt"}, false},
};

// Per demo person: stars for the first questions in catalogue order (0 = unanswered) and a
// few written answers.
struct DemoAnswers {
    const char* person;
    // The length of this list also limits the texts: an answer is only looked up for positions
    // that have an entry here, even if that entry is 0.
    QList<int> stars;
    // Pairs of a zero-based question position and the answer. Lena's text for 13 belongs to the
    // fourteenth question, which has 5 stars.
    QList<std::pair<int, const char*>> texts;
};

const DemoAnswers demoAnswers[] = {
    {"Lena Morgenroth", {5, 5, 4, 5, 5, 4, 5, 5, 0, 5, 4, 5, 0, 5, 4, 4, 0, 5, 5, 0, 5, 4, 5},
     {{0, "Ja, das war von Anfang an klar und wurde auch ausgesprochen."},
      {1, "Sehr entspannt, wir haben viel gelacht."},
      {13, "Der Spaziergang am Fluss danach."}}},
    {"Clara Winterstein", {4, 4, 5, 5, 4, 3, 4, 4, 4, 4, 3, 4, 4, 0, 4, 4},
     {{2, "Am Anfang etwas zurückhaltend, später sehr offen."}}},
    {"Sophie Brandauer", {3, 4, 3, 5, 4, 3, 3, 4, 0, 3, 3, 0, 3},
     {{6, "Eher langsam gewachsen, aber angenehm."}}},
};

} // namespace

void addGoalAndInterviewDemo(AppDatabase& store)
{
    // One run adds the older goal and the five from the table, so a second call stops here. The
    // check guards the interview answers as well.
    if (store.lorvane().size() > 1)
        return;

    // The labels must equal the names in the tables exactly. If two persons shared a label, the
    // later one would replace the earlier.
    QHash<QString, QString> personIds;
    for (const LorvanePersonChoice& person : store.lorvanePersonChoices())
        personIds.insert(person.label, person.id);
    QHash<QString, QString> tagIds;
    for (const Tag& tag : store.tags())
        tagIds.insert(tag.name, tag.id);
    // Read once for all goals; each goal takes the first category, or none if the list is empty.
    const QList<LorvaneCategory> categories = store.lorvaneCategories();

    // An older goal with a percentage, so the conversion dialog lists two.
    sql::exec(store.db(), QStringLiteral(
        "INSERT INTO lorvane_entries (id, title, description, status, progress, created_at) VALUES (?, ?, '', 'aktiv', 70, ?)"),
        {QStringLiteral("demo-legacy-goal"), QStringLiteral("Tanzkurs gemeinsam ausprobieren"), store.nowText()});

    for (const DemoGoal& demo : demoGoals) {
        LorvaneGoalDraft draft;
        draft.title = QString::fromUtf8(demo.title);
        draft.description = QString::fromUtf8(demo.description);
        draft.priority = demo.priority;
        if (!categories.isEmpty())
            draft.categoryId = categories.first().id;
        // Tests the first character, so a goal without a person needs an empty string and not a
        // null pointer.
        if (*demo.person)
            draft.personId = personIds.value(QString::fromUtf8(demo.person));
        // The tag names in the table have to exist in the store, because the lookup returns an
        // empty id for an unknown one.
        for (const char* tag : demo.tags)
            draft.tagIds.append(tagIds.value(QString::fromUtf8(tag)));
        const std::optional<QString> id = store.addLorvane(draft);
        // The same draft is passed again, so only the reached state differs from what was just
        // added.
        if (id && demo.reached)
            store.editLorvane(*id, draft, true);
    }

    const QList<InterviewQuestion> questions = store.interviewQuestions();
    for (const DemoAnswers& demo : demoAnswers) {
        const QString personId = personIds.value(QString::fromUtf8(demo.person));
        if (personId.isEmpty())
            continue;
        // Stops at the shorter of the two lists, so a smaller question catalogue just drops the
        // remaining stars.
        for (qsizetype index = 0; index < demo.stars.size() && index < questions.size(); ++index) {
            QString text;
            for (const auto& [question, answer] : demo.texts) {
                if (question == index)
                    text = QString::fromUtf8(answer);
            }
            const int stars = demo.stars.at(index);
            // A question with neither stars nor text gets no row. A text with 0 stars is saved
            // without a rating.
            if (stars > 0 || !text.isEmpty())
                store.saveInterviewAnswer(personId, questions.at(index).id, text, stars > 0 ? std::optional<int>(stars) : std::nullopt);
        }
    }
}

} // namespace lorvane
