/*
 * Shows one short message at the bottom of a main window. A call finds the overlay among the
 * window's children or creates it, fills in text and buttons, starts or stops the timer, and then
 * places the frame. Timer, close button and action button all lead to dismiss(), which also drops
 * the stored action. An event filter on the window keeps a shown notice in position and on top.
 */
#include "app/notices.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/store_action.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace lorvane {

namespace {

constexpr int noticeMaximumWidth = 620;
constexpr int bottomMargin = 20;

// Notices belong to the main window: a dialog hands them on to the window it was opened from.
QWidget* noticeWindow(QWidget* context)
{
    QWidget* window = context ? context->window() : nullptr;
    // Climbs through nested dialogs to the first window that is not one. A dialog without a parent
    // ends the climb and carries the notice itself.
    while (window && qobject_cast<QDialog*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

NoticeOverlay* NoticeOverlay::of(QWidget* context)
{
    QWidget* window = noticeWindow(context);
    if (!window)
        return nullptr;
    for (QObject* child : window->children()) {
        if (auto* overlay = qobject_cast<NoticeOverlay*>(child))
            return overlay;
    }
    // The window owns the overlay as its child, which is also how the search above finds it next
    // time.
    return new NoticeOverlay(window);
}

NoticeOverlay::NoticeOverlay(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("Notice"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(8);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("NoticeText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumHeight(36);
    layout->addWidget(m_text, 1);

    m_action = new QPushButton(this);
    m_action->setAutoDefault(false);
    m_action->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_action);
    connect(m_action, &QPushButton::clicked, this, [this] {
        // Copied because dismiss() clears m_onAction. Dismissing comes first so that a notice
        // shown by the action is not hidden right after it.
        const auto action = m_onAction;
        dismiss();
        if (action)
            runStoreAction(this, action);
    });

    m_close = iconButton(QStringLiteral("close"), 18, this);
    layout->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &NoticeOverlay::dismiss);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &NoticeOverlay::dismiss);

    window->installEventFilter(this);
    hide();
}

void NoticeOverlay::showNotice(const QString& german, const NoticeOptions& options)
{
    m_text->setText(localizedText(german));
    m_onAction = options.action;
    m_action->setText(options.actionLabel.isEmpty() ? QString() : localizedText(options.actionLabel));
    m_action->setVisible(!options.actionLabel.isEmpty());
    const bool untilDismissed = options.duration.count() <= 0;
    m_close->setVisible(untilDismissed);
    // The timer of an earlier notice may still be running and would close this one.
    if (untilDismissed)
        m_timer->stop();
    else
        m_timer->start(options.duration);
    // Needs the new text and the buttons' visibility, both of which it measures, so it comes after
    // they are set.
    place();
    show();
    raise();
    emit shown(m_text->text());
}

void NoticeOverlay::dismiss()
{
    m_timer->stop();
    m_onAction = nullptr;
    m_text->clear();
    hide();
}

QString NoticeOverlay::text() const
{
    return isHidden() ? QString() : m_text->text();
}

bool NoticeOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize && !isHidden())
        place();
    // A child added to the window later would otherwise be stacked above the notice.
    if (watched == parent() && event->type() == QEvent::ChildAdded && !isHidden())
        raise();
    return QFrame::eventFilter(watched, event);
}

void NoticeOverlay::place()
{
    // As wide as the text on one line needs, within the window and the notice's maximum.
    const QWidget* window = parentWidget();
    // A window 500 wide allows 468, one 1100 wide the full 620; below 232 the result stays at 200.
    const int widest = std::max(200, std::min(noticeMaximumWidth, window->width() - 32));
    int natural = m_text->fontMetrics().horizontalAdvance(m_text->text()) + 36;
    for (const QWidget* button : {static_cast<QWidget*>(m_action), static_cast<QWidget*>(m_close)}) {
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // both while the overlay is not shown yet.
        if (!button->isHidden())
            natural += button->sizeHint().width() + 8;
    }
    // With 620 allowed, a short text needing 136 gets 320, and one needing 736 gets 620 and wraps.
    // The inner minimum keeps the lower bound from exceeding the upper one when only 200 is
    // allowed.
    const int width = std::clamp(natural, std::min(320, widest), widest);
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - bottomMargin, width, height);
}

void showNotice(QWidget* context, const QString& german, const NoticeOptions& options)
{
    if (NoticeOverlay* overlay = NoticeOverlay::of(context))
        overlay->showNotice(german, options);
}

} // namespace lorvane
