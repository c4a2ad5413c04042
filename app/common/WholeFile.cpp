#include "app/common/WholeFile.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>

bool SaveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // In a folder that takes no new file, an existing file that may be written is written in
    // place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A write cut short by a full disk or a size limit counts fewer bytes but sets no error:
    // the count is what tells.
    if (file.write(bytes) != bytes.size()) file.cancelWriting();
    return file.commit();
}

bool SavePngWhole(const QString& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") &&
           SaveWhole(path, bytes);
}
