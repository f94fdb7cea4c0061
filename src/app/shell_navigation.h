#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace lorvane {

struct Destination;

// The navigation list: the heading ("LORVANE" / "DEMO LORVANE"), one entry per destination and
// the version line. Always on the fixed dark navigation colour.
class NavigationPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 240;

    NavigationPanel(const QList<Destination>& destinations, QWidget* parent = nullptr);

    void setSelected(int index);
    void setDemoMode(bool demo);
    void retranslate();
    QString heading() const;
    QAbstractButton* entry(int index) const { return m_entries.value(index); }

signals:
    void chosen(int index);

private:
    QLabel* m_heading = nullptr;
    QLabel* m_version = nullptr;
    QList<QAbstractButton*> m_entries;
    QStringList m_labels;
};

// The navigation of narrow windows: the same list sliding in from the left over a dimmed scrim.
class NavigationDrawer : public QWidget {
    Q_OBJECT

public:
    NavigationDrawer(NavigationPanel* panel, QWidget* parent);

    void open();
    void close();
    bool isOpen() const { return m_open; }
    NavigationPanel* panel() const { return m_panel; }
    // Fits the drawer to its parent (called when the parent changes size).
    void fit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    NavigationPanel* m_panel = nullptr;
    QPropertyAnimation* m_slide = nullptr;
    bool m_open = false;
};

} // namespace lorvane
