#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <utility>

namespace lorvane {

// The one place every user action, page reload and top-bar refresh runs through: no store or
// file error ever reaches Qt's event loop, which would end the program. A LorvaneError becomes
// the screen's usual notice (germanPrefix, then its message); any other exception the notice
// "Unerwarteter Fehler: …". True when the action ran to its end; after a failure the caller
// leaves its state as it was.
bool runStoreAction(QWidget* context, const std::function<void()>& action, const QString& germanPrefix = {});

// The prefix of a page that could not read its data.
inline const QString reloadFailedPrefix = QStringLiteral("Laden fehlgeschlagen: ");

// A slot for a signal that starts a user action, run through runStoreAction:
//   connect(button, &QPushButton::clicked, this, guarded(this, [this] { save(); }));
// The signal's arguments are handed on as far as the action takes them.
template <typename Action>
auto guarded(QWidget* context, Action action)
{
    return [context = QPointer<QWidget>(context), action = std::move(action)](auto&&... arguments)
        requires std::is_invocable_v<Action&, decltype(arguments)...>
    {
        runStoreAction(context, [&] { action(std::forward<decltype(arguments)>(arguments)...); });
    };
}

} // namespace lorvane
