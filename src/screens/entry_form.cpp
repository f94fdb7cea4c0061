/*
 * Supplies the parts of an entry form: a captioned field, an error line and a text box that grows
 * with its text. The error label is created hidden and appears with entryFormShowError. The text
 * box refits its height after each text change and each resize, since a new width also changes
 * where lines wrap.
 */
#include "screens/entry_form.h"

#include "app/localization.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QTextBlock>
#include <QVBoxLayout>

namespace lorvane {

// The field moves into the returned box, which owns it from then on.
QWidget* entryFormField(const QString& germanLabel, QWidget* field, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* label = new QLabel(localizedText(germanLabel), box);
    label->setProperty("textStyle", QStringLiteral("caption"));
    label->setProperty("muted", true);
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
    label->hide();
    return label;
}

void entryFormShowError(QLabel* label, const QString& german)
{
    label->setText(localizedText(german));
    label->show();
}

// maxLines is raised to minLines if smaller, because std::clamp needs an ordered range: 4 and 2
// become 4 and 4.
GrowingPlainTextEdit::GrowingPlainTextEdit(int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), m_minLines(minLines), m_maxLines(std::max(minLines, maxLines))
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingPlainTextEdit::fitHeight);
    fitHeight();
}

void GrowingPlainTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void GrowingPlainTextEdit::fitHeight()
{
    // The plain text layout measures documents in lines, wrapped lines included.
    const int textLines = static_cast<int>(document()->documentLayout()->documentSize().height());
    const int lines = std::clamp(textLines, m_minLines, m_maxLines);
    if (lines == m_lines)
        return;
    // Stored before the height is set: setFixedHeight can cause a resizeEvent that calls back
    // here, and the equal count then ends the recursion.
    m_lines = lines;
    const QMargins margins = contentsMargins();
    const int frame = 2 * frameWidth() + margins.top() + margins.bottom() + static_cast<int>(2 * document()->documentMargin());
    setFixedHeight(lines * fontMetrics().lineSpacing() + frame + 2);
}

} // namespace lorvane
