/*
 * Scales one picture to seven square sizes, encodes each as PNG in memory and packs them behind an
 * icon header and directory. The encoding comes first because a directory entry holds its image's
 * byte length and offset. The target path is not touched until the whole byte array is ready, so a
 * failed encoding leaves it alone.
 */
#include "ico_file.h"

#include <QBuffer>
#include <QSaveFile>
#include <QtEndian>
#include <iterator>

namespace lorvane::art {

namespace {

void appendLittleEndian16(QByteArray& bytes, quint16 value)
{
    char data[2];
    qToLittleEndian(value, data);
    bytes.append(data, 2);
}

void appendLittleEndian32(QByteArray& bytes, quint32 value)
{
    char data[4];
    qToLittleEndian(value, data);
    bytes.append(data, 4);
}

} // namespace

bool writeIcoFile(const QString& path, const QImage& picture)
{
    static constexpr int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    constexpr int entryCount = int(std::size(sizes));

    QList<QByteArray> encoded;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const QImage scaled = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        if (!scaled.save(&buffer, "PNG"))
            return false;
        encoded.append(png);
    }

    QByteArray bytes;
    appendLittleEndian16(bytes, 0);  // reserved
    appendLittleEndian16(bytes, 1);  // type: icon
    appendLittleEndian16(bytes, entryCount);
    // The first image follows the 6-byte header and seven 16-byte entries, so it starts at byte
    // 118.
    quint32 offset = 6 + 16 * entryCount;
    for (int i = 0; i < entryCount; ++i) {
        bytes.append(char(sizes[i] >= 256 ? 0 : sizes[i]));  // 0 means 256
        bytes.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        bytes.append(char(0));  // no palette
        bytes.append(char(0));  // reserved
        appendLittleEndian16(bytes, 1);   // colour planes
        appendLittleEndian16(bytes, 32);  // bits per pixel
        appendLittleEndian32(bytes, quint32(encoded[i].size()));
        appendLittleEndian32(bytes, offset);
        offset += quint32(encoded[i].size());
    }
    for (const QByteArray& png : encoded)
        bytes.append(png);

    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing icon as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace lorvane::art
