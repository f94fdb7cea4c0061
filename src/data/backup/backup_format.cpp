/*
 * Holds the rules and texts that a backup archive is measured by when it is read. The table lists
 * say which members the data must hold and which of them an older archive may lack; the other
 * functions bound the unpacked size, vet the names of picture entries and cut stored picture paths
 * down to a file name. They work from their arguments and constant data alone, so no order of
 * calls is needed. The message functions return finished German sentences, some with a table or
 * entry name filled in.
 */
#include "data/backup/backup_format.h"

#include <QRegularExpression>

namespace lorvane::backup {

const QStringList& tables()
{
    // A name added here is at once required of an archive that is read: one that lacks it is
    // refused, unless isNewerTable() names it too and the archive's schema version is below 13.
    static const QStringList names = {
        "settings", "statuses", "tags", "persons", "person_tags", "rating_categories", "ratings",
        "event_types", "events", "lorvane_categories", "lorvane_entries", "achievements",
        "custom_fields", "custom_field_values", "saved_filters", "event_tags", "lorvane_tags",
        "interview_questions", "interview_answers", "activity_log", "store_purchases",
        "personal_insiders", "negative_events",
    };
    return names;
}

bool isNewerTable(const QString& table)
{
    static const QStringList newer = {
        "interview_questions", "interview_answers", "activity_log", "store_purchases", "personal_insiders", "negative_events",
    };
    return newer.contains(table);
}

qint64 unpackLimit(qint64 archiveSize)
{
    // The fixed part leaves room for a tiny archive that shrank very well, the factor grows with
    // the file: 1 MiB may unpack to 64 + 256 = 320 MiB.
    return 64 * archiveSize + 256LL * 1024 * 1024;
}

bool isSafePicturePath(const QString& relative)
{
    // Matches a whole segment, with or without an extension and in either case: NUL and com1.txt
    // are refused, console.png passes because after the device name only a dot or the end may
    // follow.
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (relative.isEmpty())
        return false;
    for (const QChar c : relative) {
        if (c.unicode() < 0x20 || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0x7f)
            return false;
    }
    // split() keeps empty parts, so a leading, trailing or doubled slash shows up as an empty
    // segment: /a.png gives an empty one and a.png.
    for (const QString& segment : relative.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
        if (device.match(segment).hasMatch())
            return false;
    }
    return true;
}

QString pictureFileName(const QString& storedPath)
{
    // lastIndexOf() gives -1 for a missing slash, so a bare name is taken from position 0 and
    // stays whole. In a\b/c.png the later slash wins and c.png is left.
    const qsizetype slash = std::max(storedPath.lastIndexOf(QLatin1Char('/')), storedPath.lastIndexOf(QLatin1Char('\\')));
    return storedPath.mid(slash + 1);
}

namespace message {

QString invalidFormat() { return QStringLiteral("Ungültiges Backupformat."); }
QString checksumMismatch() { return QStringLiteral("Die Backup-Prüfsumme stimmt nicht."); }
QString unsupportedVersion() { return QStringLiteral("Diese Backup-Version wird nicht unterstützt."); }
QString noReadableData() { return QStringLiteral("Die Sicherung enthält keine lesbaren Daten."); }
QString missingTable(const QString& table) { return QStringLiteral("Die Tabelle „%1“ fehlt im Backup.").arg(table); }
QString missingMediaCheck() { return QStringLiteral("Die Medienprüfung fehlt im Backup."); }
QString damagedMedia() { return QStringLiteral("Eine Mediendatei im Backup ist beschädigt."); }
QString newerSchema()
{
    return QStringLiteral("Dieses Backup stammt aus einer neueren Version von Lorvane. Aktualisiere Lorvane, um es wiederherzustellen.");
}

// Defects a careful reader finds beyond the checks above; all start the same way.
QString unpacksTooMuch()
{
    return QStringLiteral("Das Backup ist beschädigt: Es würde zu mehr Daten entpacken, als eine Sicherung dieser Größe enthalten kann.");
}
QString notJson(const QString& entry)
{
    return QStringLiteral("Das Backup ist beschädigt: %1 ist kein gültiges JSON-Objekt.").arg(entry);
}
QString tooDeepOrLarge(const QString& entry)
{
    return QStringLiteral("Das Backup ist beschädigt: %1 ist zu tief verschachtelt oder enthält zu große Werte.").arg(entry);
}
QString unsafePictureName()
{
    return QStringLiteral("Das Backup ist beschädigt: Ein Bildname zeigt aus dem Medienordner heraus.");
}
QString unknownColumn(const QString& table)
{
    return QStringLiteral("Das Backup ist beschädigt: Die Tabelle „%1“ enthält eine unbekannte Spalte.").arg(table);
}
QString invalidRow(const QString& table)
{
    // Covers an element of a table's array that is not an object, and a cell that holds an array
    // or object.
    return QStringLiteral("Das Backup ist beschädigt: Die Tabelle „%1“ enthält einen ungültigen Datensatz.").arg(table);
}

QString encryptedDamaged()
{
    return QStringLiteral("Das Backup ist beschädigt: Die verschlüsselten Daten wurden verändert oder sind unvollständig.");
}

// An encrypted archive that the journal's key does not open.
QString keyMissing()
{
    return QStringLiteral("Dieses Backup ist verschlüsselt. Zum Öffnen wird sein Wiederherstellungscode gebraucht.");
}
QString keyMismatch()
{
    return QStringLiteral("Dieses Backup wurde mit einem anderen Schlüssel verschlüsselt. Zum Öffnen wird sein Wiederherstellungscode gebraucht.");
}

// Encryption is switched on, but the key is gone (only an edited settings table can do that).
QString keyLost()
{
    return QStringLiteral("Der Schlüssel für verschlüsselte Backups fehlt. Schalte „Backups verschlüsseln“ aus und wieder ein.");
}

} // namespace message

} // namespace lorvane::backup
