/*
 * Provides the cards of the emblem and design stores. The base class creates name, price and
 * button but places none of them; each subclass puts them into its own layout. setSummary()
 * derives from the summary which action the button offers and hands it to setAction(), which
 * stores and displays it. A click runs act(), which reads the stored action and calls the matching
 * store function. The card does not change its own action then; that waits for the next
 * setSummary().
 */
#include "screens/rewards/store_cards.h"

#include "app/icons.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "app/store_action.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "screens/rewards/animated_emblem.h"
#include "screens/widgets/painted_text.h"
#include "screens/rewards/store_actions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lorvane {

namespace {

constexpr int cardWidth = 205;
constexpr int cardPadding = 12;
constexpr int emblemSize = 112;

QString priceText(int price)
{
    return QString::number(price) + QStringLiteral(" \u2726");
}

// The design swatch: a rounded horizontal gradient from the colour to itself at 35 % with a
// white palette icon in the middle.
class DesignSwatch : public QWidget {
public:
    DesignSwatch(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedHeight(74); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), 0);
        QColor faded = m_color;
        faded.setAlphaF(0.35f);
        gradient.setColorAt(0, m_color);
        gradient.setColorAt(1, faded);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(path, gradient);
        painter.setPen(Qt::white);
        painter.setFont(iconFont(30));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("palette"));
    }

private:
    QColor m_color;
};

// A style sheet that selects on dynamic properties is not evaluated again when a property changes,
// so the style has to be removed and applied anew.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

// Returns an untranslated label, which the caller localizes. A number outside 1 to 5 gives an
// empty string, and the emblem card then shows no effect text.
QString emblemEffectLabel(int effect)
{
    switch (effect) {
    case 1: return QStringLiteral("Leuchtender Puls");
    case 2: return QStringLiteral("Neon-Orbit");
    case 3: return QStringLiteral("Legendärer Glitzer-Sprite");
    case 4: return QStringLiteral("Mythischer Halo-Loop");
    case 5: return QStringLiteral("Apex-Glitzer-Orbit");
    default: return {};
    }
}

// ---- Store card ----

StoreCard::StoreCard(const QString& itemId, quint32 color, QWidget* parent)
    : QFrame(parent), m_itemId(itemId), m_color(QColor::fromRgba(color))
{
    setProperty("card", true);
    setFixedWidth(cardWidth);
    m_name = new MeasuredLabel(this);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignHCenter);
    m_name->setWordWrap(true);
    m_name->setObjectName(QStringLiteral("StoreItemName"));
    QFont nameFont = m_name->font();
    nameFont.setWeight(QFont::DemiBold);
    m_name->setFont(nameFont);
    m_price = new PaintedText(m_color, boldFont(14), Qt::AlignHCenter, this);
    m_price->setReadableOnLight(true);
    m_button = new QPushButton(this);
    m_button->setAutoDefault(false);
    m_button->setCursor(Qt::PointingHandCursor);
}

// Stores the action and dresses the button for it. Exactly one of the three style properties is
// true afterwards: primary for buying, tonal for equipping or activating, outlined for taking off.
void StoreCard::setAction(StoreItemAction action, bool affordable)
{
    const bool inUse = action == StoreItemAction::TakeOff;
    // Only a change into or out of use alters the painted frame. The test needs the old m_action,
    // so it must come before the assignment.
    if (inUse != (m_action == StoreItemAction::TakeOff))
        update();
    m_action = action;
    switch (action) {
    case StoreItemAction::Buy: m_button->setText(localizedText(QStringLiteral("Kaufen"))); break;
    case StoreItemAction::Equip: m_button->setText(localizedText(QStringLiteral("Ausrüsten"))); break;
    case StoreItemAction::Activate: m_button->setText(localizedText(QStringLiteral("Aktivieren"))); break;
    case StoreItemAction::TakeOff: m_button->setText(localizedText(QStringLiteral("Ablegen"))); break;
    }
    const bool buy = action == StoreItemAction::Buy;
    const bool equip = action == StoreItemAction::Equip || action == StoreItemAction::Activate;
    // Restyling is skipped when nothing changed, since each new summary calls this for every card.
    // A property that was never set reads as false, so the first call does restyle.
    if (m_button->property("primary").toBool() != buy || m_button->property("tonal").toBool() != equip
        || m_button->property("outlined").toBool() != inUse) {
        m_button->setProperty("primary", buy);
        m_button->setProperty("tonal", equip);
        m_button->setProperty("outlined", inUse);
        repolish(m_button);
    }
    // A short balance blocks buying only; an owned item can be used or taken off at any balance.
    m_button->setEnabled(!buy || affordable);
}

void StoreCard::paintEvent(QPaintEvent* event)
{
    // The base paints first, otherwise its background could cover the coloured frame.
    QFrame::paintEvent(event);
    if (m_action != StoreItemAction::TakeOff)
        return;
    // The item in use carries its own colour as a frame.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, 2));
    // The 2 px pen is centred on the path, so an inset of 1 px keeps the whole stroke inside the
    // card.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 19, 19);
}

