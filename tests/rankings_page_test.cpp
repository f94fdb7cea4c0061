/*
 * Runs the rankings page and the ranking profile inside a real shell on a seeded store and checks
 * what they show. A test writes people, ratings and earlier ranking days first, opens a page
 * through RankingsFixture, and then compares the list model's roles, the chips or the labels found
 * by object name. Pages follow changes of the store and the language with a delay, so settle() has
 * to come between such a change and the checks. The language and the dialog answers are shared by
 * the whole run and are reset in cleanup.
 */
#include "app/localization.h"
#include "data/values/number_text.h"
#include "support/people_ui_fixture.h"
#include "screens/overview/overview_widgets.h"
#include "screens/evaluation/ranking_list_model.h"
#include "screens/evaluation/ranking_profile_page.h"
#include "screens/evaluation/ranking_profile_sections.h"
#include "screens/evaluation/rankings_page.h"
#include "screens/widgets/toggle_chip.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// RankingsFixture::page() casts the page at this position without a check, so the number must
// follow any change in the order of the shell's destinations.
constexpr int rankingsIndex = 3;

// A scored person: one rating in the first seeded category.
QString scored(AppDatabase& store, const QString& name, double score, ColumnValues extra = {})
{
    const QString id = addPerson(store, name, std::move(extra));
    // With a single rating the person's score equals that rating, which lets the tests set the
    // order directly.
    store.saveRating(id, categoryIds(store).first(), score);
    return id;
}

// Writes one row of an earlier ranking. Days are counted back from the fixed test time, not from
// the real date, and the score is a constant because the tests compare ranks only.
void recordDay(AppDatabase& store, int daysAgo, const QString& personId, int rank)
{
    execSql(store, QStringLiteral("INSERT INTO ranking_snapshots (snapshot_date, person_id, rank, score) VALUES (?, ?, ?, 5)"),
            {defaultTestTime().addDays(-daysAgo).date().toString(Qt::ISODate), personId, rank});
}

// Walks the ranked people and not rowCount(), which also counts the commentary row when there is
// one. Booleans come out as "true" and "false" through the conversion to text.
QStringList column(const RankingListModel* model, int role)
{
    QStringList values;
    for (int row = 0; row < model->ranking().size(); ++row)
        values.append(model->index(row).data(role).toString());
    return values;
}

// The commentary, when present, is the last row of the model. Without it the text is empty, so
// that a person's card is never taken for it.
QString commentary(const RankingListModel* model, int role)
{
    if (!model->hasCommentaryRow())
        return {};
    return model->index(model->rowCount() - 1).data(role).toString();
}

// The chips' checked states in order: hide changes, then the eight presets.
QList<bool> checkedChips(const RankingsPage* page)
{
    QList<bool> checked;
    for (const ToggleChip* chip : page->periodChips())
        checked.append(chip->isChecked());
    return checked;
}

QList<bool> onlyChecked(int position)
{
    // One chip for hiding changes plus eight presets make nine. Position 0 is the hiding chip, 1
    // the first preset, and -1 stands for a period that no chip covers.
    QList<bool> checked(9, false);
    if (position >= 0)
        checked[position] = true;
    return checked;
}

// The values come in the order rank, score, number of events, so at(1) is the score.
QStringList factValues(const QWidget* page)
{
    QStringList values;
    for (const QLabel* label : page->findChildren<QLabel*>(QStringLiteral("FactValue")))
        values.append(label->text());
    return values;
}

// Adds to the shell fixture the two ways in: through the navigation to the list, or straight to
// one person's profile. The returned pages belong to the shell, so they must not be used after the
// fixture is gone.
struct RankingsFixture : ShellFixture {
    // Writes made before the page opened have scheduled one more reload: it runs first, so it
    // cannot reset the list in the middle of a click.
    RankingsPage* page()
    {
        shell->showDestination(rankingsIndex);
        settle();
        return static_cast<RankingsPage*>(shell->destinationPage(rankingsIndex));
    }

