/*
 * Builds modal dialogs from a heading, content and a button row, and runs them. showDialog()
 * creates the dialog on the stack, lets the caller's function fill it, fits its height and blocks
 * in exec() until it closes. Enter is handled in keyPressEvent(), which clicks the confirm button,
 * so buttons are kept from becoming Qt default buttons. Once the event loop runs, DialogHooks is
 * told about the dialog and can answer or close it.
 */
#include "app/dialogs.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/store_action.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// A read-only editor does not count: Enter has nothing to insert there and may confirm the dialog.
bool isMultiLineEditor(const QWidget* widget)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// ---- Icon button with text ----

namespace {

// In pixels. sizeHint() reserves these 34 px and paintEvent() lays out with the same values, so
// both must use the same constants.
constexpr int glyphSize = 22;
constexpr int glyphGap = 12;

} // namespace

IconTextButton::IconTextButton(const QString& icon, const QString& germanLabel, QWidget* parent)
    : QPushButton(localizedText(germanLabel), parent), m_icon(icon)
{
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
}

// Same button, painted as a row: the content starts at the left edge and the icon takes the
// highlight colour.
IconTextButton* IconTextButton::listEntry(const QString& icon, const QString& germanLabel, QWidget* parent)
{
    auto* button = new IconTextButton(icon, germanLabel, parent);
    button->setProperty("listEntry", true);
    button->m_leftAligned = true;
    return button;
}

QSize IconTextButton::sizeHint() const
{
    const QSize text = QPushButton::sizeHint();
    // A text hint of 80 x 24 becomes 114 x 30: 34 px for icon and gap, and at least 4 px above and
    // below the icon.
    return {text.width() + glyphSize + glyphGap, std::max(text.height(), glyphSize + 8)};
}

void IconTextButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString label = option.text;
    // The label is saved and then removed from the option, so the style draws only the button's
    // frame and background; icon and text are painted by hand below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics metrics(font());
    const int available = contents.width() - glyphSize - glyphGap;
    const int textWidth = std::min(metrics.horizontalAdvance(label) + 2, available);
    // Centres icon, gap and text as one block. With 200 px of contents and a label 78 px wide, 166
    // px are available, the text gets 80 and the block starts 43 px in. A label too long for the
    // space gets all 166, starts at 0 and is elided.
    const int left = m_leftAligned ? contents.left() : contents.left() + (contents.width() - glyphSize - glyphGap - textWidth) / 2;
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_leftAligned ? palette().color(QPalette::Highlight) : ink);
    painter.setFont(iconFont(glyphSize));
    painter.drawText(QRect(left, contents.top(), glyphSize, contents.height()), Qt::AlignCenter, m_icon);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(QRect(left + glyphSize + glyphGap, contents.top(), textWidth, contents.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(label, Qt::ElideRight, available));
}

// ---- Confirm button ----

DialogConfirmButton::DialogConfirmButton(const QString& germanLabel, QWidget* parent)
    : QPushButton(localizedText(germanLabel), parent)
{
    // Deliberately not a Qt default button: confirmButton() finds it by its type, and
    // keyPressEvent() does the clicking.
    setProperty("primary", true);
    setAutoDefault(false);
    setDefault(false);
    setCursor(Qt::PointingHandCursor);
}

// ---- Dialog ----

AppDialog::AppDialog(QWidget* parent, bool dismissible) : QDialog(parent), m_dismissible(dismissible)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(340);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 20);
    outer->setSpacing(0);

    m_content = new QVBoxLayout;
    m_content->setSpacing(12);
    outer->addLayout(m_content);

    m_buttonRow = new QWidget(this);
    m_buttons = new QHBoxLayout(m_buttonRow);
    m_buttons->setContentsMargins(0, 24, 0, 0);
    m_buttons->setSpacing(8);
    // The stretch is item 0 of the row and pushes the buttons to the right edge.
    m_buttons->addStretch(1);
    // Hidden until the first button is added, so a dialog without buttons does not get the row's
    // 24 px top margin.
    m_buttonRow->hide();
    outer->addWidget(m_buttonRow);
}

void AppDialog::setHeading(const QString& germanTitle, const QString& icon, int iconSize)
{
    // Translated here because the other overload shows its text as given. This happens once; an
    // open dialog does not follow a language switch.
    setHeading(JournalText{localizedText(germanTitle)}, icon, iconSize);
}

void AppDialog::setHeading(const JournalText& title, const QString& icon, int iconSize)
{
    if (!icon.isEmpty()) {
        QLabel* glyph = iconLabel(icon, iconSize, this);
        glyph->setProperty("iconTone", QStringLiteral("primary"));
        m_content->insertWidget(0, glyph, 0, Qt::AlignLeft);
    }
    if (!m_title) {
        m_title = new QLabel(this);
        m_title->setProperty("textStyle", QStringLiteral("dialogTitle"));
        m_title->setWordWrap(true);
        // Goes above content that was added earlier: at index 1 below the icon just inserted at 0,
        // or at 0 without an icon. Later calls reuse this label and only change its text.
        m_content->insertWidget(icon.isEmpty() ? 0 : 1, m_title);
    }
    m_title->setText(title.text);
    setWindowTitle(m_title->text());
}

