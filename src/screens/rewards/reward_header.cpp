/*
 * Shows the point balance and the equipped emblem on a button that opens the rewards page.
 * reload() takes a reward summary from the store, writes the balance and passes the emblem id to
 * showEmblem(), which swaps between an animated emblem and the plain icon. The content consists of
 * child widgets in a layout, not of the button's own text.
 */
#include "screens/rewards/reward_header.h"

#include "app/app_shell.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/rewards/animated_emblem.h"
#include "screens/rewards/rewards_page.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lorvane {

namespace {

constexpr int emblemSize = 30;
constexpr int buttonHeight = 44;

} // namespace

RewardHeader::RewardHeader(AppShell& shell, QWidget* parent) : QPushButton(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("RewardHeader"));
    setProperty("tonal", true);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(buttonHeight);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 0, 16, 0);
    m_layout->setSpacing(4);
    m_plainIcon = iconLabel(QStringLiteral("stars"), 24, this);
    m_plainIcon->setFixedSize(buttonHeight - 4, buttonHeight);
    // Presses on the child widget fall through to the button, which would otherwise miss clicks on
    // its icon.
    m_plainIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_plainIcon->setProperty("iconTone", QStringLiteral("primary"));
    m_layout->addWidget(m_plainIcon);
    m_balance = new QLabel(this);
    m_balance->setTextFormat(Qt::PlainText);
    m_balance->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_balance->font();
    bold.setWeight(QFont::DemiBold);
    m_balance->setFont(bold);
    m_layout->addWidget(m_balance);

    connect(this, &QPushButton::clicked, this, guarded(this, [this] { m_shell.openPage(new RewardsPage(m_shell)); }));
    m_balance->setText(QStringLiteral("0 \u2726"));
}

void RewardHeader::reload()
{
    const RewardSummary summary = m_shell.store().rewardSummary();
    m_balance->setText(balanceText(summary.balance()));
    setToolTip(localizedText(QStringLiteral("Belohnungen & Emblem-Store")));
    // No equipped emblem travels on as an empty id, which showEmblem() turns back into none.
    showEmblem(summary.equippedEmblemId.value_or(QString()));
    updateGeometry();
}

void RewardHeader::showEmblem(const QString& emblemId)
{
    const std::optional<Emblem> emblem = emblemById(emblemId.isEmpty() ? std::nullopt : std::optional(emblemId));
    // The same emblem keeps its widget, so a reload does not rebuild it and start its animation
    // over.
    if (m_emblem && emblem && m_emblem->emblem().id == emblem->id)
        return;
    delete m_emblem;
    // The pointer is cleared at once because the visibility test below and emblemWidget() rely on
    // null meaning the plain icon.
    m_emblem = nullptr;
    if (emblem) {
        m_emblem = new AnimatedEmblem(*emblem, emblemSize, m_shell.store().programFolder(), this);
        // As tall as the button: the box of the effect levels is larger and fades at the edge.
        m_emblem->setFixedSize(buttonHeight + 2, buttonHeight);
        m_layout->insertWidget(0, m_emblem);
    }
    m_plainIcon->setVisible(!m_emblem);
}

QString RewardHeader::balanceLabel() const
{
    return m_balance->text();
}

QSize RewardHeader::sizeHint() const
{
    // The button has no text of its own, so the width has to come from the layout that holds the
    // children.
    return {m_layout->sizeHint().width(), buttonHeight};
}

} // namespace lorvane
