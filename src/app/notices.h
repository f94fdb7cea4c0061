#pragma once

#include <QFrame>
#include <QString>
#include <chrono>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace lorvane {

struct NoticeOptions {
    // How long the notice stays; zero keeps it until it is dismissed (it then has a close button).
    std::chrono::milliseconds duration = std::chrono::seconds(4);
    // An optional action button (German label) and what it does; the notice closes after it.
    QString actionLabel;
    std::function<void()> action;

    static NoticeOptions untilDismissed() { return {std::chrono::milliseconds(0), {}, {}}; }
};

// The short message at the bottom of a window. One per window; a new notice replaces the one
// shown.
class NoticeOverlay : public QFrame {
    Q_OBJECT

public:
    // The overlay of the window the widget belongs to (a dialog counts as its parent's window),
    // created on first use.
    static NoticeOverlay* of(QWidget* context);

    void showNotice(const QString& german, const NoticeOptions& options = {});
    void dismiss();
    // The text shown right now (localized), empty when nothing is shown.
    QString text() const;

signals:
    void shown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NoticeOverlay(QWidget* window);
    void place();

    QLabel* m_text = nullptr;
    QPushButton* m_action = nullptr;
    QToolButton* m_close = nullptr;
    QTimer* m_timer = nullptr;
    std::function<void()> m_onAction;
};

// Shows a localized notice at the bottom of the window that holds context.
void showNotice(QWidget* context, const QString& german, const NoticeOptions& options = {});

} // namespace lorvane
