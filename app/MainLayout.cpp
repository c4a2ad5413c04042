/*
 * Holds the designed rectangles of the main window's controls in one constant table and works out
 * a row's rectangle for a given client size. Callers walk the table through MainLayout or look up
 * a row with FindPlace, then pass it to PlaceIn, which keeps no state and can be called again
 * after each resize.
 */
#include "app/MainLayout.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<TPlace, 15> Layout{{
    {"imgPattern", 432, 96, 160, 128},
    {"imgRiver", 432, 224, 160, 128},
    {"lblTitle", 0, 0, DesignWidth, 64, TAnchor::Top},
    {"btnClose", 981, 0, 23, 22, TAnchor::Right},
    {"Label1", 24, 88, 102, 22},
    {"Label2", 24, 432, 260, 22},
    {"Label3", 623, 88, 81, 22, TAnchor::Right},
    {"grdCharacters", 24, 112, 355, 290},
    {"grdDrivers", 24, 456, 355, 290},
    {"grdRules", 623, 112, 355, 290, TAnchor::Right},
    {"btnSolve", 623, 584, 166, 72, TAnchor::Right},
    {"btnOpen", 813, 584, 166, 72, TAnchor::Right},
    {"btnClear", 621, 680, 166, 72, TAnchor::Right},
    {"btnSave", 815, 680, 166, 72, TAnchor::Right},
    // In the free space between the rules and the command buttons, in line with Solve.
    {"btnPlay", 623, 488, 166, 72, TAnchor::Right},
}};

}  // namespace

std::span<const TPlace> MainLayout() noexcept { return Layout; }

const TPlace* FindPlace(std::string_view name) noexcept {
    const auto row = std::find_if(Layout.begin(), Layout.end(),
                                  [name](const TPlace& place) { return place.Name == name; });
    // The pointer leads into the static table, so it stays valid while the program runs.
    return row == Layout.end() ? nullptr : &*row;
}

QRect PlaceIn(const TPlace& place, QSize client) noexcept {
    switch (place.Anchor) {
        case TAnchor::Right:
            // The designed gap to the right edge is kept: btnClose has 1004 - 981 = 23, so a
            // client 1200 wide puts it at 1177.
            return {client.width() - (DesignWidth - place.Left), place.Top, place.Width,
                    place.Height};
        case TAnchor::Top:
            // The row's own Width is ignored here.
            return {place.Left, place.Top, client.width(), place.Height};
        case TAnchor::Left:
            break;
    }
    return {place.Left, place.Top, place.Width, place.Height};
}
