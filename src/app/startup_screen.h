#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QTimer;
class QVariantAnimation;

namespace lorvane {

// The start screen shown while the store opens: icon, title, a changing message and a progress
// bar that fills once in three seconds. It paints itself on its fixed dark gradient, whatever
// the user's theme.
class StartupScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int progressDuration = 3000;
    static constexpr int messageInterval = 520;
    static constexpr int messageFadeDuration = 180;

    // The German messages, shown in turn every 520 ms.
    static const QStringList& messages();

    explicit StartupScreen(const QString& iconPath, QWidget* parent = nullptr);

    int messageIndex() const { return m_messageIndex; }
    double progress() const { return m_progress; }
    // Stops the progress animation and the message timer (the screen is going away).
    void stop();
    // Freezes the screen at a given state (for pictures of the screen).
    void showState(int messageIndex, double progress);

signals:
    // Emitted after the screen has been painted for the first time.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nextMessage();

    QPixmap m_icon;
    QVariantAnimation* m_progressAnimation = nullptr;
    QVariantAnimation* m_messageFade = nullptr;
    QTimer* m_messageTimer = nullptr;
    double m_progress = 0.0;
    int m_messageIndex = 0;
    int m_previousIndex = -1;
    double m_fade = 1.0;
    bool m_painted = false;
};

// Shown instead of the application when the store cannot be opened: what failed, the database
// file, the reason, and the ways out (restore a backup, try again, quit).
class StartupErrorScreen : public QWidget {
    Q_OBJECT

public:
    StartupErrorScreen(const QString& databaseFile, const QString& reason, QWidget* parent = nullptr);

signals:
    void restoreRequested();
    void retryRequested();
    void quitRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The start screen's background: a diagonal gradient through three dark violets.
void paintStartBackground(QPainter& painter, const QRect& rect);

} // namespace lorvane
