/*
 * Picks a picture file, taking a queued answer first and opening the platform's dialog only when
 * the queue is empty.
 */
#include "screens/people/picture_file_dialog.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace lorvane {

PictureFileHooks& PictureFileHooks::instance()
{
    // One queue for the whole process, created on first use, so answers queued anywhere reach
    // choosePictureFile().
    static PictureFileHooks hooks;
    return hooks;
}

std::optional<QString> choosePictureFile(QWidget* parent)
{
    PictureFileHooks& hooks = PictureFileHooks::instance();
    if (!hooks.m_pending.isEmpty())
        return hooks.m_pending.takeFirst();
    // The platform's own dialog; its title and filter name are the platform's.
    const QString file = QFileDialog::getOpenFileName(
        parent, QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("*.jpg *.jpeg *.png *.webp"));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

} // namespace lorvane
