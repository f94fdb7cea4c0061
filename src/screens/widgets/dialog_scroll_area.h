#pragma once

#include <QScrollArea>

namespace lorvane {

// Dialog content that may outgrow the window: as tall as its content up to a limit taken from
// the window the dialog belongs to, scrolling beyond it.
class DialogScrollArea : public QScrollArea {
    Q_OBJECT

public:
    DialogScrollArea(QWidget* content, QWidget* dialog);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int heightLimit() const;
    int contentWidth() const;
};

// Sizes a dialog with a DialogScrollArea to its content before it is shown (showing it would
// otherwise cap its height at two thirds of the screen, below the scroll area's own limit).
void fitToContent(QWidget* dialog);

// A caption above a field, grouped closer to each other than to the rest of a form.
QWidget* captionedField(const QString& germanCaption, QWidget* field, QWidget* parent);

} // namespace lorvane
