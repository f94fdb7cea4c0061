// Paints the emblem pictures and the program icon that the journal ships.
//
//   emblem_painter <asset folder> <icon file .ico> [<contact sheet .png>]
//
// The pictures land at their catalogue paths below the asset folder ("assets/emblems/...",
// "assets/app_icon.png"); the .ico is the program icon for the Windows executable.

#include "art_kit.h"
#include "contact_sheet.h"
#include "emblem_art.h"
#include "ico_file.h"

#include "data/rewards/reward_catalog.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>
#include <cstdio>
#include <functional>

using namespace lorvane;

namespace {

// draw gets an antialiased painter on a cleared canvas. The clearing matters because a new QImage
// holds undefined pixels, and whatever draw leaves untouched must stay transparent.
QImage paint(const std::function<void(QPainter&)>& draw)
{
    QImage image(art::canvasSize, art::canvasSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter);
    return image;
}

// The steps are chained so that a failed one stops the rest. QSaveFile writes to a temporary file
// and replaces the target at commit, so an encoding error leaves an existing picture as it was.
bool save(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.convertToFormat(QImage::Format_ARGB32).save(&file, "PNG") && file.commit();
}

// Returns the exit code, so main can report and leave in one statement.
int fail(const QString& message)
{
    std::fprintf(stderr, "emblem_painter: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // arguments[0] is the program itself, so three or four entries mean two or three real
    // arguments.
    if (arguments.size() < 3 || arguments.size() > 4)
        return fail(QStringLiteral("usage: emblem_painter <asset folder> <icon .ico> [<contact sheet .png>]"));
    const QDir assetFolder(arguments[1]);

    // Index by id. insert replaces, so if two lists used the same id, the later list would win.
    QHash<QString, art::Drawing> drawings;
    for (const auto& list : {art::basicEmblems(), art::premiumEmblems(), art::legendaryEmblems()})
        for (const art::NamedDrawing& entry : list)
            drawings.insert(QString::fromLatin1(entry.emblemId), entry.draw);

    QList<art::SheetEntry> sheet;
    // The catalogue drives the loop: an emblem with no drawing ends the run, while a drawing with
    // no catalogue entry is passed over silently. Pictures saved before a failure stay on disk.
    for (const Emblem& emblem : emblemCatalog()) {
        const art::Drawing draw = drawings.value(emblem.id);
        if (!draw)
            return fail(QStringLiteral("no drawing for emblem %1").arg(emblem.id));
        const QImage picture = paint([&](QPainter& painter) { draw(painter, QColor::fromRgba(emblem.color)); });
        const QString path = assetFolder.filePath(emblem.assetPath);
        if (!save(picture, path))
            return fail(QStringLiteral("cannot write %1").arg(path));
        sheet.append({QStringLiteral("%1\n%2 · level %3").arg(emblem.name, emblem.id).arg(emblem.effect), picture});
    }

    const QImage icon = paint(art::drawAppIcon);
    const QString iconPath = assetFolder.filePath(QStringLiteral("assets/app_icon.png"));
    if (!save(icon, iconPath))
        return fail(QStringLiteral("cannot write %1").arg(iconPath));
    if (!QDir().mkpath(QFileInfo(arguments[2]).absolutePath()) || !art::writeIcoFile(arguments[2], icon))
        return fail(QStringLiteral("cannot write %1").arg(arguments[2]));
    sheet.append({QStringLiteral("Lorvane\napp_icon"), icon});

    // The sheet is collected on every run but rendered only when a third argument asks for it.
    if (arguments.size() == 4 && !save(art::contactSheet(sheet), arguments[3]))
        return fail(QStringLiteral("cannot write %1").arg(arguments[3]));
    return 0;
}
