/*
 * Asks for the answer to one interview question: free text and a rating of one to five stars, both
 * optional. askInterviewAnswer() builds the dialog around a StarRating and a text field and
 * returns their content only if the save button was pressed. StarRating holds the rating itself;
 * its buttons merely show it, and each press goes through press(), which changes the rating and
 * then refills all the stars.
 */
#include "screens/interview/interview_answer_dialog.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/widgets/dialog_scroll_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace lorvane {

namespace {

constexpr int contentWidth = 520;

// One star: filled or outlined, in amber.
class StarButton : public QAbstractButton {
public:
    // Has no Q_OBJECT macro, so qobject_cast cannot be used for this class; StarRating keeps its
    // stars as QAbstractButton and casts them back statically.
    explicit StarButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    void setFilled(bool filled)
    {
        m_filled = filled;
        update();
    }

    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The veil marks the star under the mouse or with keyboard focus. It is drawn first so
        // that the star lies on top of it.
        if (underMouse() || hasFocus()) {
            QColor veil = interviewStarColor();
            veil.setAlphaF(0.14f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(veil);
            painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        painter.setFont(iconFont(32));
        painter.setPen(interviewStarColor());
        painter.drawText(rect(), Qt::AlignCenter, m_filled ? QStringLiteral("star") : QStringLiteral("star_border"));
    }

    // The veil depends on underMouse(), so entering and leaving each need a repaint of their own.
    void enterEvent(QEnterEvent* event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    bool m_filled = false;
};

} // namespace

// Looked up on each call rather than stored, so a star takes on the colour of a changed theme with
// its next repaint.
QColor interviewStarColor()
{
    // On light surfaces a deeper amber keeps the stars and averages readable.
    return currentTheme().dark ? QColor(0xFF, 0xC1, 0x07) : QColor(0xF0, 0xA2, 0x00);
}

StarRating::StarRating(std::optional<int> rating, QWidget* parent) : QWidget(parent), m_rating(rating)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int number = 1; number <= 5; ++number) {
        auto* star = new StarButton(this);
        star->setObjectName(QStringLiteral("star%1").arg(number));
        star->setAccessibleName(QStringLiteral("%1 ★").arg(number));
        // Captures the number by value, since the loop variable is gone by the time the star is
        // clicked.
        connect(star, &QAbstractButton::clicked, this, [this, number] { press(number); });
        layout->addWidget(star);
        m_stars.append(star);
    }
    layout->addStretch(1);
    // Zero is no star: it leaves the preset rating as it is and only fills the buttons to match.
    press(0);
}

// A rating of 3 fills stars 1 to 3, and no rating fills none. The static cast holds because the
// constructor puts nothing but StarButton objects into m_stars.
void StarRating::press(int star)
{
    if (star > 0)
        m_rating = toggledInterviewRating(m_rating, star);
    for (int number = 1; number <= m_stars.size(); ++number)
        static_cast<StarButton*>(m_stars.at(number - 1))->setFilled(m_rating && number <= *m_rating);
}

std::optional<InterviewAnswerInput> askInterviewAnswer(QWidget* parent, const InterviewAnswer& answer)
{
    std::optional<InterviewAnswerInput> result;
    // The callback writes to the local result by reference, and result is returned straight after
    // this call, so the function relies on showDialog() lasting until the dialog is closed.
    showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("InterviewAnswerDialog"));
        const QMargins margins = dialog.layout()->contentsMargins();
        // The margins are added on top, so the content itself keeps its 520 pixels: with 24 on
        // each side the dialog is 568 wide.
        dialog.setFixedWidth(contentWidth + margins.left() + margins.right());
        dialog.setHeading(QStringLiteral("Interview-Antwort"));

        auto* question = new QLabel(shownReferenceName(answer.question), &dialog);
        question->setObjectName(QStringLiteral("InterviewQuestion"));
        question->setTextFormat(Qt::PlainText);
        question->setWordWrap(true);
        question->setProperty("textStyle", QStringLiteral("title"));
        dialog.addWidget(question);

        auto* starsCaption = new QLabel(localizedText(QStringLiteral("Sterne (optional)")), &dialog);
        starsCaption->setProperty("textStyle", QStringLiteral("caption"));
        starsCaption->setProperty("muted", true);
        dialog.addWidget(starsCaption);
        auto* stars = new StarRating(answer.rating, &dialog);
        stars->setObjectName(QStringLiteral("InterviewStars"));
        dialog.addWidget(stars);

        auto* text = new QPlainTextEdit(&dialog);
        text->setObjectName(QStringLiteral("InterviewAnswerText"));
        text->setPlainText(answer.answer.value_or(QString()).trimmed());
        // Tab moves on to the next control instead of typing a tab into the answer.
        text->setTabChangesFocus(true);
        // Room for five lines plus the document margin above and below and 22 pixels more: a line
        // spacing of 20 and a margin of 4 give 100 + 8 + 22 = 130.
        text->setFixedHeight(5 * text->fontMetrics().lineSpacing() + 2 * static_cast<int>(text->document()->documentMargin()) + 22);
        dialog.addWidget(captionedField(QStringLiteral("Deine private Antwort"), text, &dialog));

        auto* note = new QLabel(localizedText(QStringLiteral("Text und Sterne sind unabhängig optional.")), &dialog);
        note->setProperty("textStyle", QStringLiteral("caption"));
        note->setProperty("muted", true);
        note->setWordWrap(true);
        dialog.addWidget(note);

        // Leaves result empty, which tells the caller that nothing is to be saved.
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &result, text, stars] {
            // Read before finish(), while the dialog and its fields are still open. An empty text
            // or a missing rating is passed on as it is.
            result = InterviewAnswerInput{text->toPlainText(), stars->rating()};
            dialog.finish();
        });
        text->setFocus();
        text->moveCursor(QTextCursor::End);
    });
    return result;
}

} // namespace lorvane
