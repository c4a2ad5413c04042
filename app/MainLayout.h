#pragma once

// Where the main window's controls go: one table of names, places as designed and anchors, and
// the place of each in a client area of any size.

#include <QRect>
#include <QSize>
#include <span>
#include <string_view>

/// The client area the window is designed for.
inline constexpr int DesignWidth = 1004;
inline constexpr int DesignHeight = 705;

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
/// Where `place` lies in a client area of size `client`.
[[nodiscard]] QRect PlaceIn(const TPlace& place, QSize client) noexcept;
