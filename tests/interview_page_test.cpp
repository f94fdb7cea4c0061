/*
 * Drives the interview screens through a complete application shell on a test store, checking what
 * a user would see and what ends up saved. Tests write persons and answers to the store, make the
 * visible page reload, then act with mouse and keyboard and compare widgets, model rows and stored
 * answers. The answer dialog is handled by a callback that has to be queued before the click that
 * opens it. The analysis tests read a list model whose rows of several kinds share one column.
 * Most expected texts are German, so the language is set back to German after a test.
 */
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "screens/interview/interview_analysis_model.h"
#include "screens/interview/interview_analysis_page.h"
#include "screens/interview/interview_answer_dialog.h"
#include "screens/interview/interview_category_panel.h"
#include "screens/interview/interview_page.h"
#include "support/test_store.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;
using lorvane::test::execSql;
using lorvane::test::scalarSql;

namespace {

// Position of the interview page among the shell's destinations. Journal both navigates with it
// and casts the page found there, so it has to change whenever the destinations are reordered.
constexpr int interviewIndex = 5;
const QString unanswered = QStringLiteral("Noch nicht beantwortet – zum Ausfüllen antippen.");

// Inserts the row with plain SQL so that a test controls the id, the timestamp and the ended flag.
// The timestamp fills both created_at and updated_at, and the latter decides the order in the
// person choice. Persons added with the default share one timestamp.
void addPerson(AppDatabase& store, const QString& id, const QString& name, const QString& updatedAt = QStringLiteral("2026-01-01T10:00:00.000"),
               int contactEnded = 0)
{
    execSql(store, QStringLiteral("INSERT INTO persons (id, name, contact_ended, created_at, updated_at) VALUES (?, ?, ?, ?, ?)"),
            {id, name, contactEnded, updatedAt, updatedAt});
}

// Pads the number to two digits: 1 gives interview_01 and 12 gives interview_12. The tests rely on
// ten questions to a category in numeric order, so 1 to 10 belong to the first panel and 12 is the
// second row of the second panel.
QString questionId(int number)
{
    return QStringLiteral("interview_%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The texts the user sees on a widget right now.
QStringList visibleTexts(const QWidget* widget)
{
    QStringList texts;
    // Visibility is asked relative to the window, so a label inside a hidden parent is left out
    // even though it was never hidden itself. A label that is merely scrolled out of view still
    // counts.
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisibleTo(widget->window()) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

// Picks the rows of one kind out of the mixed list and returns one role of them as text. Model
// order is kept, so comparing the result with a list also checks the ranking.
QStringList column(const QAbstractItemModel* model, InterviewAnalysisModel::Kind kind, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(InterviewAnalysisModel::KindRole).toInt() == static_cast<int>(kind))
            values.append(index.data(role).toString());
    }
    return values;
}

// One running application for one test: a fresh store and a shown shell that already stands on the
// interview page. Each test function, or data row, builds its own, so nothing stored carries over
// to the next.
class Journal {
public:
    Journal()
    {
        // Written before the shell is constructed, so the shell finds the setting in place from
        // its first look at the store.
        m_store.store().setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
        m_shell = std::make_unique<AppShell>(m_store.store(), AppShell::Callbacks{});
        m_shell->show();
        m_shell->showDestination(interviewIndex);
    }

    AppDatabase& store() { return m_store.store(); }
    AppShell& shell() { return *m_shell; }
    // The cast is unchecked and holds only as long as interviewIndex names the interview page.
    InterviewPage& page() { return *static_cast<InterviewPage*>(m_shell->destinationPage(interviewIndex)); }
    // Announces what a test wrote behind the store's back and waits for the visible page to reload.
    void settle()
    {
        // Page and count are taken before the announcement, so a reload that happens during
        // notifyChanged() is counted as well as one that comes later through the event loop. It
        // waits for the page on top, which is the analysis once that has been opened.
        Page* visible = m_shell->currentPage();
        const int reloads = visible->reloadCount();
        m_store.store().notifyChanged();
        QTRY_VERIFY(visible->reloadCount() > reloads);
    }

private:
    // Declared before the shell because members are destroyed in reverse order: the shell goes
    // first, while the store it was given still exists.
    TestStore m_store;
    std::unique_ptr<AppShell> m_shell;
};

} // namespace

class InterviewPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // Runs after each test function and after each data row. Pending answers are checked before
    // clear(), since an answer still queued means that the dialog it was meant for never opened.
    // The language is reset because the Italian hint test switches it for the whole process.
    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    // Each row gives a state of the page, the subtitle it must carry and one further text that
    // must be visible. Without a person the subtitle differs; privacy mode keeps the usual
    // subtitle and replaces the questions with a notice.
    void placeholdersForNoPersonsAndPrivacy_data()
    {
        QTest::addColumn<bool>("withPerson");
        QTest::addColumn<bool>("privacy");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no persons") << false << false << QStringLiteral("Private Reflexion für erwachsene, einvernehmliche Begegnungen.")
                                    << QStringLiteral("Lege zuerst eine Person an, um ein Interview zu starten.");
        QTest::newRow("privacy mode") << true << true
                                      << QStringLiteral("Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert.")
                                      << QStringLiteral("Im Privacy Mode sind Interview-Inhalte ausgeblendet.");
        QTest::newRow("questions") << true << false
                                   << QStringLiteral("Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert.")
                                   << QStringLiteral("0 von 50 Fragen beantwortet");
    }