QLabel* AppDialog::addText(const QString& german)
{
    auto* label = new QLabel(localizedText(german), this);
    label->setWordWrap(true);
    label->setProperty("muted", true);
    label->setTextFormat(Qt::PlainText);
    m_content->addWidget(label);
    return label;
}

void AppDialog::addWidget(QWidget* widget)
{
    // The layout makes the dialog the widget's parent, so the widget is deleted with the dialog.
    m_content->addWidget(widget);
}

QPushButton* AppDialog::addButton(const QString& germanLabel, const std::function<void()>& onClick)
{
    auto* button = new QPushButton(localizedText(germanLabel), m_buttonRow);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, guarded(this, onClick));
    // Text buttons stay left of the confirm button.
    const int confirmIndex = confirmButton() ? m_buttons->indexOf(confirmButton()) : m_buttons->count();
    // With stretch and confirm button in the row, confirmIndex is 1: the new button takes that
    // place and the confirm button moves to 2. A confirm button outside this row gives -1, which
    // appends.
    m_buttons->insertWidget(confirmIndex, button);
    m_buttonRow->show();
    return button;
}

DialogConfirmButton* AppDialog::addConfirmButton(const QString& germanLabel, const std::function<void()>& onClick)
{
    auto* button = new DialogConfirmButton(germanLabel, m_buttonRow);
    connect(button, &QPushButton::clicked, this, guarded(this, onClick));
    m_buttons->addWidget(button);
    m_buttonRow->show();
    return button;
}

DialogConfirmButton* AppDialog::confirmButton() const
{
    // Searches the whole child tree, so a confirm button that the builder placed inside its own
    // widget is found too. Null when there is none.
    return findChild<DialogConfirmButton*>();
}

void AppDialog::finish(const QVariant& value)
{
    // Stored before accept(), which ends exec(). Closing the dialog another way leaves m_result
    // untouched.
    m_result = value;
    accept();
}

void AppDialog::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        // Whatever happens below, QDialog's own default-button handling never runs.
        event->accept();
        // Repeats are ignored so that an Enter still held down from the previous window does not
        // confirm this dialog at once. In an editable multi-line field Enter belongs to the text.
        if (event->isAutoRepeat() || isMultiLineEditor(QApplication::focusWidget()))
            return;
        // Without a confirm button Enter does nothing, also on a focused button.
        if (DialogConfirmButton* confirm = confirmButton(); confirm && !confirm->isHidden() && confirm->isEnabled())
            confirm->click();
        return;
    }
    // QDialog would answer Escape with reject(); swallowing the key keeps a non-dismissible dialog
    // open.
    if (event->key() == Qt::Key_Escape && !m_dismissible) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Covers the buttons that exist when the dialog is shown. One created while it is open has to
// switch off auto-default itself, as addButton() does.
void AppDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Buttons a builder created itself must not become Qt auto-default buttons either.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

std::optional<QVariant> showDialog(QWidget* parent, const std::function<void(AppDialog&)>& build, bool dismissible)
{
    // Attached to the parent's top-level window, or to none for a null parent. The dialog lives
    // only for this call, so nothing set up in build may use it afterwards.
    AppDialog dialog(parent ? parent->window() : nullptr, dismissible);
    build(dialog);
    // Wrapped texts take the height they need at the dialog's width (Italian runs longer).
    dialog.adjustSize();
    if (QLayout* layout = dialog.layout(); layout && layout->hasHeightForWidth())
        dialog.resize(dialog.width(), std::max(dialog.height(), layout->totalHeightForWidth(dialog.width())));
    // Runs once the dialog's own event loop is running.
    QTimer::singleShot(0, &dialog, [&dialog] {
        // The dialog is the timer's context, so destroying it cancels the call that holds the
        // reference. A dialog already closed by then is not announced.
        if (dialog.isVisible())
            DialogHooks::instance().announce(&dialog);
    });
    dialog.exec();
    return dialog.result();
}

// ---- Test hooks ----

DialogHooks& DialogHooks::instance()
{
    static DialogHooks hooks;
    return hooks;
}

void DialogHooks::answerNext(std::function<void(AppDialog&)> handler)
{
    // Handlers are used in the order they were added, one per announced dialog.
    m_pending.append(std::move(handler));
}

void DialogHooks::announce(AppDialog* dialog)
{
    // A receiver of opened() may close the dialog; the check after it then keeps the next handler
    // for a later dialog.
    emit opened(dialog);
    if (!dialog || !dialog->isVisible())
        return;
    if (!m_pending.isEmpty()) {
        // Taken out of the queue before it runs, so a dialog opened from inside the handler gets
        // the following one.
        const auto handler = m_pending.takeFirst();
        handler(*dialog);
    } else if (m_closeUnanswered) {
        // Ends exec() for a dialog nobody answers. This also closes non-dismissible dialogs, since
        // those only block the Escape key.
        dialog->reject();
    }
}

} // namespace lorvane
