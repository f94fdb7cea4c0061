/*
 * Runs an action and turns what it throws into a notice on the given widget, reporting success or
 * failure as a bool.
 */
#include "app/store_action.h"

#include "app/localization.h"
#include "app/notices.h"
#include "data/errors.h"

#include <exception>

namespace lorvane {

bool runStoreAction(QWidget* context, const std::function<void()>& action, const QString& germanPrefix)
{
    // The action may delete the widget it was started from, for example by closing its page. The
    // guarded pointer then turns null and the notice is left out, while the result is still false.
    QPointer<QWidget> guard(context);
    QString failure;
    try {
        action();
        return true;
    } catch (const LorvaneError& error) {
        // Prefix and message are translated separately and then joined, so a translation table
        // needs one entry for the prefix and not one for each combination.
        failure = localizedText(germanPrefix) + localizedText(error.message());
    } catch (const std::exception& error) {
        failure = localizedText(QStringLiteral("Unerwarteter Fehler: ")) + QString::fromUtf8(error.what());
    } catch (...) {
        failure = localizedText(QStringLiteral("Unerwarteter Fehler."));
    }
    if (guard)
        showNotice(guard, failure);
    return false;
}

} // namespace lorvane
