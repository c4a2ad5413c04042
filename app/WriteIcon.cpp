// Writes Ferrywise's program icon as a PNG file for the desktop's menus.

#include <cstdio>

#include "app/Artwork.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ferrywise-icon FILE.png\n");
        return 2;
    }
    return ProgramIcon().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
