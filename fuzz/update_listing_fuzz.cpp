// Arbitrary text as the update directory's listing page, and as version texts.
#include "fuzz_support.h"

#include "core/update_listing.h"

using namespace lorvane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the URL is parsed once and serves each later input.
    static const QUrl listingUrl(QStringLiteral("https://updates.example.org/lorvane/update/"));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const QList<QUrl> links = zipLinksInListing(text, listingUrl);
    for (const QUrl& link : links) {
        if (link.scheme() != u"https")
            fuzz::fail("a link that is not https");
    }
    const std::optional<QUrl> newest = newestArchive(links);
    // Fails in both directions, for links without a newest and for a newest without links, and
    // also when the newest is not in the list.
    if (newest.has_value() != !links.isEmpty() || (newest && !links.contains(*newest)))
        fuzz::fail("the newest archive is not one of the links");
    if (newest) {
        for (const QUrl& link : links) {
            // Equal versions pass; only a strictly higher one fails.
            if (versionOf(link.path()) > versionOf(newest->path()))
                fuzz::fail("a link carries a higher version than the newest");
        }
    }

    const std::optional<QString> version = versionTextOf(text);
    const qint64 number = versionOf(text);
    // Text without a version has to give 0, while a version text may give 0 as well.
    if (number < 0 || (!version && number != 0))
        fuzz::fail("a version number without a version text");
    // Parsing the extracted text again has to give the number of the whole text.
    if (version && versionOf(*version) != number)
        fuzz::fail("the version of the version text differs");
    return 0;
}
