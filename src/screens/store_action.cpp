/*
 * Runs a store call and turns a LorvaneError into a notice; any other exception passes on to the
 * caller.
 */
#include "screens/store_action.h"

#include "app/notices.h"
#include "data/errors.h"

#include <QPointer>
#include <QWidget>

namespace lorvane {

bool runStoreAction(QWidget* context, const std::function<void()>& action, const QString& germanPrefix)
{
    // The action may destroy context; the notice is then left out.
    QPointer<QWidget> guard(context);
    try {
        action();
        return true;
    } catch (const LorvaneError& error) {
        if (guard)
            showNotice(guard, germanPrefix + error.message());
    }
    return false;
}

} // namespace lorvane
