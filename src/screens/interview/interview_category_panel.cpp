/*
 * Shows the questions of one category as a card that folds open, with a header for the title and
 * the answered count and one clickable row per question. The number of rows is fixed when the
 * panel is built; setAnswers() then fills rows, title and count, which stay blank until its first
 * call. A click on a row travels up as the row's clicked signal and leaves the panel as
 * answerRequested, while a click on the header is caught by eventFilter() and toggles the body.
 */
#include "screens/interview/interview_category_panel.h"

#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "app/theme.h"
#include "screens/widgets/clamped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// One fixed green for both light and dark themes, unlike the other colours used in paintEvent().
QColor answeredColor()
{
    return QColor(0x43, 0xA0, 0x47);
}

} // namespace

QString answeredCountText(int answered, int total)
{
    return QStringLiteral("%1 von %2 Fragen beantwortet").arg(answered).arg(total);
}

// ---- Question row ----

InterviewQuestionRow::InterviewQuestionRow(QWidget* parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("InterviewQuestionRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 10, 10);
    layout->setSpacing(14);
    // An empty widget that only reserves space in the layout; paintEvent() draws the icon over its
    // geometry.
    m_icon = new QWidget(this);
    m_icon->setFixedSize(24, 24);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_question = new MeasuredLabel(this);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    texts->addWidget(m_question);
    m_line = new ClampedLabel(this);
    QFont small = m_line->font();
    small.setPixelSize(13);
    m_line->setFont(small);
    texts->addWidget(m_line);
    layout->addLayout(texts, 1);
    QLabel* pencil = iconLabel(QStringLiteral("edit"), 20, this);
    pencil->setProperty("iconTone", QStringLiteral("muted"));
    layout->addWidget(pencil, 0, Qt::AlignVCenter);
}

// Keeps a copy of the answer, because answerText(), paintEvent() and the clicked signal all use it
// later. m_answer has to be set first, as answerText() reads it rather than the parameter.
void InterviewQuestionRow::setAnswer(const InterviewAnswer& answer)
{
    m_answer = answer;
    m_question->setText(shownReferenceName(answer.question));
    m_line->setText(answerText());
    // A written answer may take up to 6 lines; the hint and a row of stars alone get 2.
    m_line->setMaximumLines(answer.hasText() ? 6 : 2);
    m_line->setMuted(!answer.isAnswered());
    setAccessibleName(m_question->text());
    // The labels repaint themselves, but the icon is drawn by this widget and needs its own
    // update.
    update();
}

// Stars and text are joined only when both exist: 3 stars with "Ja" give "★★★ · Ja". Without a
// rating the star string is repeated zero times and stays empty, so the text stands alone. The
// answer is dereferenced only after hasText() has returned true.
QString InterviewQuestionRow::answerText() const
{
    if (!m_answer.isAnswered())
        return localizedText(QStringLiteral("Noch nicht beantwortet – zum Ausfüllen antippen."));
    const QString stars = QString(QStringLiteral("★")).repeated(m_answer.rating.value_or(0));
    if (!m_answer.hasText())
        return stars;
    const QString text = m_answer.answer->trimmed();
    return stars.isEmpty() ? text : stars + QStringLiteral(" · ") + text;
}

void InterviewQuestionRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the row does not count as a click, so a press can be taken back by
    // dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_answer);
    QFrame::mouseReleaseEvent(event);
}

void InterviewQuestionRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QFrame::enterEvent(event);
}

void InterviewQuestionRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QFrame::leaveEvent(event);
}

void InterviewQuestionRow::paintEvent(QPaintEvent* event)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Parents paint before their children, so the veil ends up beneath the labels.
    if (m_hovered) {
        QColor veil = theme.onSurface;
        veil.setAlphaF(0.05f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(veil);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
    // A check mark when answered, green only when there is text; else an empty speech bubble.
    painter.setFont(iconFont(22));
    // An answer with stars but no text gets the check mark in the muted colour.
    painter.setPen(m_answer.hasText() ? answeredColor() : theme.muted);
    painter.drawText(m_icon->geometry(), Qt::AlignCenter,
                     m_answer.isAnswered() ? QStringLiteral("check_circle") : QStringLiteral("chat_bubble_outline"));
    // Ended by hand because QFrame::paintEvent() opens its own painter on this widget, and only
    // one may be active at a time.
    painter.end();
    QFrame::paintEvent(event);
}

// ---- Category panel ----

InterviewCategoryPanel::InterviewCategoryPanel(const QString& category, int questionCount, QWidget* parent)
    : QFrame(parent), m_category(category)
{
    setProperty("card", true);
    setObjectName(QStringLiteral("InterviewCategoryPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("InterviewCategoryHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // The header is a plain QWidget without a click signal, so the panel watches its mouse events
    // in eventFilter().
    m_header->installEventFilter(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(12, 10, 8, 10);
    header->setSpacing(14);
    QLabel* quiz = iconLabel(QStringLiteral("quiz"), 24, m_header);
    quiz->setProperty("iconTone", QStringLiteral("primary"));
    header->addWidget(quiz);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new MeasuredLabel(m_header);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setProperty("textStyle", QStringLiteral("title"));
    m_title->setWordWrap(true);
    m_count = new QLabel(m_header);
    m_count->setProperty("muted", true);
    m_count->setProperty("textStyle", QStringLiteral("caption"));
    texts->addWidget(m_title);
    texts->addWidget(m_count);
    header->addLayout(texts, 1);
    m_chevron = iconLabel(QStringLiteral("expand_more"), 24, m_header);
    m_chevron->setProperty("iconTone", QStringLiteral("muted"));
    header->addWidget(m_chevron);
    layout->addWidget(m_header);

    m_body = new QWidget(this);
    auto* rows = new QVBoxLayout(m_body);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(2);
    for (int index = 0; index < questionCount; ++index) {
        auto* row = new InterviewQuestionRow(m_body);
        // Signal to signal: the row's answer is passed on unchanged.
        connect(row, &InterviewQuestionRow::clicked, this, &InterviewCategoryPanel::answerRequested);
        rows->addWidget(row);
        m_rows.append(row);
    }
    layout->addWidget(m_body);
    // Starts folded, which matches the expand_more chevron set above.
    m_body->hide();
}

// Answers are matched to rows by position, so they must come in the order in which the rows are to
// appear. If there are fewer answers than rows, the remaining rows keep what they showed before.
void InterviewCategoryPanel::setAnswers(const QList<InterviewAnswer>& answers)
{
    int answered = 0;
    for (qsizetype index = 0; index < m_rows.size() && index < answers.size(); ++index) {
        m_rows.at(index)->setAnswer(answers.at(index));
        if (answers.at(index).isAnswered())
            ++answered;
    }
    // Set here and not in the constructor, so each new set of answers also looks up the shown name
    // again.
    m_title->setText(shownReferenceName(m_category));
    m_count->setText(localizedText(answeredCountText(answered, static_cast<int>(answers.size()))));
}

QString InterviewCategoryPanel::countText() const
{
    return m_count->text();
}

// Emits nothing, so code that sets the state itself gets no expandedChanged back; only a click on
// the header sends it.
void InterviewCategoryPanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_body->setVisible(expanded);
    m_chevron->setText(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

bool InterviewCategoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the header, the watched widget, and not to the panel.
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->position().toPoint())) {
            setExpanded(!m_expanded);
            emit expandedChanged(m_category, m_expanded);
            // The release is used up here; other events, including a release outside the header,
            // go on to the base class.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace lorvane
