/*
 * Places and styles the main window's controls from one table designed for a client area 1004
 * pixels wide. LayoutScale turns the client and screen sizes into one factor; PlaceIn applies it
 * to a control's rectangle and ScaleLooks to fonts, columns and glyphs, so both need the same
 * value. Grids are told apart by object name, which must be set before StyleGrid or ScaleLooks
 * sees them. StyleGrid writes the design's column widths, so it belongs before ScaleLooks.
 */
#include "app/main/MainLayout.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/common/Artwork.h"
#include "app/common/SpeedButton.h"
#include "app/grid/EditGrid.h"
#include "app/grid/TaskText.h"

namespace {

// Left is a design coordinate even for right-anchored rows: grdRules at 623 keeps its left side
// 1004 - 623 = 381 from the right edge. The lowest row ends at 680 + 72 = 752, which is
// FullHeight; a control placed lower needs that constant raised.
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

// Each set adds up to a little less than its grid's 355 pixels: 349, 348 and 347.
constexpr std::array<int, 2> CharacterColumns{235, 114};
constexpr std::array<int, 3> BoatColumns{116, 116, 116};
constexpr std::array<int, 4> RuleColumns{106, 29, 106, 106};

// Equals lblTitle's height in the table; LayoutScale and PlaceIn both leave this strip unscaled.
constexpr int TitleHeight = 64;

}  // namespace

std::span<const TPlace> MainLayout() noexcept { return Layout; }

const TPlace* FindPlace(std::string_view name) noexcept {
    const auto row = std::find_if(Layout.begin(), Layout.end(),
                                  [name](const TPlace& place) { return place.Name == name; });
    // The pointer aims into the static table, so it stays valid.
    return row == Layout.end() ? nullptr : &*row;
}

std::span<const int> DesignColumns(std::string_view grid) noexcept {
    if (grid == "grdCharacters") return CharacterColumns;
    if (grid == "grdDrivers") return BoatColumns;
    if (grid == "grdRules") return RuleColumns;
    return {};
}

double LayoutScale(QSize client, QSize screen) noexcept {
    const bool screenHoldsAll = screen.width() >= DesignWidth && screen.height() >= FullHeight;
    const bool largerThanScreen =
        client.width() > screen.width() || client.height() > screen.height();
    if (screenHoldsAll || largerThanScreen || client.isEmpty()) return 1;
    // The title does not shrink, so its 64 pixels come off both heights. A client of 800 x 600 on
    // a screen of that size gives 800 / 1004 = 0.797 across and 536 / 688 = 0.779 down; the
    // smaller one counts.
    const double across = static_cast<double>(client.width()) / DesignWidth;
    const double down =
        static_cast<double>(client.height() - TitleHeight) / (FullHeight - TitleHeight);
    return std::clamp(std::min(across, down), 0.25, 1.0);
}

int Scaled(int pixels, double scale) noexcept {
    return static_cast<int>(std::lround(pixels * scale));
}

QRect PlaceIn(const TPlace& place, QSize client, double scale) noexcept {
    if (place.Anchor == TAnchor::Top) return {place.Left, place.Top, client.width(), place.Height};
    // The close button sits in the title's corner, which keeps its size.
    const bool inTitle = place.Top + place.Height <= TitleHeight;
    const double s = inTitle ? 1 : scale;
    // Only the distance below the title is scaled. At 0.779 btnSave's top goes from 680 to 64 +
    // 480 = 544 and its height from 72 to 56, so it ends at 600, the foot of an 800 x 600 client.
    const int top = inTitle ? place.Top : TitleHeight + Scaled(place.Top - TitleHeight, s);
    const int width = Scaled(place.Width, s);
    const int height = Scaled(place.Height, s);
    const int left = place.Anchor == TAnchor::Right
                         ? client.width() - Scaled(DesignWidth - place.Left, s)
                         : Scaled(place.Left, s);
    return {left, top, width, height};
}

