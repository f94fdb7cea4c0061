#pragma once

#include "app/page.h"

#include <QList>

class QLabel;

namespace lorvane {

class AppShell;
class DesignCard;
class EmblemCard;
class HighlightPanel;

// The rewards page, opened on top of the shell from the reward header: the balance panel, the
// emblem store and the design store. It reads the reward summary on every load.
class RewardsPage : public Page {
    Q_OBJECT

public:
    explicit RewardsPage(AppShell& shell);

    HighlightPanel* balancePanel() const { return m_balance; }
    const QList<EmblemCard*>& emblemCards() const { return m_emblemCards; }
    const QList<DesignCard*>& designCards() const { return m_designCards; }

protected:
    void load() override;

private:
    void showSummary(const RewardSummary& summary);

    AppShell& m_shell;
    HighlightPanel* m_balance = nullptr;
    QLabel* m_emblemHeading = nullptr;
    QLabel* m_designHeading = nullptr;
    QLabel* m_designText = nullptr;
    QList<EmblemCard*> m_emblemCards;
    QList<DesignCard*> m_designCards;
};

// "{balance} ✦"
QString balanceText(qint64 balance);

} // namespace lorvane
