#pragma once

#include <QAbstractButton>

namespace lorvane {

class AppShell;
class StoreLoader;

// The body-count level badge of the top bar (210 px wide): "LVL {level} · {title}" on the
// level colour with a thin progress bar to the next level. The body count is the number of
// persons outside the trash, 0 while privacy mode is on. A click opens the level dialog.
// reload() counts again, off the UI thread (the shell calls it after every change).
class BodyCountBadge : public QAbstractButton {
    Q_OBJECT

public:
    explicit BodyCountBadge(AppShell& shell, QWidget* parent = nullptr);

    void reload();
    int bodyCount() const { return m_count; }
    // What the badge shows: "LVL 3 · Charmanter Chaot" (localized, not cut).
    QString levelText() const;
    double progress() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCount(int count);

    AppShell& m_shell;
    StoreLoader* m_loader = nullptr;
    int m_count = 0;
};

} // namespace lorvane
