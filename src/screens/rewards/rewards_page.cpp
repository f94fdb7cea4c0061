/*
 * Builds the balance panel and both store sections once, then refills them from a reward summary
 * on each load. The constructor creates one card per catalogue entry but leaves the headings and
 * the panel without text. load() fetches the summary and showSummary() spreads it over the panel,
 * the headings and the cards, so the balance and the buttons reflect the same state.
 */
#include "screens/rewards/rewards_page.h"

#include "app/app_shell.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "data/app_database.h"
#include "screens/widgets/flow_layout.h"
#include "screens/rewards/highlight_panel.h"
#include "screens/overview/overview_widgets.h"
#include "screens/rewards/store_cards.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

namespace {

constexpr int gridGap = 14;

} // namespace

QString balanceText(qint64 balance)
{
    return QString::number(balance) + QStringLiteral(" \u2726");
}

RewardsPage::RewardsPage(AppShell& shell)
    : Page(QStringLiteral("Belohnungen & Emblem-Store"), QString(), Page::Body::Scrolling), m_shell(shell)
{
    setObjectName(QStringLiteral("RewardsPage"));
    QVBoxLayout* layout = bodyLayout();
    layout->setSpacing(14);

    m_balance = new HighlightPanel(QStringLiteral("auto_awesome"), body());
    layout->addWidget(m_balance);
    layout->addSpacing(12);

    m_emblemHeading = sectionHeading(body());
    layout->addWidget(m_emblemHeading);
    auto* emblems = new QWidget(body());
    auto* emblemGrid = new FlowLayout(emblems, gridGap, gridGap);
    for (const Emblem& emblem : emblemCatalog()) {
        auto* card = new EmblemCard(emblem, shell.store(), emblems);
        emblemGrid->addWidget(card);
        // The list keeps the catalogue order and is how showSummary() reaches the cards. It does
        // not own them; their parent widget does.
        m_emblemCards.append(card);
    }
    layout->addWidget(emblems);
    layout->addSpacing(12);

    m_designHeading = sectionHeading(body());
    layout->addWidget(m_designHeading);
    m_designText = new MeasuredLabel(body());
    m_designText->setTextFormat(Qt::PlainText);
    m_designText->setWordWrap(true);
    m_designText->setProperty("muted", true);
    layout->addWidget(m_designText);
    auto* designs = new QWidget(body());
    auto* designGrid = new FlowLayout(designs, gridGap, gridGap);
    for (const AppDesign& design : designCatalog()) {
        auto* card = new DesignCard(design, shell.store(), designs);
        designGrid->addWidget(card);
        m_designCards.append(card);
    }
    layout->addWidget(designs);
    // The stretch takes any surplus height, so the sections stay together at the top.
    layout->addStretch(1);
}

void RewardsPage::load()
{
    // The first function does the reading and uses only the store passed to it. Widgets are
    // touched in the second one, which receives the result.
    loadInBackground(m_shell.store(), [](AppDatabase& store) { return store.rewardSummary(); },
                     [this](const RewardSummary& summary) { showSummary(summary); });
}

void RewardsPage::showSummary(const RewardSummary& summary)
{
    // With 120 points earned and 50 spent the detail line reads "120 verdient · 50 im Store
    // ausgegeben".
    m_balance->setTexts(balanceText(summary.balance()),
                        localizedText(QStringLiteral("%1 verdient \u00B7 %2 im Store ausgegeben")
                                          .arg(summary.earnedPoints)
                                          .arg(summary.spentPoints)),
                        localizedText(QStringLiteral("Punkte gibt es für Profile, Bearbeitungen, Bewertungen, Timeline, Lorvane und "
                                                     "Interview-Antworten.")));
    // The texts are looked up again on each load instead of once in the constructor.
    m_emblemHeading->setText(localizedText(QStringLiteral("Emblem-Store")));
    m_designHeading->setText(localizedText(QStringLiteral("Exklusive App-Designs")));
    m_designText->setText(localizedText(QStringLiteral("Kombiniere dein ausgerüstetes Emblem mit einem passenden Farbschema.")));
    // as_const keeps the loop from detaching the implicitly shared list.
    for (EmblemCard* card : std::as_const(m_emblemCards))
        card->setSummary(summary);
    for (DesignCard* card : std::as_const(m_designCards))
        card->setSummary(summary);
}

} // namespace lorvane