    RankingProfilePage* openProfile(const QString& personId)
    {
        shell->openPage(new RankingProfilePage(*shell, personId));
        settle();
        // The cast is unchecked and holds only because the profile has just been opened and is
        // still the page on top.
        return static_cast<RankingProfilePage*>(shell->currentPage());
    }
};

} // namespace

class RankingsPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
        // A test that switched to Italian, or failed halfway through doing so, would otherwise
        // make the German texts of the following tests fail.
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    void showsThePodiumAndThePlainRankingInOrder()
    {
        RankingsFixture f;
        AppDatabase& store = f.store.store();
        enableNegativeEvents(store, true);
        // Bert is added before Anna with the same score, yet she is expected ahead of him, so the
        // order of a tie does not come from the order of insertion.
        scored(store, QStringLiteral("Bert"), 8);
        scored(store, QStringLiteral("Anna"), 8, {{QStringLiteral("favorite"), true}});
        scored(store, QStringLiteral("Cleo"), 9.25, {{QStringLiteral("contact_ended"), true}});
        scored(store, QStringLiteral("Dora"), 5);
        addPerson(store, QStringLiteral("Ohne Wertung"));

        RankingsPage* page = f.page();
        // The tester listens to the model's signals and checks its consistency at each change for
        // as long as it lives. It is declared after the fixture and so is destroyed before the
        // model.
        QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!page->showsPlaceholder());
        QCOMPARE(column(page->model(), RankingListModel::TitleRole), (QStringList{"Cleo", "Anna", "Bert", "Dora"}));
        QCOMPARE(column(page->model(), RankingListModel::LeadingRole), (QStringList{"🥇", "🥈", "🥉", "4."}));
        QCOMPARE(column(page->model(), RankingListModel::SubtitleRole),
                 (QStringList{"Podiumsplatz 1", "Podiumsplatz 2", "Podiumsplatz 3", "Platz 4"}));
        // 9.25 lies exactly between 9.2 and 9.3 and has to show as 9.3. The rounding is for
        // display only.
        QCOMPARE(column(page->model(), RankingListModel::ScoreRole), (QStringList{"9.3", "8.0", "8.0", "5.0"}));
        QCOMPARE(column(page->model(), RankingListModel::FavoriteRole), (QStringList{"false", "true", "false", "false"}));
        QCOMPARE(column(page->model(), RankingListModel::ContactEndedRole), (QStringList{"true", "false", "false", "false"}));
        QCOMPARE(page->model()->rowCount(), 4);  // no commentary without a period
        QCOMPARE(checkedChips(page), onlyChecked(0));
        // The plain ranking records nothing.
        QCOMPARE(scalarSql(store, QStringLiteral("SELECT count(*) FROM ranking_snapshots")).toInt(), 0);
    }

    void nobodyRatedShowsOnlyThePlaceholder()
    {
        RankingsFixture f;
        addPerson(f.store.store(), QStringLiteral("Anna"));
        RankingsPage* page = f.page();
        QVERIFY(page->showsPlaceholder());
        // Without a ranking there is nothing to compare, so the period chips disappear together
        // with the list.
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("PeriodSelector"))->isVisible());
    }

    void aPeriodChipShowsMovementsAndTheCommentary()
    {
        RankingsFixture f;
        AppDatabase& store = f.store.store();
        const QString anna = scored(store, QStringLiteral("Anna"), 9);
        const QString bert = scored(store, QStringLiteral("Bert"), 8);
        const QString cleo = scored(store, QStringLiteral("Cleo"), 7);
        const QString dora = scored(store, QStringLiteral("Dora"), 6);
        scored(store, QStringLiteral("Emil"), 5);
        // Today's ranks follow from the scores: Anna 1, Bert 2, Cleo 3, Dora 4, Emil 5. Old rank
        // minus new rank gives the movement: Anna 4 - 1 = 3 up, Bert 1 - 2 = 1 down, Cleo 0, Dora
        // 2 - 4 = 2 down. Emil has no earlier row.
        recordDay(store, 10, anna, 4);
        recordDay(store, 10, bert, 1);
        recordDay(store, 10, cleo, 3);
        recordDay(store, 10, dora, 2);

        RankingsPage* page = f.page();
        clickButton(*page, QStringLiteral("Period7"));
        f.settle();
        // The recorded day is 10 days old and still serves a period of 7, so the comparison
        // accepts a day that lies further back than the period asks for.
        QCOMPARE(page->periodDays(), std::optional<int>(7));
        QCOMPARE(checkedChips(page), onlyChecked(1));
        QCOMPARE(column(page->model(), RankingListModel::SubtitleRole),
                 (QStringList{"▲ 3 Plätze hoch · vorher Platz 4", "▼ 1 Plätze runter · vorher Platz 1", "↔ Platz 3 · unverändert",
                              "▼ 2 Plätze runter · vorher Platz 2", "Noch keine Vergleichsdaten für diesen Zeitraum"}));
        QCOMPARE(commentary(page->model(), RankingListModel::TitleRole), QStringLiteral("Chart-Kommentar · letzte 7 Tage"));
        // The biggest climber and the biggest loser are named, so Dora with 2 places down appears
        // and Bert with 1 does not. Emil is left out as he has no earlier rank to compare.
        QCOMPARE(commentary(page->model(), RankingListModel::SubtitleRole),
                 QStringLiteral("Anna übernimmt die Führung und zieht von Platz 4 an die Chartspitze. "
                                "Anna ist der größte Aufsteiger: 3 Plätze nach vorn. "
                                "Dora gibt dagegen 2 Plätze ab und landet nun weiter hinten. "
                                "Cleo hält die Position stabil – keine Bewegung, aber weiter im Rennen."));

        // 14 days find no recorded day: every card and the commentary say so.
        clickButton(*page, QStringLiteral("Period14"));
        f.settle();
        QCOMPARE(checkedChips(page), onlyChecked(2));
        // The day 10 days back is too recent for a period of 14, so all five cards fall back to
        // the same text.
        QCOMPARE(column(page->model(), RankingListModel::SubtitleRole), QStringList(5, "Noch keine Vergleichsdaten für diesen Zeitraum"));
        QCOMPARE(commentary(page->model(), RankingListModel::TitleRole), QStringLiteral("Chart-Kommentar"));
        QVERIFY(commentary(page->model(), RankingListModel::SubtitleRole).startsWith("Für diesen Zeitraum gibt es noch keine"));

        clickButton(*page, QStringLiteral("HideChanges"));
        f.settle();
        // No period is held as an empty optional, not as 0. The commentary row goes with it and
        // the cards return to their plain subtitles.
        QCOMPARE(page->periodDays(), std::nullopt);
        QCOMPARE(checkedChips(page), onlyChecked(0));
        QVERIFY(!page->model()->hasCommentaryRow());
        QCOMPARE(column(page->model(), RankingListModel::SubtitleRole).first(), QStringLiteral("Podiumsplatz 1"));
    }

    void customPeriodDialog_data()
    {
        QTest::addColumn<std::optional<int>>("before");
        // The text expected in the field on opening: the current period, or 30 when none is set.
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("typed");  // empty: the dialog is cancelled
        // True presses Enter in the field, false rejects the dialog after the text was entered.
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<std::optional<int>>("after");

        const std::optional<int> none;
        QTest::newRow("45 days") << none << "30" << "45" << true << std::optional<int>(45);
        QTest::newRow("blanks around the number") << none << "30" << " 90 " << true << std::optional<int>(90);
        QTest::newRow("prefilled with the period") << std::optional<int>(14) << "14" << "14" << true << std::optional<int>(14);
        // From here to the empty text, the input is confirmed but is not a positive whole number.
        // The dialog must then leave the earlier period alone, be it 7 or none, and not switch the
        // comparison off.
        QTest::newRow("0 keeps the period") << std::optional<int>(7) << "7" << "0" << true << std::optional<int>(7);
        QTest::newRow("negative keeps it") << none << "30" << "-5" << true << none;
        QTest::newRow("letters keep it") << std::optional<int>(7) << "7" << "12a" << true << std::optional<int>(7);
        QTest::newRow("empty keeps it") << std::optional<int>(7) << "7" << "" << true << std::optional<int>(7);
        QTest::newRow("cancel keeps it") << std::optional<int>(7) << "7" << "45" << false << std::optional<int>(7);
    }

    void customPeriodDialog()
    {
        QFETCH(std::optional<int>, before);
        QFETCH(QString, prefilled);
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(std::optional<int>, after);

        RankingsFixture f;
        scored(f.store.store(), QStringLiteral("Anna"), 7);
        RankingsPage* page = f.page();
        page->setPeriod(before);
        QString shownText;
        bool focused = false;
        // The findings are stored and checked after the click, because a failing QVERIFY in here
        // would return from the lambda only and leave the dialog open. Capturing by reference
        // works because click() comes back after the dialog has closed.
        DialogHooks::instance().answerNext([&](AppDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("PeriodDays"));
            shownText = field->text();
            focused = dialog.focusWidget() == field;
            field->setText(typed);
            if (confirm)
                QTest::keyClick(field, Qt::Key_Return);
            else
                dialog.reject();
        });
        page->customPeriodButton()->click();
        QVERIFY(focused);
        QCOMPARE(shownText, prefilled);
        QCOMPARE(page->periodDays(), after);
        // 45 days is not among the presets, so the period is active while no chip is checked.
        if (after == std::optional<int>(45))
            QCOMPARE(checkedChips(page), onlyChecked(-1));
    }

    void reloadsAfterAChangeOfTheStore()
    {
        RankingsFixture f;
        AppDatabase& store = f.store.store();
        scored(store, QStringLiteral("Anna"), 7);
        RankingsPage* page = f.page();
        // A comparison has to be active here, since the plain ranking records no day at all.
        page->setPeriod(30);
        scored(store, QStringLiteral("Bert"), 9);
        f.settle();
        // Bert was saved while the page was open, so the new order also shows that the page
        // noticed the change by itself and kept its period.
        QCOMPARE(column(page->model(), RankingListModel::TitleRole), (QStringList{"Bert", "Anna"}));
        QCOMPARE(page->periodDays(), std::optional<int>(30));
        // Today's ranking is recorded once, however often the comparison reloads.
        QCOMPARE(scalarSql(store, QStringLiteral("SELECT count(*) FROM ranking_snapshots")).toInt(), 2);
    }

    void clickingACardOpensTheRankingProfile()
    {
        RankingsFixture f;
        scored(f.store.store(), QStringLiteral("Anna"), 9);
        const QString bert = scored(f.store.store(), QStringLiteral("Bert"), 8);
        RankingsPage* page = f.page();
        QListView* list = page->list();
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list. Row 1 is Bert, whose 8 comes after Anna's 9.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(page->model()->index(1)).center());
        // Waits for the profile to arrive as the one page on top of the rankings, since opening it
        // may take another turn of the event loop.
        QTRY_COMPARE(f.shell->topPageCount(), 1);
        auto* profile = qobject_cast<RankingProfilePage*>(f.shell->currentPage());
        QVERIFY(profile);
        QCOMPARE(profile->personId(), bert);
    }

    void italianReRendersTheCards()
    {
        RankingsFixture f;
        AppDatabase& store = f.store.store();
        const QString unnamed = addPerson(store, std::nullopt);
        store.saveRating(unnamed, categoryIds(store).first(), 9);
        const QString anna = scored(store, QStringLiteral("Anna"), 8);
        recordDay(store, 10, unnamed, 1);
        recordDay(store, 10, anna, 2);
        RankingsPage* page = f.page();
        page->setPeriod(7);
        // Switched while the page is open with a period chosen, so chips, cards and commentary
        // that already exist must all be rendered again.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        f.settle();
        QCOMPARE(page->periodChips().first()->text(), QStringLiteral("Nascondi variazioni"));
        QCOMPARE(page->periodChips().at(1)->text(), QStringLiteral("7 giorni"));
        QCOMPARE(column(page->model(), RankingListModel::TitleRole), (QStringList{"Senza nome", "Anna"}));
        QCOMPARE(column(page->model(), RankingListModel::SubtitleRole).first(), QStringLiteral("↔ Posizione 1 · invariata"));
        QCOMPARE(commentary(page->model(), RankingListModel::TitleRole), QStringLiteral("Commento alla classifica · ultimi 7 giorni"));
        // Both ranks are the same as 10 days ago. The commentary therefore says that the lead was
        // defended, leaves out climbers and losers, and joins the two steady names in one
        // sentence.
        QCOMPARE(commentary(page->model(), RankingListModel::SubtitleRole),
                 QStringLiteral("Senza nome difende la vetta e resta al primo posto anche dopo 7 giorni. "
                                "Senza nome e Anna mantengono la posizione stabile: nessun movimento, ma ancora in gara."));
    }

    // ---- Ranking profile ----

    void profileShowsItsSectionsByWhatExists_data()
    {
        // "rich" gives the person an ended contact, a negative event and a filled custom field;
        // "features" switches negative events and personal insiders together.
        QTest::addColumn<bool>("rich");
        QTest::addColumn<bool>("features");
        QTest::addColumn<QStringList>("titles");

        const QStringList always = {"Profilinformationen", "Tags", "Notizen", "Bewertungen"};
        const QStringList tail = {"Verknüpfte Lorvane-Ziele", "Timeline", "Interview"};
        QTest::newRow("bare person, features off") << false << false << always + tail;
        QTest::newRow("bare person, features on")
            << false << true << (QStringList{"Profilinformationen", "Tags", "Notizen", "Persönliche Insider", "Bewertungen"} + tail);
        QTest::newRow("everything, features on")
            << true << true
            << (QStringList{"Profilinformationen", "Kontakt beendet & negative Ereignisse", "Tags", "Notizen", "Persönliche Insider",
                            "Bewertungen", "Zusätzliche Angaben"} + tail);
        // Stored negative events and the ended flag stay hidden while the feature is off.
        QTest::newRow("everything, features off") << true << false
                                                  << (always + QStringList{"Zusätzliche Angaben"} + tail);
    }

    void profileShowsItsSectionsByWhatExists()
    {
        QFETCH(bool, rich);
        QFETCH(bool, features);
        QFETCH(QStringList, titles);

        RankingsFixture f;
        AppDatabase& store = f.store.store();
        // On while the data is written; the row's own setting follows further down. In the rows
        // with the features off, the person thus really has data that the profile must hide.
        enableNegativeEvents(store, true);
        const QString id = addPerson(store, QStringLiteral("Anna"), {{QStringLiteral("contact_ended"), rich}});
        // Both fields share position 0, so the test takes their order from customFields() and does
        // not assume which one comes first. One gets blanks, the other a real value only for a
        // rich person.
        for (const char* field : {"Musik", "Sport"}) {
            execSql(store, QStringLiteral("INSERT INTO custom_fields (id, scope, name, field_type, position) VALUES (?, 'person', ?, 'Text', 0)"),
                    {QString::fromLatin1(field), QString::fromLatin1(field)});
        }
        const QList<CustomField> fields = store.customFields();
        // Blank values never make "Zusätzliche Angaben" appear.
        store.saveCustomValue(fields.first().id, id, QStringLiteral("   "));
        if (rich) {
            store.saveNegativeEvent(std::nullopt, id, QStringLiteral("Abgesagt"), QStringLiteral("Kurzfristig"));
            store.saveCustomValue(fields.at(1).id, id, QStringLiteral("Jazz"));
        }
        enableNegativeEvents(store, features);
        setFeature(store, "personal_insiders_enabled", features);

        RankingProfilePage* profile = f.openProfile(id);
        QVERIFY(!profile->showsUnavailable());
        QCOMPARE(profile->sectionTitles(), titles);
        // The line needs both: a person whose contact has ended and the feature switched on.
        QCOMPARE(profile->findChild<QLabel*>(QStringLiteral("ContactEndedLine")) != nullptr, rich && features);
    }

    void profileFactsAndEntries()
    {
        RankingsFixture f;
        AppDatabase& store = f.store.store();
        // The picture's path points into the test storage, but the test puts no file there, so the
        // avatar has to do without a picture.
        const QString unrated = addPerson(store, QStringLiteral("Bert"),
                                          {{QStringLiteral("profile_image"), f.store.storagePath(QStringLiteral("media/gone.jpg"))}});
        const QString rated = scored(store, QStringLiteral("Anna"), 7.5);
        // The time is given as local time, so the day on the chip, 7, and the date in the entry
        // stay the same in whatever time zone the test runs.
        store.addEvent(unrated, {std::nullopt, QStringLiteral("Konzert"), QString(),
                                 timePointFromLocal(QDateTime(QDate(2024, 3, 7), QTime(20, 15))), 4});
        // A scale without width: an empty bar, but the value.
        execSql(store, QStringLiteral("UPDATE rating_categories SET min_value = 5, max_value = 5 WHERE id = ?"),
                {categoryIds(store).at(1)});
        // The only value a scale from 5 to 5 allows. Its width of 0 must not be used as a divisor
        // when the bar's fraction is worked out.
        store.saveRating(rated, categoryIds(store).at(1), 5);

        RankingProfilePage* bert = f.openProfile(unrated);
        // Without a rating, rank and score are dashes and not zeros, while the event is still
        // counted.
        QCOMPARE(factValues(bert), (QStringList{"–", "–", "1"}));
        QVERIFY(!bert->findChild<ProfileAvatar*>()->showsPicture());
        QCOMPARE(bert->findChild<ProfileChip*>(QStringLiteral("EventDay"))->text(), QStringLiteral("7"));
        const QWidget* entry = bert->findChild<QWidget*>(QStringLiteral("TimelineEntry"));
        QStringList entryTexts;
        for (const QLabel* label : entry->findChildren<QLabel*>())
            entryTexts.append(label->text());
        QCOMPARE(entryTexts, (QStringList{"Konzert", "Ereignis · 2024-03-07 · ★ 4/5"}));

        RankingProfilePage* anna = f.openProfile(rated);
        // Two ratings go into this score, so the expected text is taken from the store and not
        // written out. Reading it requires that the person exists and has a score, which the
        // ratings above ensure.
        QCOMPARE(factValues(anna), (QStringList{"🏆 Platz 1", oneDecimalText(*store.personById(rated)->score), "0"}));
        QList<double> bars;
        QStringList values;
        for (const QWidget* row : anna->findChildren<QWidget*>(QStringLiteral("RatingRow"))) {
            bars.append(row->findChild<ValueBar*>()->fraction());
            values.append(row->findChild<QLabel*>(QStringLiteral("RatingValue"))->text());
        }
        QCOMPARE(values, (QStringList{"7.5", "5.0"}));
        // 7.5 fills three quarters of its bar, as on a scale from 0 to 10. The second bar stays
        // empty although its value reads 5.0.
        QCOMPARE(bars, (QList<double>{0.75, 0.0}));
    }

    void profileOfATrashedPersonIsNoLongerAvailable()
    {
        RankingsFixture f;
        AppDatabase& store = f.store.store();
        const QString id = scored(store, QStringLiteral("Anna"), 7);
        RankingProfilePage* profile = f.openProfile(id);
        QVERIFY(!profile->showsUnavailable());
        // The profile is already open with a score of 7.0 and must pick up the new rating without
        // being opened again.
        store.saveRating(id, categoryIds(store).first(), 9);
        f.settle();
        QCOMPARE(factValues(profile).at(1), QStringLiteral("9.0"));

        // The open page stays in the shell and turns into a message. All sections must go, so that
        // nothing of the trashed person remains on it.
        store.softDeletePerson(id);
        f.settle();
        QVERIFY(profile->showsUnavailable());
        QVERIFY(profile->sectionTitles().isEmpty());
        // The message has to follow the language as well, although there is no longer a person to
        // load. It is the last label inside the placeholder.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        f.settle();
        QVERIFY(profile->findChild<QLabel*>() != nullptr);
        QCOMPARE(profile->findChild<Empty*>(QStringLiteral("ProfileUnavailable"))->findChildren<QLabel*>().last()->text(),
                 QStringLiteral("Questo profilo non è più disponibile."));
    }
};

QTEST_MAIN(RankingsPageTest)
#include "rankings_page_test.moc"
