// Writes Ferrywise's program icon as a PNG file of the given size for the desktop's menus.

#include <QString>
#include <cstdio>

#include "app/common/Artwork.h"

namespace {

// Whole multiples keep the pixel drawing crisp; other sizes are smoothed so no row doubles.
QImage IconOfSize(int size) {
    const QImage icon = ProgramIcon();
    if (size == icon.width()) return icon;
    const Qt::TransformationMode mode =
        size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

}  // namespace

int main(int argc, char* argv[]) {
    bool isNumber = false;
    const int size = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&isNumber) : 0;
    if (!isNumber || size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: ferrywise-icon SIZE FILE.png\n");
        return 2;
    }
    return IconOfSize(size).save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
