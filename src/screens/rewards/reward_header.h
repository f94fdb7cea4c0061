#pragma once

#include <QPushButton>
#include <QString>

class QLabel;
class QHBoxLayout;

namespace lorvane {

class AnimatedEmblem;
class AppShell;
class StoreLoader;

// The reward button of the top bar: the equipped emblem, animated (a plain stars icon when
// none is equipped or its id is unknown), and the balance "{balance} ✦". Pressing it opens the
// rewards page on top of the shell. reload() reads the reward summary again, off the UI thread
// (the shell calls it after every change).
class RewardHeader : public QPushButton {
    Q_OBJECT

public:
    explicit RewardHeader(AppShell& shell, QWidget* parent = nullptr);

    void reload();
    // The emblem shown, or null while the plain icon is shown.
    AnimatedEmblem* emblemWidget() const { return m_emblem; }
    QString balanceLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void showEmblem(const QString& emblemId);

    AppShell& m_shell;
    StoreLoader* m_loader = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_plainIcon = nullptr;
    AnimatedEmblem* m_emblem = nullptr;
    QLabel* m_balance = nullptr;
};

} // namespace lorvane
