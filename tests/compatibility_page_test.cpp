/*
 * Opens the compatibility page in a shell over a test store and checks what its list shows: the
 * placeholder, the header rows and cards, expanding by click, and the Italian texts. Tests of the
 * page write their persons first, call open() and then read the page's model or click into its
 * list. Changes made to the store or the language after that need settle() before the list is
 * read. The language is process-wide state, which cleanup() puts back to German after every test.
 */
#include "app/localization.h"
#include "support/people_ui_fixture.h"
#include "screens/evaluation/compatibility_delegate.h"
#include "screens/evaluation/compatibility_model.h"
#include "screens/evaluation/compatibility_page.h"

#include <QAbstractItemModelTester>
#include <QListView>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// Adds opening the page to ShellFixture. open() gives null when the shell's current page is of
// another type.
struct CompatibilityFixture : ShellFixture {
    // Writes made before the page opened have scheduled one more reload: it runs first, so it
    // cannot reset the list in the middle of a click.
    CompatibilityAnalysisPage* open()
    {
        openCompatibilityAnalysis(*shell);
        settle();
        return qobject_cast<CompatibilityAnalysisPage*>(shell->currentPage());
    }
};

// Reads the names in row order and skips the header rows before firstProfileRow, so comparing the
// result checks the sorting as well.
QStringList cardNames(const CompatibilityAnalysisPage* page)
{
    QStringList names;
    for (int row = CompatibilityModel::firstProfileRow; row < page->model()->rowCount(); ++row)
        names.append(page->model()->index(row).data().toString());
    return names;
}

int rowHeight(const CompatibilityAnalysisPage* page, int row)
{
    return page->list()->visualRect(page->model()->index(row)).height();
}

void clickRow(CompatibilityAnalysisPage* page, int row)
{
    QListView* list = page->list();
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list. The point is measured from the top left corner and therefore hits the same spot of a
    // card whether it is collapsed or expanded.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(page->model()->index(row)).topLeft() + QPoint(40, 30));
}

} // namespace

class CompatibilityPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        DialogHooks::instance().clear();
        // The Italian test changes the language; without this reset, the German texts expected
        // elsewhere would depend on the order of the tests.
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    void withoutPersonsShowsThePlaceholder()
    {
        CompatibilityFixture f;
        CompatibilityAnalysisPage* page = f.open();
        QVERIFY(page);
        QVERIFY(page->showsPlaceholder());
        // Without persons the header and explanation rows are gone too, not only the cards.
        QCOMPARE(page->model()->rowCount(), 0);
    }

    void headerExplanationAndCardsBestFirst()
    {
        CompatibilityFixture f;
        AppDatabase& store = f.store.store();
        // Stored before Anna, so the order of creation cannot pass for the order by score.
        addPerson(store, QStringLiteral("Nur Name"));
        const QString anna = addPerson(store, QStringLiteral("Anna"), {{QStringLiteral("favorite"), true}});
        for (const QString& category : categoryIds(store))
            store.saveRating(anna, category, 10);

        CompatibilityAnalysisPage* page = f.open();
        // Checks the model's consistency on creation and on its later signals, and reports
        // violations as failures of this test.
        QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!page->showsPlaceholder());
        QCOMPARE(page->model()->index(0).data().toString(), QStringLiteral("Anna"));
        QVERIFY(page->model()->index(1).data().toString().startsWith(QStringLiteral("Der Score ist eine Orientierung")));
        QCOMPARE(page->model()->index(2).data().toString(), QStringLiteral("Gesamtvergleich"));
        QCOMPARE(cardNames(page), (QStringList{"Anna", "Nur Name"}));
    }

    void cardsExpandAndCollapseAndStayOpenAcrossReloads()
    {
        CompatibilityFixture f;
        AppDatabase& store = f.store.store();
        addPerson(store, QStringLiteral("Anna"));
        addPerson(store, QStringLiteral("Bert"));
        CompatibilityAnalysisPage* page = f.open();
        const int first = CompatibilityModel::firstProfileRow;
        // Taken before the click: the baseline for how far the card grows and how far the next one
        // moves.
        const int collapsed = rowHeight(page, first);
        const int belowTop = page->list()->visualRect(page->model()->index(first + 1)).top();

        clickRow(page, first);
        QTRY_VERIFY(page->model()->isExpanded(first));
        // Waits with the event loop running until the layout has followed the click. The
        // comparison after it reads position and height at the same moment, so it does not depend
        // on the final height.
        QTRY_VERIFY(rowHeight(page, first) > collapsed + 100);
        // The next card moves down by as much as the first one grew.
        QCOMPARE(page->list()->visualRect(page->model()->index(first + 1)).top() - belowTop, rowHeight(page, first) - collapsed);
        QVERIFY(!page->model()->isExpanded(first + 1));

        // Cora has the same evidence as the others, and equal scores fall back to the order by
        // name, so the first card is still Anna's after the reload.
        addPerson(store, QStringLiteral("Cora"));
        f.settle();
        QCOMPARE(cardNames(page).size(), 3);
        QVERIFY(page->model()->isExpanded(first));

        clickRow(page, first);
        QTRY_VERIFY(!page->model()->isExpanded(first));
        QTRY_COMPARE(rowHeight(page, first), collapsed);
    }

    // Cards belong to persons, not to names: of two persons without a name, one opens alone.
    void cardsOfTheSameNameOpenOneByOne()
    {
        CompatibilityFixture f;
        addPerson(f.store.store(), std::nullopt);
        addPerson(f.store.store(), std::nullopt);
        CompatibilityAnalysisPage* page = f.open();
        const int first = CompatibilityModel::firstProfileRow;
        // Both cards show the same substitute name, so an expanded state kept by name would open
        // both.
        QCOMPARE(cardNames(page), (QStringList{"Ohne Namen", "Ohne Namen"}));
        clickRow(page, first);
        QTRY_VERIFY(page->model()->isExpanded(first));
        QVERIFY(!page->model()->isExpanded(first + 1));
    }

    void italianTranslatesEveryPartOfACard()
    {
        CompatibilityFixture f;
        AppDatabase& store = f.store.store();
        addPerson(store, std::nullopt);
        CompatibilityAnalysisPage* page = f.open();
        // The page is already open here, so the change has to reach its existing rows.
        AppLanguage::instance().setCode(QStringLiteral("it"));
        f.settle();
        QCOMPARE(page->model()->index(0).data().toString(), QStringLiteral("Senza nome"));
        QCOMPARE(page->model()->index(2).data().toString(), QStringLiteral("Confronto generale"));
        QVERIFY(page->model()->index(1).data().toString().startsWith(QStringLiteral("Il punteggio è un orientamento")));

        const CompatibilityProfile& profile = page->model()->profiles().first();
        // A person without a name has 0 of 6 profile facts. Completeness is then the only factor,
        // and its value 0 is low enough to be listed as a friction.
        QCOMPARE(profile.frictions.size(), 1);
        QCOMPARE(shownCompatibilityLine(profile, profile.frictions.first()),
                 QStringLiteral("Completezza del profilo: 0 di 6 informazioni utili del profilo presenti"));
        QStringList missing;
        for (const QString& note : profile.missing)
            missing.append(localizedText(note));
        QCOMPARE(missing, (QStringList{"Nessuna valutazione del profilo", "Nessuna valutazione dell’intervista",
                                       "Nessuna voce della cronologia", "Nessun obiettivo Lorvane collegato",
                                       "Mancano 6 informazioni del profilo"}));
    }

    // Supplies German texts as the analysis and the page compose them; the numbers have to come
    // through the translation unchanged.
    void detailsWithNumbersHaveItalianForms_data()
    {
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("italian");
        QTest::newRow("ratings") << "Ø 7.5 / 10 aus 4 Kategorien" << "Ø 7.5 / 10 da 4 categorie";
        QTest::newRow("interview") << "Ø 4.0 / 5 aus 12 Antworten" << "Ø 4.0 / 5 da 12 risposte";
        QTest::newRow("timeline") << "Ø 3.3 / 5 aus 3 Einträgen" << "Ø 3.3 / 5 da 3 voci";
        QTest::newRow("goals") << "2 verknüpfte Ziele · 50% Fortschritt" << "2 obiettivi collegati · 50% di progresso";
        // These are the figures of a person with only a name: completeness 1 of 6 gives a score of
        // 100 / 6, shown as 17%, on a data basis of 12.
        QTest::newRow("header") << "17% Kompatibilitäts-Score · 12% Datengrundlage" << "17% punteggio di compatibilità · 12% base dati";
        QTest::newRow("card") << "12% Datengrundlage · 5 offene Datenpunkte" << "12% base dati · 5 dati mancanti";
        QTest::newRow("expanded") << "Score 17% · Datengrundlage 12%" << "Punteggio 17% · base dati 12%";
        QTest::newRow("stars missing") << "Interview-Sterne fehlen (Text wird nicht automatisch bewertet)"
                                       << "Mancano le stelle dell’intervista (il testo non viene valutato automaticamente)";
    }

    void detailsWithNumbersHaveItalianForms()
    {
        QFETCH(QString, german);
        QFETCH(QString, italian);
        // The language is passed explicitly, so the result does not depend on the current
        // AppLanguage.
        QCOMPARE(localizedText(german, QStringLiteral("it")), italian);
    }
};

QTEST_MAIN(CompatibilityPageTest)
#include "compatibility_page_test.moc"
