#pragma once

#include "data/rewards/reward_catalog.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace lorvane {

class AnimatedEmblem;
class AppDatabase;
class PaintedText;

// What a store card offers for its item with the current summary.
enum class StoreItemAction {
    Buy,       // not owned; enabled only while the balance covers the price
    Equip,     // owned emblem, not equipped: "Ausrüsten"
    Activate,  // owned design, not active: "Aktivieren"
    TakeOff,   // the equipped emblem or the active design: "Ablegen"
};

// A store card of the rewards page, 205 px wide, with one button.
class StoreCard : public QFrame {
    Q_OBJECT

public:
    StoreItemAction action() const { return m_action; }
    QPushButton* button() const { return m_button; }
    const QString& itemId() const { return m_itemId; }

protected:
    StoreCard(const QString& itemId, quint32 color, QWidget* parent);
    // Shows the action on the button and marks the card while its item is in use.
    void setAction(StoreItemAction action, bool affordable);
    void paintEvent(QPaintEvent* event) override;

    QLabel* m_name = nullptr;
    PaintedText* m_price = nullptr;
    QPushButton* m_button = nullptr;

private:
    QString m_itemId;
    QColor m_color;
    StoreItemAction m_action = StoreItemAction::Buy;
};

// An emblem of the catalogue: the animated emblem (size 112), name, price, effect label and
// the button to buy, equip or take it off.
class EmblemCard : public StoreCard {
    Q_OBJECT

public:
    EmblemCard(const Emblem& emblem, AppDatabase& store, QWidget* parent = nullptr);
    // Sets every text and the button for the summary (called on each load).
    void setSummary(const RewardSummary& summary);
    AnimatedEmblem* emblemWidget() const { return m_emblem; }

private:
    void act();

    Emblem m_item;
    AppDatabase& m_store;
    AnimatedEmblem* m_emblem = nullptr;
    PaintedText* m_effect = nullptr;
};

// A design of the catalogue: a colour swatch, name, price and the button to buy, activate or
// take it off. A design counts as active while the program's accent has its colour.
class DesignCard : public StoreCard {
    Q_OBJECT

public:
    DesignCard(const AppDesign& design, AppDatabase& store, QWidget* parent = nullptr);
    void setSummary(const RewardSummary& summary);

private:
    void act();

    AppDesign m_item;
    AppDatabase& m_store;
};

// "Leuchtender Puls", ... for effect levels 1 to 5; empty for 0 and unknown levels (German).
QString emblemEffectLabel(int effect);

} // namespace lorvane
