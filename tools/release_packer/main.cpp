// Release tool for update archives.
//
//   release_packer keygen <private.pem>
//       makes a new signing key (keep it off the repository) and prints the public key in
//       the form LORVANE_UPDATE_PUBLIC_KEY expects;
//   release_packer pubkey <private.pem>
//       prints that public key again;
//   release_packer pack <program folder> <output folder> <private.pem>
//       writes <output folder>/lorvane-<version>.zip and its .sig, ready to be uploaded into
//       the update directory.
#include "release_packer.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace lorvane::tools;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    const QString command = arguments.value(0);
    try {
        if (command == QStringLiteral("keygen") && arguments.size() == 2) {
            std::printf("%s\n", generateSigningKey(arguments[1]).toBase64().constData());
            return 0;
        }
        if (command == QStringLiteral("pubkey") && arguments.size() == 2) {
            std::printf("%s\n", publicKeyOf(arguments[1]).toBase64().constData());
            return 0;
        }
        if (command == QStringLiteral("pack") && arguments.size() == 4) {
            const QString archive = packRelease(arguments[1], arguments[2], arguments[3]);
            std::printf("%s\n%s.sig\n", qPrintable(archive), qPrintable(archive));
            return 0;
        }
    } catch (const ReleaseError& error) {
        std::fprintf(stderr, "release_packer: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: release_packer keygen <private.pem>\n"
                         "       release_packer pubkey <private.pem>\n"
                         "       release_packer pack <program folder> <output folder> <private.pem>\n");
    return 2;
}
