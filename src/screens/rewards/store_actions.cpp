/*
 * Carries out what the store cards offer: each function runs one change through runStoreAction()
 * and adds a visible effect only if that reports success. Purchases end with a notice, and design
 * changes recolour the program's accent.
 */
#include "screens/rewards/store_actions.h"

#include "app/notices.h"
#include "app/store_action.h"
#include "app/theme.h"
#include "data/app_database.h"

#include <QPointer>
#include <QWidget>

namespace lorvane {

void buyEmblemItem(QWidget* context, AppDatabase& store, const Emblem& emblem)
{
    // The card may be destroyed while the action runs. The guard is then null, and neither context
    // nor the emblem, which the card passes from its own member, is read.
    QPointer<QWidget> guard(context);
    if (runStoreAction(context, [&] { store.buyEmblem(emblem.id); }) && guard)
        showNotice(context, emblem.name + QStringLiteral(" gehört jetzt dir."));
}

void buyDesignItem(QWidget* context, AppDatabase& store, const AppDesign& design)
{
    QPointer<QWidget> guard(context);
    if (runStoreAction(context, [&] { store.buyEmblem(design.id); }) && guard)
        showNotice(context, design.name + QStringLiteral(" freigeschaltet."));
}

void equipEmblemItem(QWidget* context, AppDatabase& store, const std::optional<QString>& emblemId)
{
    runStoreAction(context, [&] { store.equipEmblem(emblemId); });
}

void activateDesign(QWidget* context, AppDatabase& store, const AppDesign& design)
{
    if (runStoreAction(context, [&] { store.equipDesign(design.id); }))
        AppAccent::instance().setColor(QColor::fromRgba(design.color));
}

void takeOffDesign(QWidget* context, AppDatabase& store)
{
    if (runStoreAction(context, [&] { store.equipDesign(std::nullopt); }))
        AppAccent::instance().setColor(QColor::fromRgba(defaultAccentColor));
}

} // namespace lorvane
