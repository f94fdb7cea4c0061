// Arbitrary text through the translation: German comes back unchanged, Italian never fails.
#include "fuzz_support.h"

#include "app/localization.h"

using namespace lorvane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (localizedText(text, QStringLiteral("de")) != text)
        fuzz::fail("German text changed");
    localizedText(text, QStringLiteral("it"));
    italianTemplate(text);
    return 0;
}
