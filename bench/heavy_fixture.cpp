#include "heavy_fixture.h"

#include "heavy_journal/heavy_journal.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace lorvane::bench {

namespace {

QString& folderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

void setHeavyFolder(const QString& folder)
{
    folderSetting() = folder;
}

QString heavyFolder()
{
    QString& folder = folderSetting();
    if (folder.isEmpty()) {
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("lorvane-heavy-journal"));
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("portable_data/lorvane.sqlite")))) {
            QDir().mkpath(folder);
            writeHeavyJournal(folder);
        }
    }
    return folder;
}

AppDatabase& heavyStore()
{
    static std::unique_ptr<AppDatabase> store = [] {
        auto opened = std::make_unique<AppDatabase>(heavyFolder());
        opened->db();
        return opened;
    }();
    return *store;
}

// ---- The heavy journal with pictures (backup benchmarks) ----

namespace {

QString& pictureFolderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

void setPictureFolder(const QString& folder)
{
    pictureFolderSetting() = folder;
}

QString pictureFolder()
{
    QString& folder = pictureFolderSetting();
    if (folder.isEmpty()) {
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("lorvane-heavy-pictures"));
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("portable_data/lorvane.sqlite")))) {
            QDir().mkpath(folder);
            HeavyJournalSize size;
            size.pictures = 500;
            writeHeavyJournal(folder, size);
        }
    }
    return folder;
}

} // namespace lorvane::bench
