/*
 * Builds the update dialogs' texts by localizing the fixed pieces one by one and joining them with
 * values such as the version, a size or a date.
 */
#include "screens/updates/update_texts.h"

#include "app/localization.h"
#include "core/update_format.h"

namespace lorvane {

namespace {

// Bytes received so far: nothing received yet reads "0 KB", not the text for an unknown size.
QString receivedText(qint64 bytes)
{
    return bytes > 0 ? localizedText(fileSizeText(bytes)) : QStringLiteral("0 KB");
}

} // namespace

QString updateOfferTitle(const UpdateCheck& check)
{
    // The version is inserted as it is; only the words around it are localized.
    if (!check.version)
        return localizedText(QStringLiteral("Update verfügbar"));
    return localizedText(QStringLiteral("Version ")) + *check.version + localizedText(QStringLiteral(" verfügbar"));
}

QString updateOfferBody(const UpdateCheck& check)
{
    QString body = localizedText(check.message) + localizedText(QStringLiteral("\n\nDownload: "))
        + localizedText(fileSizeText(check.size));
    // The day is that of the user's time zone: a release at 23:30 UTC shows the next day's date at
    // UTC+2.
    if (check.publishedAt)
        body += localizedText(QStringLiteral("\nVeröffentlicht: ")) + check.publishedAt->toLocalTime().date().toString(Qt::ISODate);
    return body + localizedText(QStringLiteral("\n\nDeine Daten in portable_data bleiben beim Update erhalten."));
}

QString downloadAmountText(qint64 receivedBytes, std::optional<qint64> totalBytes)
{
    // The panel passes no total for sizes of zero or less, so those end up here too.
    if (!totalBytes)
        return receivedText(receivedBytes) + localizedText(QStringLiteral(" geladen"));
    return receivedText(receivedBytes) + localizedText(QStringLiteral(" von ")) + localizedText(fileSizeText(totalBytes));
}

QString updateFailureText(const QString& germanError)
{
    return localizedText(QStringLiteral("Update fehlgeschlagen: ")) + localizedText(germanError);
}

} // namespace lorvane
