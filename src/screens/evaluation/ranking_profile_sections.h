#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace lorvane {

// The display elements of the ranking profile. Texts are given already shown (localized).

// A card with an icon in the primary colour, a title and the content below.
class ProfileReadSection : public QFrame {
    Q_OBJECT

public:
    ProfileReadSection(const QString& germanTitle, const QString& icon, QWidget* parent = nullptr);

    const QString& germanTitle() const { return m_title; }
    QVBoxLayout* content() const { return m_content; }
    // A line of muted text (the section's "nothing here yet").
    QLabel* addText(const QString& text);

private:
    QString m_title;
    QVBoxLayout* m_content = nullptr;
};

// A fact of the header card: the icon, the value in bold and the label in small type below.
QWidget* profileFact(const QString& label, const QString& value, const QString& icon, QWidget* parent);

// A row with a small icon, the label at the left and the value right-aligned.
QWidget* profileReadRow(const QString& icon, const QString& label, const QString& value, QWidget* parent);

// A title in bold with a text below it (negative events, insiders, goals, interview answers).
QWidget* profileTitledText(const QString& title, const QString& text, QWidget* parent, const QString& icon = {});

// A rounded chip in the tonal colour, with an optional icon before the text.
class ProfileChip : public QWidget {
    Q_OBJECT

public:
    ProfileChip(const QString& text, const QString& icon = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_icon;
};


// The large round avatar: the picture when its file can be shown, otherwise the initial.
class ProfileAvatar : public QWidget {
    Q_OBJECT

public:
    static constexpr int radius = 52;

    ProfileAvatar(const QString& picturePath, const QString& initial, QWidget* parent = nullptr);
    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
    QString m_initial;
};

// The header card: a diagonal gradient from the primary colour to the dark card colour (to the
// card colour in the light theme).
class ProfileHeaderCard : public QFrame {
    Q_OBJECT

public:
    explicit ProfileHeaderCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lorvane
