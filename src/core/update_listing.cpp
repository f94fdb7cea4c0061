/*
 * Finds the update archives on a listing page and ranks them by version. zipLinksInListing
 * supplies the links and newestArchive compares their paths through versionOf, which shares one
 * pattern with versionTextOf, so both read the same digits. Apart from the compiled patterns no
 * state is kept.
 */
#include "core/update_listing.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace lorvane {

namespace {

const QRegularExpression& zipHrefPattern()
{
    // The closing quote must follow ".zip" directly, so a link to "a.zip.sig" does not match.
    static const QRegularExpression pattern(QStringLiteral(R"re(href="([^"?#]+\.zip)")re"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& versionPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"((\d+)\.(\d+)\.(\d+))"));
    return pattern;
}

constexpr qint64 maxVersion = std::numeric_limits<qint64>::max();

qint64 saturatingAdd(qint64 a, qint64 b)
{
    // Compares against the room left, because a + b itself could overflow. This needs b to be zero
    // or more, which holds since the version pattern admits no sign.
    return a > maxVersion - b ? maxVersion : a + b;
}

qint64 saturatingTimes(qint64 value, qint64 factor)
{
    return value > maxVersion / factor ? maxVersion : value * factor;
}

qint64 component(const QString& digits)
{
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // The pattern passes digits only, so a failed conversion means the number is too large for
    // qint64; it then counts as the highest value.
    return ok ? value : maxVersion;
}

} // namespace

QList<QUrl> zipLinksInListing(const QString& html, const QUrl& listingUrl)
{
    QList<QUrl> links;
    auto matches = zipHrefPattern().globalMatch(html);
    while (matches.hasNext()) {
        const QUrl link = listingUrl.resolved(QUrl(matches.next().captured(1)));
        if (link.isValid() && link.scheme() == QStringLiteral("https"))
            links.append(link);
    }
    return links;
}

std::optional<QUrl> newestArchive(const QList<QUrl>& links)
{
    if (links.isEmpty())
        return std::nullopt;
    // A path without a version counts as 0 and wins only when no link has a higher number.
    const auto newest = std::max_element(links.cbegin(), links.cend(), [](const QUrl& a, const QUrl& b) {
        // Strictly lower only, so the first of several equal versions wins.
        return versionOf(a.path()) < versionOf(b.path());
    });
    return *newest;
}

std::optional<QString> versionTextOf(const QString& text)
{
    const QRegularExpressionMatch match = versionPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0);
}

qint64 versionOf(const QString& text)
{
    const QRegularExpressionMatch match = versionPattern().match(text);
    if (!match.hasMatch())
        return 0;
    // "1.12.3" gives 1,000,000 + 12,000 + 3 = 1,012,003. Each step saturates, so a huge component
    // cannot wrap round to a low version.
    qint64 number = saturatingTimes(component(match.captured(1)), 1'000'000);
    number = saturatingAdd(number, saturatingTimes(component(match.captured(2)), 1'000));
    return saturatingAdd(number, component(match.captured(3)));
}

} // namespace lorvane
