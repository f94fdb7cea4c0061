#include "screens/rewards/store_actions.h"

#include "app/notices.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace lorvane {

namespace {

// Runs a store action; a refusal becomes a notice and ends it (false).
bool attempt(QWidget* context, const std::function<void()>& action)
{
    QPointer<QWidget> guard(context);
    try {
        action();
    } catch (const StateError& error) {
        if (guard)
            showNotice(context, error.message());
        return false;
    }
    return true;
}

} // namespace

void buyEmblemItem(QWidget* context, AppDatabase& store, const Emblem& emblem)
{
    QPointer<QWidget> guard(context);
    if (attempt(context, [&] { store.buyEmblem(emblem.id); }) && guard)
        showNotice(context, emblem.name + QStringLiteral(" gehört jetzt dir."));
}

void buyDesignItem(QWidget* context, AppDatabase& store, const AppDesign& design)
{
    QPointer<QWidget> guard(context);
    if (attempt(context, [&] { store.buyEmblem(design.id); }) && guard)
        showNotice(context, design.name + QStringLiteral(" freigeschaltet."));
}

void equipEmblemItem(QWidget* context, AppDatabase& store, const std::optional<QString>& emblemId)
{
    attempt(context, [&] { store.equipEmblem(emblemId); });
}

void activateDesign(QWidget* context, AppDatabase& store, const AppDesign& design)
{
    if (attempt(context, [&] { store.equipDesign(design.id); }))
        AppAccent::instance().setColor(QColor::fromRgba(design.color));
}

void takeOffDesign(QWidget* context, AppDatabase& store)
{
    if (attempt(context, [&] { store.equipDesign(std::nullopt); }))
        AppAccent::instance().setColor(QColor::fromRgba(defaultAccentColor));
}

} // namespace lorvane
