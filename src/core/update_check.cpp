/*
 * Picks the most specific name a check result offers for its build, and builds failure results
 * that carry only a message.
 */
#include "core/update_check.h"

namespace lorvane {

QString UpdateCheck::identifier() const
{
    if (version)
        return *version;
    if (token)
        return *token;
    if (downloadUri)
        return downloadUri->toString();
    return QStringLiteral("");
}

UpdateCheck UpdateCheck::failure(QString message)
{
    UpdateCheck check;
    check.message = std::move(message);
    return check;
}

} // namespace lorvane
