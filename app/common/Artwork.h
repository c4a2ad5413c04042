#pragma once

// Ferrywise's pictures, drawn in code so that every pixel is our own: the command plaques, the
// close and tick glyphs, the river pattern and the program icon.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QWidget;

// The colours the windows share.
inline const QColor WindowGreen(153, 176, 128);   ///< main and crossing windows, grid headers
inline const QColor TitleBrown(160, 144, 96);     ///< title strips
inline const QColor CellGreen(208, 224, 192);     ///< grid cells, the command plaques
inline const QColor ResultYellow(255, 255, 204);  ///< the result window

/// Times New Roman, bold, `pixels` high: the windows' headings.
[[nodiscard]] QFont TimesBold(int pixels);

/// 162 × 68: a plaque with notched corners and the command's word; around it the window's
/// colour, made transparent.
[[nodiscard]] QImage CommandGlyph(const QString& word, QColor plaque);

/// 48 × 16: a cross for the normal, disabled and pressed states side by side; `normal` is the
/// cross of the first image, the other two are red.
[[nodiscard]] QImage CloseGlyph(QColor normal);

/// 32 × 16: a light green tick and a grey one, for the normal and disabled states.
[[nodiscard]] QImage TickGlyph();

/// 160 × 128: a vertical strip of river between two green banks, mirror-symmetric, whose top
/// row equals its bottom row so copies stacked vertically join without a seam.
[[nodiscard]] QImage RiverPattern();

/// 32 × 32 in 16 colours: a brown boat seen from above on blue water, green banks below.
[[nodiscard]] QImage ProgramIcon();

/// Gives a secondary window its background colour, black texts and the program's 12-pixel
/// Verdana.
void DressAsForm(QWidget& form, QColor background);

enum class TPlayerGlyph { ToStart, Back, Play, Pause, Forward, ToEnd, Hint };

/// 32 × 16: a dark green player symbol and a grey one, for the normal and disabled states.
[[nodiscard]] QImage PlayerGlyph(TPlayerGlyph kind);