// ---- Emblem card ----

EmblemCard::EmblemCard(const Emblem& emblem, AppDatabase& store, QWidget* parent)
    : StoreCard(emblem.id, emblem.color, parent), m_item(emblem), m_store(store)
{
    setObjectName(QStringLiteral("EmblemCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding + 2);
    layout->setSpacing(4);
    m_emblem = new AnimatedEmblem(emblem, emblemSize, store.programFolder(), this);
    // More room than the emblem box, so that the glow fades out softly.
    m_emblem->setFixedSize(cardWidth - 2 * cardPadding, emblemSize + 40);
    layout->addWidget(m_emblem, 0, Qt::AlignHCenter);
    layout->addWidget(m_name);
    layout->addWidget(m_price);
    QColor effectColor = QColor::fromRgba(emblem.color);
    effectColor.setAlphaF(0.9f);
    m_effect = new PaintedText(effectColor, boldFont(11), Qt::AlignHCenter, this);
    m_effect->setReadableOnLight(true);
    layout->addWidget(m_effect);
    // The stretch absorbs what is left of the fixed height and pushes the button to the bottom,
    // however many lines the name takes.
    layout->addStretch(1);
    layout->addSpacing(6);
    layout->addWidget(m_button);
    // One height for every card, so that the buttons line up across a row.
    setFixedHeight(312);
    connect(m_button, &QPushButton::clicked, this, guarded(this, [this] { act(); }));
}

void EmblemCard::setSummary(const RewardSummary& summary)
{
    m_name->setText(localizedText(m_item.name));
    m_price->setText(priceText(m_item.price));
    const QString effect = emblemEffectLabel(m_item.effect);
    m_effect->setText(effect.isEmpty() ? QString() : localizedText(effect));
    StoreItemAction action = StoreItemAction::Buy;
    // Ownership is tested first, so an item that is not owned always offers buying. With no emblem
    // equipped the optional is empty and equals no id, which leaves Equip for the owned ones.
    if (summary.ownedItemIds.contains(m_item.id))
        action = summary.equippedEmblemId == m_item.id ? StoreItemAction::TakeOff : StoreItemAction::Equip;
    // The exact price is enough: with a price of 50, a balance of 50 enables buying and 49 does
    // not.
    setAction(action, summary.balance() >= m_item.price);
}

void EmblemCard::act()
{
    switch (action()) {
    case StoreItemAction::Buy: buyEmblemItem(this, m_store, m_item); break;
    case StoreItemAction::Equip: equipEmblemItem(this, m_store, m_item.id); break;
    // Taking off is equipping with no id.
    case StoreItemAction::TakeOff: equipEmblemItem(this, m_store, std::nullopt); break;
    // setSummary() does not choose Activate for an emblem; the case completes the switch.
    case StoreItemAction::Activate: break;
    }
}

// ---- Design card ----

DesignCard::DesignCard(const AppDesign& design, AppDatabase& store, QWidget* parent)
    : StoreCard(design.id, design.color, parent), m_item(design), m_store(store)
{
    setObjectName(QStringLiteral("DesignCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding + 2);
    layout->setSpacing(4);
    layout->addWidget(new DesignSwatch(QColor::fromRgba(design.color), this));
    layout->addSpacing(8);
    layout->addWidget(m_name);
    layout->addWidget(m_price);
    layout->addStretch(1);
    layout->addSpacing(6);
    layout->addWidget(m_button);
    // Design cards share one height of their own, lower than that of the emblem cards because a 74
    // px swatch replaces the emblem.
    setFixedHeight(214);
    connect(m_button, &QPushButton::clicked, this, guarded(this, [this] { act(); }));
}

void DesignCard::setSummary(const RewardSummary& summary)
{
    m_name->setText(localizedText(m_item.name));
    m_price->setText(priceText(m_item.price));
    StoreItemAction action = StoreItemAction::Buy;
    if (summary.ownedItemIds.contains(m_item.id)) {
        // An owned design counts as in use when the program's current accent equals its colour.
        const bool active = AppAccent::instance().color() == QColor::fromRgba(m_item.color);
        action = active ? StoreItemAction::TakeOff : StoreItemAction::Activate;
    }
    setAction(action, summary.balance() >= m_item.price);
}

// Mirrors the emblem card with the design functions; here Equip is the action that setSummary()
// does not choose.
void DesignCard::act()
{
    switch (action()) {
    case StoreItemAction::Buy: buyDesignItem(this, m_store, m_item); break;
    case StoreItemAction::Activate: activateDesign(this, m_store, m_item); break;
    case StoreItemAction::TakeOff: takeOffDesign(this, m_store); break;
    case StoreItemAction::Equip: break;
    }
}

} // namespace lorvane