    void placeholdersForNoPersonsAndPrivacy()
    {
        QFETCH(bool, withPerson);
        QFETCH(bool, privacy);
        QFETCH(QString, subtitle);
        QFETCH(QString, shown);
        Journal journal;
        if (withPerson)
            addPerson(journal.store(), QStringLiteral("p1"), QStringLiteral("Mia"));
        journal.shell().setPrivacyMode(privacy);
        journal.settle();
        const QStringList texts = visibleTexts(&journal.page());
        QVERIFY2(texts.contains(subtitle), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(QLatin1Char('|'))));
        // The person choice needs both a person and privacy mode off, so of the three rows only
        // "questions" expects it.
        QCOMPARE(journal.page().personChoice()->isVisibleTo(&journal.page()), withPerson && !privacy);
    }

    void answerDialogSaves_data()
    {
        QTest::addColumn<QString>("before");      // stored text; null: no answer
        QTest::addColumn<int>("beforeRating");    // 0: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("stars");    // pressed in order
        QTest::addColumn<QList<int>>("ratings");  // the rating after each press
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("line");        // the row's answer line afterwards
        QTest::addColumn<int>("answered");

        // A rating alone makes a question answered, and the row's line then consists of the stars
        // without a separator.
        QTest::newRow("three stars without text") << QString() << 0 << QString() << QList<int>{3} << QList<int>{3} << true
                                                  << QStringLiteral("★★★") << 1;
        // Pressing the star that equals the current rating takes the rating away: 3, then 3 again,
        // leaves 0. The text alone still counts as an answer.
        QTest::newRow("third star twice: no rating") << QString() << 0 << QStringLiteral("Ja") << QList<int>{3, 3}
                                                     << QList<int>{3, 0} << true << QStringLiteral("Ja") << 1;
        // Another star replaces the rating, so 5 then 2 leaves 2. The typed blanks are trimmed,
        // and stars and text are joined with a middle dot.
        QTest::newRow("stars then another star") << QString() << 0 << QStringLiteral("  gut  ") << QList<int>{5, 2}
                                                 << QList<int>{5, 2} << true << QStringLiteral("★★ · gut") << 1;
        // Starts from a stored rating of 4, so one press on the fourth star clears it. With the
        // text emptied too nothing is left, and the question has to count as unanswered again.
        QTest::newRow("cleared answer is removed") << QStringLiteral("alt") << 4 << QString() << QList<int>{4} << QList<int>{0} << true
                                                   << unanswered << 0;
        // Both text and stars are changed before cancelling, so either one leaking into the store
        // would show up in the line.
        QTest::newRow("Abbrechen saves nothing") << QStringLiteral("alt") << 4 << QStringLiteral("neu") << QList<int>{1} << QList<int>{1}
                                                 << false << QStringLiteral("★★★★ · alt") << 1;
    }

    void answerDialogSaves()
    {
        QFETCH(QString, before);
        QFETCH(int, beforeRating);
        QFETCH(QString, typed);
        QFETCH(QList<int>, stars);
        QFETCH(QList<int>, ratings);
        QFETCH(bool, save);
        QFETCH(QString, line);
        QFETCH(int, answered);
        Journal journal;
        AppDatabase& store = journal.store();
        addPerson(store, QStringLiteral("p1"), QStringLiteral("Mia"));
        // A null text means that no answer is stored beforehand. The two blanks put in front must
        // be gone by the time the dialog shows the text, which is compared with the value without
        // them.
        if (!before.isNull())
            store.saveInterviewAnswer(QStringLiteral("p1"), questionId(1), QStringLiteral("  ") + before, beforeRating);
        journal.settle();

        // Panel and row are kept as pointers across the later reload. The page therefore has to
        // update its existing widgets; rebuilding them would leave these pointers dangling.
        InterviewCategoryPanel* panel = journal.page().panels().first();
        QCOMPARE(journal.page().panels().size(), 5);
        // The click on the header opens the panel. The row has to be really visible before it can
        // receive the click that opens the dialog.
        QTest::mouseClick(panel->header(), Qt::LeftButton);
        QVERIFY(panel->isExpanded());
        InterviewQuestionRow* row = panel->rows().first();
        QVERIFY(row->isVisible());

        bool seen = false;
        // Queued before the row is clicked. The callback captures locals by reference, which works
        // because it runs during that click, while this function is still active.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            seen = true;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Interview-Antwort"));
            QVERIFY(dialog.width() <= 620);
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("InterviewQuestion"))->text(),
                     store.interviewQuestions().first().question);
            auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("InterviewAnswerText"));
            // The text field must have the focus as soon as the dialog opens, so that the user can
            // type at once.
            QCOMPARE(dialog.focusWidget(), text);
            QCOMPARE(text->toPlainText(), before.isNull() ? QString() : before);
            auto* rating = dialog.findChild<StarRating*>();
            // No rating is an empty optional; value_or(0) maps it to the 0 used in the data
            // columns.
            QCOMPARE(rating->rating().value_or(0), beforeRating);
            for (qsizetype press = 0; press < stars.size(); ++press) {
                QTest::mouseClick(rating->star(stars.at(press)), Qt::LeftButton);
                // Compared after each press, not just at the end, so that the intermediate state
                // of a toggle or replacement is checked as well.
                QCOMPARE(rating->rating().value_or(0), ratings.at(press));
            }
            // Removes the text the dialog was opened with; otherwise the keys would be added to
            // the old answer. Rows with an empty typed text thereby test an emptied field.
            text->clear();
            QTest::keyClicks(text, typed);
            // Buttons are found by their German label, so this depends on the language being
            // German. The label chosen by save decides whether the dialog is accepted or
            // cancelled.
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == (save ? QStringLiteral("Speichern") : QStringLiteral("Abbrechen")))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        QTest::mouseClick(row, Qt::LeftButton);
        // Checked straight after the click, so the dialog must have been opened and answered
        // before the click returns.
        QVERIFY(seen);
        journal.settle();

        const QList<InterviewAnswer> answers = store.interviewAnswersForPerson(QStringLiteral("p1"));
        // The first entry is read even in the row that expects no answer, so the list has to
        // contain question 1 as unanswered too.
        QCOMPARE(answers.first().isAnswered(), answered == 1);
        // The reload must keep the same panel object and leave it open.
        QCOMPARE(panel, journal.page().panels().first());
        QVERIFY(panel->isExpanded());
        QCOMPARE(row->answerText(), line);
        QCOMPARE(panel->countText(), QStringLiteral("%1 von 10 Fragen beantwortet").arg(answered));
        QCOMPARE(journal.page().progressText(), QStringLiteral("%1 von 50 Fragen beantwortet").arg(answered));
        // Cancelled and cleared rows are left out: the first keeps "alt" rather than the typed
        // "neu", the second has no answer to compare. For stars without text the stored answer is
        // expected to be an empty string, not an empty optional.
        if (save && answered == 1) {
            QCOMPARE(answers.first().answer, std::optional<QString>(typed.trimmed()));
            QCOMPARE(answers.first().rating.value_or(0), ratings.last());
        }
    }

    void choosingAPersonKeepsOpenPanels()
    {
        Journal journal;
        AppDatabase& store = journal.store();
        // Switched on in both tests that add a person whose contact has ended.
        store.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
        // The later timestamp puts this person at index 0 of the choice and the ended one at index
        // 1, which the indexes below rely on.
        addPerson(store, QStringLiteral("p-new"), QStringLiteral("Neu"), QStringLiteral("2026-02-01T10:00:00.000"));
        addPerson(store, QStringLiteral("p-ended"), QStringLiteral("Ende"), QStringLiteral("2026-01-01T10:00:00.000"), 1);
        store.saveInterviewAnswer(QStringLiteral("p-ended"), questionId(12), QStringLiteral("Schön"), std::nullopt);
        journal.settle();
        InterviewPage& page = journal.page();
        QComboBox* choice = page.personChoice();
        // Lives until the end of the test, so the model's signals and indexes are also checked
        // during the reloads that follow, with violations reported as test failures.
        QAbstractItemModelTester tester(choice->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The most recently updated person comes first and is shown until another is chosen.
        QCOMPARE(page.shownPersonId(), std::optional<QString>(QStringLiteral("p-new")));
        QCOMPARE(choice->itemText(1), QStringLiteral("⛔ Ende"));
        const QString endedNote = QStringLiteral(
            "⛔ Kontakt beendet: Interviewdaten bleiben sichtbar, das Profil wird jedoch nicht als aktueller Match gewertet.");
        QVERIFY(!visibleTexts(&page).contains(endedNote));
        // Opened while the first person is shown, to see below that the state belongs to the page
        // and survives a change of person.
        QTest::mouseClick(page.panels().at(1)->header(), Qt::LeftButton);

        // Emitting the signal stands for the user's choice but does not move the combo box itself.
        // The index 1 expected below must therefore have been set by the page.
        emit choice->activated(1);
        journal.settle();
        QCOMPARE(page.shownPersonId(), std::optional<QString>(QStringLiteral("p-ended")));
        QCOMPARE(choice->currentIndex(), 1);
        QVERIFY(visibleTexts(&page).contains(endedNote));
        QVERIFY(page.panels().at(1)->isExpanded());
        QVERIFY(!page.panels().at(0)->isExpanded());
        QCOMPARE(page.panels().at(1)->rows().at(1)->answerText(), QStringLiteral("Schön"));
        QCOMPARE(page.progressText(), QStringLiteral("1 von 50 Fragen beantwortet"));

        // A deactivated question leaves the page; the chosen person moved to the trash gives
        // way to the first of the list.
        execSql(store, QStringLiteral("UPDATE interview_questions SET active = 0 WHERE id = ?"), {questionId(12)});
        store.softDeletePerson(QStringLiteral("p-ended"));
        journal.settle();
        QCOMPARE(page.shownPersonId(), std::optional<QString>(QStringLiteral("p-new")));
        QCOMPARE(page.progressText(), QStringLiteral("0 von 49 Fragen beantwortet"));
        QCOMPARE(page.panels().at(1)->countText(), QStringLiteral("0 von 9 Fragen beantwortet"));
        QVERIFY(page.panels().at(1)->isExpanded());
    }

    void analysisRanksPersonsAndFollowsChanges()
    {
        Journal journal;
        AppDatabase& store = journal.store();
        store.setSetting(QStringLiteral("negative_events_enabled"), QStringLiteral("true"));
        addPerson(store, QStringLiteral("p-anna"), QStringLiteral("Anna"));
        addPerson(store, QStringLiteral("p-bea"), QStringLiteral("Bea"));
        addPerson(store, QStringLiteral("p-dora"), QStringLiteral("Dora"), QStringLiteral("2026-01-01T10:00:00.000"), 1);
        addPerson(store, QStringLiteral("p-carl"), QStringLiteral("Carl"));
        // Averages that follow: Bea (5 + 4) / 2 = 4.5, Anna (3 + 3) / 2 = 3.0, Dora 4.0 from a
        // single rating. Carl would lead with 5.0 but is moved to the trash, so he must not appear
        // at all.
        store.saveInterviewAnswer(QStringLiteral("p-bea"), questionId(1), QString(), 5);
        store.saveInterviewAnswer(QStringLiteral("p-bea"), questionId(11), QStringLiteral("Text zählt nicht"), 4);
        store.saveInterviewAnswer(QStringLiteral("p-anna"), questionId(1), QString(), 3);
        store.saveInterviewAnswer(QStringLiteral("p-anna"), questionId(12), QString(), 3);
        store.saveInterviewAnswer(QStringLiteral("p-dora"), questionId(2), QString(), 4);
        store.saveInterviewAnswer(QStringLiteral("p-carl"), questionId(1), QString(), 5);
        store.softDeletePerson(QStringLiteral("p-carl"));
        journal.settle();

        // Opens the analysis on top of the interview page, so currentPage() returns the analysis
        // from here on.
        QTest::mouseClick(journal.page().analysisButton(), Qt::LeftButton);
        QCOMPARE(journal.shell().topPageCount(), 1);
        auto* analysis = qobject_cast<InterviewAnalysisPage*>(journal.shell().currentPage());
        QVERIFY(analysis);
        QCOMPARE(analysis->title(), QStringLiteral("Interview-Analyse"));
        QAbstractItemModelTester tester(analysis->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QAbstractItemModel* model = analysis->model();
        using Kind = InterviewAnalysisModel::Kind;

        QCOMPARE(column(model, Kind::BestMatch, InterviewAnalysisModel::CaptionRole), QStringList{QStringLiteral("Dein stärkster Match")});
        QCOMPARE(column(model, Kind::BestMatch, Qt::DisplayRole), QStringList{QStringLiteral("Bea")});
        // The index is the average as a share of five stars: 4.5 / 5 = 90%.
        QCOMPARE(column(model, Kind::BestMatch, InterviewAnalysisModel::DetailRole),
                 QStringList{QStringLiteral("4.5 / 5 ★ · 2 bewertete Fragen · Match-Index 90%")});
        QCOMPARE(column(model, Kind::Heading, Qt::DisplayRole),
                 (QStringList{QStringLiteral("Match-Ranking"), QStringLiteral("Was bei dir am besten funktioniert")}));
        // Ended contacts stay in the ranking at the place their average gives them: Dora with 4.0
        // stands between 4.5 and 3.0. The mark and the detail text set her apart.
        QCOMPARE(column(model, Kind::Person, Qt::DisplayRole),
                 (QStringList{QStringLiteral("Bea"), QStringLiteral("⛔ Dora"), QStringLiteral("Anna")}));
        QCOMPARE(column(model, Kind::Person, InterviewAnalysisModel::DetailRole),
                 (QStringList{QStringLiteral("2 bewertete Fragen"), QStringLiteral("Kontakt beendet · aus dem Rennen"),
                              QStringLiteral("2 bewertete Fragen")}));
        QCOMPARE(column(model, Kind::Person, InterviewAnalysisModel::AverageRole),
                 (QStringList{QStringLiteral("4.5 ★"), QStringLiteral("4.0 ★"), QStringLiteral("3.0 ★")}));
        QCOMPARE(column(model, Kind::Category, Qt::DisplayRole),
                 (QStringList{QStringLiteral("Vibe & Einvernehmen"), QStringLiteral("Küssen & Nähe")}));
        // First category: Bea's 5 and Anna's 3 give 4.0, and Dora's 4 leaves that unchanged, while
        // Carl's 5 would raise it. Second category: Bea's 4 and Anna's 3 give 3.5.
        QCOMPARE(column(model, Kind::Category, InterviewAnalysisModel::AverageRole),
                 (QStringList{QStringLiteral("4.0 ★"), QStringLiteral("3.5 ★")}));
        // The hint is about the person at the bottom of the ranking, here Anna.
        QCOMPARE(column(model, Kind::Reflection, InterviewAnalysisModel::DetailRole),
                 QStringList{QStringLiteral("Anna liegt aktuell bei 3.0 ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere "
                                            "Fragen für ein faireres Bild.")});

        // A change reloads the page on top: Anna and Dora now share 4.0, Anna first by name, and
        // the hint names Dora without the mark.
        store.saveInterviewAnswer(QStringLiteral("p-anna"), questionId(1), QString(), 5);
        // Saving again replaces the earlier rating of question 1, so Anna has (5 + 3) / 2 = 4.0.
        // There is no settle() here: the save through the store must reach the page by itself, and
        // the comparison is retried until it does.
        QTRY_COMPARE(column(model, Kind::Person, Qt::DisplayRole),
                     (QStringList{QStringLiteral("Bea"), QStringLiteral("Anna"), QStringLiteral("⛔ Dora")}));
        // Read without waiting, so the hint has to change in the same reload as the ranking.
        QVERIFY(column(model, Kind::Reflection, InterviewAnalysisModel::DetailRole).first().startsWith(QStringLiteral("Dora liegt aktuell bei 4.0 ★.")));

        // One rated person: no hint; nobody rated: the placeholder.
        store.purgePerson(QStringLiteral("p-anna"));
        store.purgePerson(QStringLiteral("p-dora"));
        // With both purged only Bea has ratings. The list stays in use without a hint, as opposed
        // to the placeholder that appears once she is gone too.
        QTRY_COMPARE(column(model, Kind::Person, Qt::DisplayRole), QStringList{QStringLiteral("Bea")});
        QVERIFY(column(model, Kind::Reflection, Qt::DisplayRole).isEmpty());
        QVERIFY(!analysis->showsPlaceholder());
        store.purgePerson(QStringLiteral("p-bea"));
        QTRY_VERIFY(analysis->showsPlaceholder());
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(visibleTexts(analysis).contains(QStringLiteral("Vergib im Interview Sterne, damit hier passende Auswertungen entstehen.")));
    }

    // The hint names a person without a name in the language shown.
    void reflectionHintNamesTheUnnamedInItalian()
    {
        Journal journal;
        AppDatabase& store = journal.store();
        addPerson(store, QStringLiteral("p-bea"), QStringLiteral("Bea"));
        // A name made of blanks counts as no name. The lower rating of 3 against 5 puts this
        // person last, which makes the hint speak of them; a second rated person is needed for
        // there to be a hint.
        addPerson(store, QStringLiteral("p-blank"), QStringLiteral("  "));
        store.saveInterviewAnswer(QStringLiteral("p-bea"), questionId(1), QString(), 5);
        store.saveInterviewAnswer(QStringLiteral("p-blank"), questionId(1), QString(), 3);
        journal.settle();
        QTest::mouseClick(journal.page().analysisButton(), Qt::LeftButton);
        auto* analysis = qobject_cast<InterviewAnalysisPage*>(journal.shell().currentPage());
        QVERIFY(analysis);
        // Switched while the analysis is already open, so its texts have to follow without the
        // page being opened again.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        QTRY_COMPARE(column(analysis->model(), InterviewAnalysisModel::Kind::Reflection, InterviewAnalysisModel::DetailRole),
                     QStringList{QStringLiteral("Senza nome è attualmente a 3.0 ★. Poche valutazioni sono solo un indizio: aggiungi altre "
                                                "domande per un quadro più equo.")});
    }

    void italianForms_data()
    {
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("italian");
        // Each German text is the lookup key for its translation and has to match the wording used
        // on the screens character for character. It also serves as the name of the data row, so a
        // failure shows which text is concerned.
        const QList<std::pair<const char*, const char*>> forms = {
            {"Interview", "Intervista"},
            {"Private Reflexion für erwachsene, einvernehmliche Begegnungen.", "Riflessione privata per incontri consensuali tra adulti."},
            {"Lege zuerst eine Person an, um ein Interview zu starten.", "Crea prima una persona per iniziare un’intervista."},
            {"Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert.",
             "Domande private per incontri volontari tra adulti, salvate solo in locale."},
            {"Im Privacy Mode sind Interview-Inhalte ausgeblendet.", "Nella modalità privacy i contenuti dell’intervista sono nascosti."},
            {"Nur für volljährige, einvernehmliche Begegnungen. Notiere nur Dinge, die du verantwortungsvoll und diskret behandeln kannst.",
             "Solo per incontri consensuali tra adulti. Annota esclusivamente informazioni che puoi trattare con responsabilità e "
             "discrezione."},
            {"Analyse", "Analisi"},
            {"Person auswählen", "Scegli persona"},
            {"⛔ Kontakt beendet: Interviewdaten bleiben sichtbar, das Profil wird jedoch nicht als aktueller Match gewertet.",
             "⛔ Contatto interrotto: i dati dell’intervista restano visibili, ma il profilo non viene valutato come match attuale."},
            {"Interview-Antwort", "Risposta all’intervista"},
            {"Sterne (optional)", "Stelle (facoltativo)"},
            {"Deine private Antwort", "La tua risposta privata"},
            {"Text und Sterne sind unabhängig optional.", "Testo e stelle sono entrambi facoltativi e indipendenti."},
            {"Interview-Analyse", "Analisi dell’intervista"},
            {"Dein stärkster Match", "La tua compatibilità più alta"},
            {"Match-Ranking", "Classifica compatibilità"},
            {"Kontakt beendet · aus dem Rennen", "Contatto interrotto · fuori gioco"},
            {"Was bei dir am besten funktioniert", "Ciò che funziona meglio per te"},
            {"Reflexionshinweis", "Nota di riflessione"},
        };
        // The literals contain umlauts and symbols and are decoded explicitly as UTF-8.
        for (const auto& [german, italian] : forms)
            QTest::newRow(german) << QString::fromUtf8(german) << QString::fromUtf8(italian);
    }

    void italianForms()
    {
        QFETCH(QString, german);
        QFETCH(QString, italian);
        // The language is passed in, so the result does not depend on the one currently set for
        // the application.
        QCOMPARE(localizedText(german, QStringLiteral("it")), italian);
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// afterwards because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(InterviewPageTest)
#include "interview_page_test.moc"
