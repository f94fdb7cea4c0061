// The switch and the key of encrypted backups.
#include "data/app_database.h"

#include "core/app_security.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/backup_format.h"
#include "data/errors.h"

namespace lorvane {

bool AppDatabase::backupEncryptionOn()
{
    return settingIsOn(backup::encryptionSetting);
}

std::optional<QByteArray> AppDatabase::backupKey()
{
    const std::optional<QString> stored = setting(backup::keySetting);
    if (!stored)
        return std::nullopt;
    std::optional<QByteArray> key = AppSecurity::decode(*stored);
    if (!key || key->size() != envelope::keyLength)
        return std::nullopt;
    return key;
}

void AppDatabase::enableBackupEncryption(const std::optional<QByteArray>& newKey)
{
    if (!backupKey()) {
        if (!newKey || newKey->size() != envelope::keyLength)
            throw ArgumentError(QStringLiteral("Encrypting backups needs a new key"));
        // The key first: the switch is never on without one.
        setSetting(backup::keySetting, AppSecurity::encode(*newKey));
    }
    setSetting(backup::encryptionSetting, QStringLiteral("true"));
}

void AppDatabase::disableBackupEncryption()
{
    // The key stays: backups written with it still open without the recovery code.
    setSetting(backup::encryptionSetting, QStringLiteral("false"));
}

} // namespace lorvane
