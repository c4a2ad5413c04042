#pragma once

// Where the main window's controls go and how they look: one table of names, places as designed
// and anchors, the place of each in a client area of any size, and what shrinks with them on a
// screen too small for the layout.

#include <QRect>
#include <QSize>
#include <initializer_list>
#include <span>
#include <string_view>

class QLabel;
class TEditGrid;
class TSpeedButton;

/// The client area the window is designed for.
inline constexpr int DesignWidth = 1004;
inline constexpr int DesignHeight = 705;
/// The height down to the lowest controls; the layout is whole in a client area this high.
inline constexpr int FullHeight = 752;
/// The height of the headings above the grids, as designed.
inline constexpr int HeadingPixels = 19;
/// The window's font (Verdana) in pixels, which the grids show; shrunk with the layout, never
/// below GridLeastPixels.
inline constexpr int FontPixels = 12;
inline constexpr int GridLeastPixels = 9;

enum class TAnchor {
    Left,   ///< keeps its place from the top left corner
    Right,  ///< keeps its distance from the right edge
    Top,    ///< fills the top edge
};

/// A control's place as designed.
struct TPlace {
    const char* Name;
    int Left, Top, Width, Height;
    TAnchor Anchor = TAnchor::Left;
};

/// Every placed control of the window.
[[nodiscard]] std::span<const TPlace> MainLayout() noexcept;
/// The row of the control named `name`, or null.
[[nodiscard]] const TPlace* FindPlace(std::string_view name) noexcept;
/// The column widths of a grid as designed; empty for a name that is no grid.
[[nodiscard]] std::span<const int> DesignColumns(std::string_view grid) noexcept;

/// How much the layout below the title shrinks in a client area `client` on a screen of size
/// `screen` (both in device-independent pixels). 1, the layout as designed, wherever the
/// screen holds the whole layout or the window is larger than its screen; else as much as
/// makes every control fit the client area.
[[nodiscard]] double LayoutScale(QSize client, QSize screen) noexcept;
/// `pixels` at `scale`, rounded.
[[nodiscard]] int Scaled(int pixels, double scale) noexcept;
/// Where `place` lies in a client area of size `client`, the layout below the title shrunk by
/// `scale`; the title keeps its height and the close button its size.
[[nodiscard]] QRect PlaceIn(const TPlace& place, QSize client, double scale = 1) noexcept;

/// Gives a task grid its columns as designed (by its name), its colours and the marks of the
/// keyboard.
void StyleGrid(TEditGrid& grid);
/// Gives the boat grid `seats` seat columns (three at least): a new one as wide as the first,
/// headed "Место N" once the header row is written.
void SetSeatColumns(TEditGrid& grid, int seats);
/// Shrinks what the controls show by `scale` (1: as designed): the headings' font, the grids'
/// columns and the command plaques, whose glyph as drawn each keeps in its property "glyph".
void ScaleLooks(std::initializer_list<QLabel*> headings, std::span<TEditGrid* const> grids,
                std::initializer_list<TSpeedButton*> commands, double scale);
