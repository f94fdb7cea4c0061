// What the user typed is shown as written on every screen, in Italian too, where the word
// replacements would turn "Gold" into "Oro"; the seeded names are shown in Italian.
#include "app/app_shell.h"
#include "app/localization.h"
#include "app/page.h"
#include "data/app_database.h"
#include "screens/evaluation/ranking_profile_page.h"
#include "screens/evaluation/ranking_profile_sections.h"
#include "screens/goals/goal_list_model.h"
#include "screens/goals/lorvane_page.h"
#include "screens/interview/interview_category_panel.h"
#include "screens/interview/interview_page.h"
#include "screens/people/people_page.h"
#include "screens/people/person_detail_page.h"
#include "screens/people/search_hit_model.h"
#include "screens/timeline/timeline_chip.h"
#include "screens/timeline/timeline_delegate.h"
#include "screens/timeline/timeline_detail_page.h"
#include "screens/timeline/timeline_model.h"
#include "screens/timeline/timeline_page.h"
#include "screens/timeline/timeline_view.h"
#include "support/page_loads.h"
#include "support/test_store.h"

#include <QLabel>
#include <QListView>
#include <QTest>
#include <memory>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// The texts of every label and chip below a widget, and what painted lines tell accessibility.
QStringList shownTexts(const QWidget* root)
{
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>())
        texts.append(label->text());
    // Labels are left out because their text is already in the list. What remains are widgets that
    // paint their own text and reveal it only through the accessible name.
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!qobject_cast<const QLabel*>(widget) && !widget->accessibleName().isEmpty())
            texts.append(widget->accessibleName());
    }
    for (const TimelineChip* chip : root->findChildren<TimelineChip*>())
        texts.append(chip->text());
    for (const ProfileChip* chip : root->findChildren<ProfileChip*>())
        texts.append(chip->text());
    return texts;
}

// Also finds the replacement inside a longer word, so Goldmann turned into Oromann is caught. The
// bar between the texts keeps the end of one and the start of the next from forming a match.
bool mentionsOro(const QStringList& texts)
{
    return texts.join(u'|').contains(QStringLiteral("Oro"));
}

struct Journal {
    QString person;
    QString event;
};

// A person whose every typed text holds "Gold", with a seeded event type, a tag and a field the
// user added, a goal and an interview answer "Ja".
Journal fillJournal(AppDatabase& store)
{
    Journal j;
    // The category comes first because the person below is saved with its id.
    const QString status = store.insertCategory(QStringLiteral("statuses"), QStringLiteral("Goldstatus"));
    j.person = store.savePerson({{QStringLiteral("name"), QStringLiteral("Goldmann")},
                                 {QStringLiteral("notes"), QStringLiteral("Goldschmied")},
                                 {QStringLiteral("location"), QStringLiteral("Goldbach")},
                                 {QStringLiteral("status_id"), status}});
    const QString tag = store.addTag(QStringLiteral("Goldie"));
    store.togglePersonTag(j.person, tag, true);
    const QString field = store.addCustomField(QStringLiteral("Goldwert"), QStringLiteral("Text"));
    store.saveCustomValue(field, j.person, QStringLiteral("Goldkette"));
    // Looked up by its seeded name, since its id is not known here. This is the one name of the
    // event that must be translated: Date appears as Appuntamento.
    const QString date = scalarSql(store, QStringLiteral("SELECT id FROM event_types WHERE name = 'Date'")).toString();
    // The title is exactly "Gold", the word the replacements would change, and the 4 shows up on
    // the timeline card as "4 / 5".
    j.event = store.addEvent(j.person, {date, QStringLiteral("Gold"), QStringLiteral("Goldrausch"), store.now(), 4}, {tag});
    store.addLorvane({QStringLiteral("Goldreserve"), {}, {}, {}, 2, {}});
    store.saveInterviewAnswer(j.person, QStringLiteral("interview_01"), QStringLiteral("Ja"), std::nullopt);
    // Any rating category will do, because the tests don't look for its name.
    store.saveRating(j.person, scalarSql(store, QStringLiteral("SELECT id FROM rating_categories LIMIT 1")).toString(), 8);
    store.setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
    return j;
}

} // namespace

class UserTextTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so every test has its own store and shell and can't see what another
    // one changed.
    void init()
    {
        m_store = std::make_unique<TestStore>();
        m_journal = fillJournal(m_store->store());
        m_shell = std::make_unique<AppShell>(m_store->store(), AppShell::Callbacks{});
        m_shell->resize(1180, 780);
        m_shell->show();
        // The language changes after the shell has been built and shown, so the open window has to
        // switch over as well; processEvents lets the pending updates run before the test begins.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // The shell works on the store by reference and therefore has to go first. The language is
        // shared by the whole process, so it is set back to German for the next init.
        m_shell.reset();
        m_store.reset();
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    void personDetailPage()
    {
        const std::optional<Person> person = (*m_store)->personById(m_journal.person);
        QVERIFY(person);
        auto* page = new PersonDetailPage(*m_shell, *person);
        m_shell->openPage(page);
        // Pages load their contents after opening. Texts collected before everything has settled
        // would be incomplete, and the check for "Oro" could pass without having seen them.
        QVERIFY(settled(*m_shell));
        const QStringList texts = shownTexts(page);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("PageTitle"))->text(), QStringLiteral("Goldmann"));
        // The combined lines show both rules at once: in "Stato: Goldstatus" the caption is
        // translated and the typed value is not.
        for (const char* typed : {"Goldschmied", "Stato: Goldstatus", "Luogo: Goldbach", "Goldwert"})
            QVERIFY2(texts.join(u'|').contains(QString::fromUtf8(typed)), typed);
        QVERIFY2(!mentionsOro(texts), qPrintable(texts.join(u'|')));
    }

    void timelineCardAndEventPage()
    {
        m_shell->showDestination(2);
        QVERIFY(settled(*m_shell));
        // The cast is unchecked, so the index must remain that of the timeline.
        auto* page = static_cast<TimelinePage*>(m_shell->destinationPage(2));
        // The event's card is at row 1; row 0 holds something else.
        const QModelIndex card = page->model()->index(1, 0);
        QCOMPARE(card.data().toString(), QStringLiteral("Gold"));
        // The delegate paints the cards, so there are no labels to search. The layout it computes
        // for the card's rectangle and font holds the lines that get painted.
        const TimelineDelegate::CardLayout layout =
            page->view()->timelineDelegate()->cardLayout(card, page->view()->visualRect(card), page->view()->font());
        QStringList meta;
        for (const TimelineDelegate::CardLayout::MetaItem& item : layout.meta)
            meta.append(item.lines.first().text);
        QCOMPARE(meta, (QStringList{QStringLiteral("Goldmann"), QStringLiteral("Appuntamento"), QStringLiteral("4 / 5")}));
        QCOMPARE(layout.description.first().text, QStringLiteral("Goldrausch"));
        QCOMPARE(layout.chips.first().text, QStringLiteral("Goldie"));

        // The model carries only the row id, so the event is fetched from the store by it. One id
        // is asked for, so begin() is the event.
        const QHash<qint64, Event> events = (*m_store)->eventsWithRowIds({card.data(TimelineModel::RowIdRole).toLongLong()});
        TimelineDetailPage detail(events.begin().value());
        // This page stands alone and is not opened in the shell, so the test starts its loading
        // itself and waits for the page instead of the shell.
        detail.reload();
        QVERIFY(loaded(detail));
        const QStringList texts = shownTexts(&detail);
        // Compares whole texts and not parts, so "Gold" must appear by itself and is not satisfied
        // by Goldrausch.
        for (const char* shown : {"Gold", "Goldrausch", "Goldie", "Goldmann", "Appuntamento"})
            QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    }

    void goalList()
    {
        m_shell->showDestination(AppShell::lorvaneIndex);
        QVERIFY(settled(*m_shell));
        auto* list = m_shell->destinationPage(AppShell::lorvaneIndex)->findChild<QListView*>(QStringLiteral("GoalList"));
        QStringList titles;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            titles.append(list->model()->index(row, 0).data().toString());
        // Looks for the goal among all titles, so the test doesn't depend on its row or on other
        // goals in the list.
        QVERIFY2(titles.contains(QStringLiteral("Goldreserve")), qPrintable(titles.join(u'|')));
        QVERIFY2(!mentionsOro(titles), qPrintable(titles.join(u'|')));
    }

    void interviewAnswerAndQuestion()
    {
        m_shell->showDestination(5);
        auto* page = static_cast<InterviewPage*>(m_shell->destinationPage(5));
        QVERIFY(settled(*m_shell));
        // Called only after the page has settled, and followed by a second wait, because choosing
        // a person loads that person's answers.
        page->choosePerson(m_journal.person);
        QVERIFY(settled(*m_shell));
        const InterviewQuestionRow* first = page->panels().first()->rows().first();
        // The answer stays as it was saved, "Ja" and not "Sì", while the question above it is
        // shown in Italian.
        QCOMPARE(first->answerText(), QStringLiteral("Ja"));
        QVERIFY(shownTexts(first).contains(QStringLiteral("Era chiaro fin dall’inizio che entrambi avevate voglia della serata?")));
    }

    void rankingProfile()
    {
        auto* page = new RankingProfilePage(*m_shell, m_journal.person);
        m_shell->openPage(page);
        QVERIFY(settled(*m_shell));
        const QStringList texts = shownTexts(page);
        // Each of these must be a complete text of its own: the tag, the field's name and its
        // value, the event's title and the interview answer.
        for (const char* typed : {"Goldie", "Goldwert", "Goldkette", "Gold", "Ja"})
            QVERIFY2(texts.contains(QString::fromUtf8(typed)), typed);
        QVERIFY2(!mentionsOro(texts), qPrintable(texts.join(u'|')));
    }

    void searchHits()
    {
        m_shell->handleSearch(QStringLiteral("Gold"));
        QVERIFY(settled(*m_shell));
        auto* page = static_cast<PeoplePage*>(m_shell->destinationPage(AppShell::peopleIndex));
        QStringList hits;
        for (int row = 0; row < page->searchModel()->rowCount(); ++row) {
            const QModelIndex hit = page->searchModel()->index(row, 0);
            hits.append(hit.data(SearchHitModel::TitleRole).toString() + QStringLiteral(" / ") + hit.data(SearchHitModel::DetailRole).toString());
        }
        // The full comparison fixes the order too: person, goal, event. Only the kind is
        // translated, as in Persona and Cronologia. The goal was saved without further texts, so
        // nothing follows its separator.
        QCOMPARE(hits, (QStringList{QStringLiteral("Goldmann / Persona · Goldschmied"), QStringLiteral("Goldreserve / Lorvane · "),
                                    QStringLiteral("Gold / Cronologia · Goldmann · Goldrausch")}));
    }

private:
    // Declared before m_shell, so the shell is destroyed first even when cleanup has not run.
    std::unique_ptr<TestStore> m_store;
    Journal m_journal;
    std::unique_ptr<AppShell> m_shell;
};

QTEST_MAIN(UserTextTest)
#include "user_text_test.moc"
