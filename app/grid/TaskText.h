#pragma once

// The bridge between the grids, which hold Unicode text, and task sheets and files, which hold
// code page 1251 bytes. Files typed by hand in UTF-8 are recognised and read as such.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/Language.h"
#include "solver/StopFlag.h"
#include "solver/TaskSheet.h"

/// A UTF-8 task file holds a character that code page 1251 has no byte for. what() is the
/// user's message, in UTF-8.
class TUnencodableFile : public std::runtime_error {
public:
    explicit TUnencodableFile(char32_t character);
    char32_t Character;
};

/// Reads a whole task file into a code page 1251 sheet. A file whose bytes are valid UTF-8 and
/// hold a multi-byte sequence was typed in UTF-8 and is converted before it is read, so its
/// seat words and markers mean what they mean in any task file; any other file is code page
/// 1251 already. Throws std::system_error (solver/IoError.h), TUnencodableFile, or a
/// std::runtime_error that names a line longer than MaxLineBytes (solver/TextFile.h).
[[nodiscard]] TTaskSheet LoadTaskFile(const std::string& path);

/// The seat columns the boat table shows unless a row needs more.
inline constexpr int DefaultBoatSeats = 3;

/// The three tables of a sheet as the grids show them, each row after row.
struct TGridTexts {
    QStringList Characters;
    QStringList Boat;  ///< BoatSeats cells a row
    QStringList Rules;
    int BoatSeats = DefaultBoatSeats;
};
/// Converts every cell; std::nullopt once `stop` is requested.
[[nodiscard]] std::optional<TGridTexts> GridTextsOf(const TTaskSheet& sheet,
                                                    const TStopToken& stop = {});

/// The grids' tables as a sheet, or where the code page stopped it.
struct TSheetOfTexts {
    std::optional<TTaskSheet> Sheet;  ///< none when a cell failed or the conversion was stopped
    int Table = -1;                   ///< 0 characters, 1 boat, 2 rules: the failed cell's table
    char32_t Unencodable = 0;         ///< its first character that code page 1251 has no byte for
};
/// Converts every cell of the tables the grids show (boat seat tokens as `seats` shows them)
/// into a code page 1251 sheet; gives up at the first cell that the code page cannot hold, or
/// once `stop` is requested.
[[nodiscard]] TSheetOfTexts SheetOf(const TGridTexts& texts, const TShownSeats& seats,
                                    const TStopToken& stop = {});

/// A code page 1251 cell as the grids show it.
[[nodiscard]] QString CellText(const std::string& bytes);
/// UTF-8 texts of the core, as a list the widgets take.
[[nodiscard]] QStringList TextsOf(const std::vector<std::string>& utf8);

/// A grid's text in code page 1251; std::nullopt, with the first character that has no byte in
/// the page stored in *unencodable, when there is one.
[[nodiscard]] std::optional<std::string> SheetCell(const QString& text, char32_t* unencodable);

/// A number with its digits grouped in thousands as the program's language writes them.
[[nodiscard]] QString GroupedNumber(uint64_t number);

/// "«😀» (U+1F600)": a character as a message names it.
[[nodiscard]] QString DescribeCharacter(char32_t character);