void StyleGrid(TEditGrid& grid) {
    const std::span<const int> widths = DesignColumns(grid.objectName().toStdString());
    grid.SetColCount(static_cast<int>(widths.size()));
    for (int col = 0; col < static_cast<int>(widths.size()); ++col) {
        grid.setColumnWidth(col, widths[static_cast<size_t>(col)]);
    }
    QPalette colors = grid.palette();
    colors.setColor(QPalette::Base, CellGreen);
    colors.setColor(QPalette::Text, Qt::black);
    grid.setPalette(colors);
    // The frame of the title and the Solve button's plaque mark where the keyboard is.
    grid.SetKeyboardMarks(TitleBrown, QColor(96, 112, 80), QColor(199, 214, 121));
    grid.horizontalHeader()->setStyleSheet(
        "QHeaderView { background: rgb(208, 224, 192); }"
        "QHeaderView::section { background: rgb(153, 176, 128); color: black; border: none;"
        " border-right: 1px solid rgb(96, 112, 80); border-bottom: 1px solid rgb(96, 112, 80);"
        " padding-left: 2px; }");
}

void SetSeatColumns(TEditGrid& grid, int seats) {
    seats = std::max(seats, DefaultBoatSeats);
    const int before = grid.ColCount();
    if (seats == before) return;
    grid.SetColCount(seats);
    // A filled first header cell tells that the header row has been written; until then new
    // columns stay unheaded.
    const bool headed = !grid.Cells(0, 0).isEmpty();
    for (int col = before; col < seats; ++col) {
        // Takes the present width, which ScaleLooks may have shrunk, not the design's 116.
        grid.setColumnWidth(col, grid.columnWidth(0));
        if (headed)
            grid.SetCells(col, 0, QCoreApplication::translate("TfrmMain", "Место %1").arg(col + 1));
    }
}

void ScaleLooks(std::initializer_list<QLabel*> headings, std::span<TEditGrid* const> grids,
                std::initializer_list<TSpeedButton*> commands, double scale) {
    // What the controls show shrinks with them: the headings, the columns, the plaques.
    for (QLabel* label : headings) {
        label->setFont(TimesBold(Scaled(HeadingPixels, scale)));
    }
    for (TEditGrid* grid : grids) {
        // The cells' text shrinks with its columns, so that a name that fits the design's column
        // fits the shrunk one.
        QFont font = grid->font();
        // Fonts come before any measuring: the widths of the header's least section and of ">="
        // below can depend on them.
        font.setPixelSize(std::max(Scaled(FontPixels, scale), GridLeastPixels));
        grid->setFont(font);
        grid->horizontalHeader()->setFont(font);
        const std::span<const int> design = DesignColumns(grid->objectName().toStdString());
        // No column below the header's least width; what that adds is taken from the widest,
        // so that the columns never outgrow their grid.
        const int least = grid->horizontalHeader()->minimumSectionSize();
        // The relation column shows ">=" whole beside its pick list's arrow at any scale.
        const int relation = grid->fontMetrics().horizontalAdvance(QStringLiteral(">=")) + 11;
        std::vector<int> widths;
        for (size_t col = 0; col < design.size(); ++col) {
            const bool isRelation = grid->objectName() == QLatin1String("grdRules") && col == 1;
            // Cut down, not rounded, so that only a column raised to its least width can push the
            // sum above `room`.
            widths.push_back(
                std::max(static_cast<int>(design[col] * scale), isRelation ? relation : least));
        }
        const int room = Scaled(std::accumulate(design.begin(), design.end(), 0), scale);
        // The column that is widest at the moment gives up one pixel per turn. At 0.779 the rules
        // get 82, 22, 82, 82; if the relation needs 30, the sum is 276 against a room of 270, and
        // six turns leave 80, 30, 80, 80.
        for (int excess = std::accumulate(widths.begin(), widths.end(), 0) - room; excess > 0;
             --excess) {
            --*std::max_element(widths.begin(), widths.end());
        }
        for (size_t col = 0; col < widths.size(); ++col) {
            grid->setColumnWidth(static_cast<int>(col), widths[col]);
        }
        // Seats past the third, which the grid scrolls to, are as wide as the first.
        for (int col = static_cast<int>(widths.size()); col < grid->ColCount(); ++col) {
            grid->setColumnWidth(col, widths.front());
        }
    }
    for (TSpeedButton* button : commands) {
        // Scaled from the stored original on every call, so repeated changes of scale do not blur
        // the picture further.
        const QImage glyph = button->property("glyph").value<QImage>();
        button->SetGlyph(
            scale == 1 ? glyph
                       : glyph.scaled(Scaled(glyph.width(), scale), Scaled(glyph.height(), scale),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            1);
    }
}
