#include "screens/widgets/dialog_scroll_area.h"

#include "app/localization.h"

#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lorvane {

DialogScrollArea::DialogScrollArea(QWidget* content, QWidget* dialog) : QScrollArea(dialog)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style sheet keeps scroll viewports of this name transparent.
    viewport()->setObjectName(QStringLiteral("PageViewport"));
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    // setWidget fills the content's background; the dialog's own shows through instead.
    content->setAutoFillBackground(false);
}

int DialogScrollArea::heightLimit() const
{
    const QWidget* owner = window()->parentWidget();
    int available = owner ? owner->window()->height() : 0;
    if (available <= 0 && QGuiApplication::primaryScreen())
        available = QGuiApplication::primaryScreen()->availableGeometry().height();
    return std::max(320, available - 220);
}

int DialogScrollArea::contentWidth() const
{
    if (isVisible())
        return viewport()->width();
    // Before the first layout: the dialog's width (our dialogs have a fixed one) less its margins.
    const QWidget* dialog = window();
    const QMargins margins = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
    return dialog->width() - margins.left() - margins.right() - verticalScrollBar()->sizeHint().width();
}

QSize DialogScrollArea::sizeHint() const
{
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QSize hint = content->sizeHint();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(contentWidth()) : hint.height();
    return {hint.width() + verticalScrollBar()->sizeHint().width(), std::min(height, heightLimit())};
}

void DialogScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Wrapped content changes its height with the width.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

QSize DialogScrollArea::minimumSizeHint() const
{
    return {QScrollArea::minimumSizeHint().width(), std::min(sizeHint().height(), 240)};
}

void fitToContent(QWidget* dialog)
{
    // Wrapped texts are measured at the dialog's own width, not at the narrower one sizeHint guesses.
    const int width = dialog->width();
    dialog->resize(width, dialog->hasHeightForWidth() ? dialog->heightForWidth(width) : dialog->sizeHint().height());
}

QWidget* captionedField(const QString& germanCaption, QWidget* field, QWidget* parent)
{
    auto* group = new QWidget(parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new QLabel(localizedText(germanCaption), group);
    caption->setProperty("textStyle", QStringLiteral("caption"));
    caption->setProperty("muted", true);
    layout->addWidget(caption);
    field->setParent(group);
    field->setAccessibleName(caption->text());
    layout->addWidget(field);
    return group;
}

} // namespace lorvane
