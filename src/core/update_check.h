#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace lorvane {

// The result of one update check. A result that reports a failure has `available` false, a
// message, and nothing else.
struct UpdateCheck {
    bool available = false;
    // German sentence for the user, shown through the localization.
    QString message;
    // Last-Modified of the archive in local time; never set on the token path.
    std::optional<QDateTime> publishedAt;
    // "etag:..." or "content:<sha-256 hex>"; set only on the token path.
    std::optional<QString> token;
    // Absolute https URL of the chosen archive.
    std::optional<QUrl> downloadUri;
    // a.b.c found in the archive's path.
    std::optional<QString> version;
    // Content-Length of the archive when the server sent a number.
    std::optional<qint64> size;

    // Names the build this check found, so that exactly that build can be skipped: the
    // version, else the token, else the archive's URL, else the empty text.
    QString identifier() const;

    static UpdateCheck failure(QString message);
};

} // namespace lorvane
