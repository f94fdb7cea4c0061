#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Turning a built program folder into a signed update archive.
//
// The archive holds the program folder's contents at its root (lorvane(.exe),
// lorvane_updater(.exe), data/lorvane_assets/assets/update_manifest.json, ...), never the
// user's portable_data. Beside it goes "<archive>.sig": the Ed25519 signature of the
// archive's bytes, Base64, one line. The private key is only ever read from the file given
// at release time; nothing in the repository holds one.
namespace lorvane::tools {

class ReleaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes programFolder into a new ZIP archive at archivePath (Deflate, UTF-8 names, Unix
// modes). The folder must hold the journal's executable and a readable update manifest.
void writeUpdateArchive(const QString& programFolder, const QString& archivePath);

// Packs programFolder as outputFolder/lorvane-{appVersion}.zip and signs it; returns the
// archive's path.
QString packRelease(const QString& programFolder, const QString& outputFolder, const QString& privateKeyPemPath);

// Writes path + ".sig" with the Ed25519 signature of the file made with the PEM key.
void signFile(const QString& path, const QString& privateKeyPemPath);

// Makes a new Ed25519 key pair, writes the private key as PEM (owner-only permissions,
// never over an existing file) and returns the raw 32-byte public key.
QByteArray generateSigningKey(const QString& privateKeyPemPath);

// The raw 32-byte public key belonging to a PEM private key.
QByteArray publicKeyOf(const QString& privateKeyPemPath);

} // namespace lorvane::tools
