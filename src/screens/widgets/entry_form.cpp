/*
 * Building blocks for entry dialogs: labelled fields, error lines, a scroll area sized to its
 * form, and a text field that grows with its content. The scroll area and the growing field work
 * together through layout: the field fixes its own height, which changes the height the form
 * reports and so the scroll area's hint. fitDialog applies the resulting hint to the dialog, so it
 * has to run once the form is filled in.
 */
#include "screens/widgets/entry_form.h"

#include "app/localization.h"
#include "app/measured_label.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace lorvane {

QWidget* entryFormField(const QString& germanLabel, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new MeasuredLabel(localizedText(germanLabel), box);
    label->setProperty("textStyle", QStringLiteral("caption"));
    label->setProperty("muted", true);
    // Plain text keeps characters such as "<" in a label from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(field);
    layout->addWidget(label);
    field->setParent(box);
    layout->addWidget(field);
    return box;
}

QLabel* entryFormError(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setProperty("error", true);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Hidden widgets take no room in a layout, so the form moves down only when entryFormShowError
    // fills and shows the line.
    label->hide();
    return label;
}

void entryFormShowError(QLabel* label, const QString& german)
{
    label->setText(localizedText(german));
    label->show();
}

EntryFormScrollArea::EntryFormScrollArea(int contentWidth, QWidget* parent) : QScrollArea(parent), m_contentWidth(contentWidth)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void EntryFormScrollArea::setForm(QWidget* form)
{
    setWidget(form);
    // setWidget switches the form's background filling on, so it is turned off after that call,
    // not before.
    form->setAutoFillBackground(false);
}

QSize EntryFormScrollArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    // A form with wrapped rows has no single height, so it is asked for its height at the fixed
    // content width.
    const int height = widget()->hasHeightForWidth() ? widget()->heightForWidth(m_contentWidth) : widget()->sizeHint().height();
    // Room for the dialog's title and buttons stays free.
    const int available = std::max(240, (screen() ? screen()->availableGeometry().height() : 800) - 180);
    // On a screen with 1080 available pixels the form may take 900 before it scrolls; the floor of
    // 240 applies below 420.
    return {m_contentWidth, std::min(height, available)};
}

void EntryFormScrollArea::fitDialog(QWidget* dialog)
{
    const int available = dialog->screen() ? dialog->screen()->availableGeometry().height() - 40 : 760;
    const QSize wanted = dialog->sizeHint();
    dialog->resize(wanted.width(), std::min(wanted.height(), available));
}

GrowingPlainTextEdit::GrowingPlainTextEdit(int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), m_minLines(minLines), m_maxLines(std::max(minLines, maxLines))
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingPlainTextEdit::fitHeight);
    fitHeight();
}

void GrowingPlainTextEdit::resizeEvent(QResizeEvent* event)
{
    // A new width can wrap the text into more or fewer lines, so the height is worked out again
    // after the base class has laid out the text.
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void GrowingPlainTextEdit::fitHeight()
{
    // The style sheet's padding decides how much room the lines get.
    ensurePolished();
    // The plain text layout measures documents in lines, wrapped lines included.
    const int textLines = static_cast<int>(document()->documentLayout()->documentSize().height());
    const int lines = std::clamp(textLines, m_minLines, m_maxLines);
    // The style sheet's border and padding are the contents margins around the viewport.
    const QMargins margins = contentsMargins();
    const int chrome = margins.top() + margins.bottom();
    // Five lines within bounds, at a spacing of 18, a document margin of 4 and no chrome, give 90
    // + 8 = 98 pixels.
    const int wanted = lines * fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin()) + chrome;
    // setFixedHeight can cause another resizeEvent, which calls this method again; stopping when
    // nothing changed ends that loop.
    if (wanted == height() && lines == m_lines)
        return;
    m_lines = lines;
    setFixedHeight(wanted);
}

} // namespace lorvane
