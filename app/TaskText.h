#pragma once

// The bridge between the grids, which hold Unicode text, and task sheets and files, which hold
// code page 1251 bytes. Files typed by hand in UTF-8 are recognised and read as such.

#include <QString>
#include <optional>
#include <string>

#include "solver/TaskSheet.h"

/// A task file's rows and the encoding its cells were found in.
struct TLoadedTask {
    TTaskSheet Sheet;
    bool Utf8 = false;  ///< the cells are UTF-8, not code page 1251
};

/// Reads a whole task file. A file whose bytes are valid UTF-8 and hold a multi-byte sequence
/// is UTF-8; any other file is code page 1251. Throws std::system_error (solver/IoError.h).
[[nodiscard]] TLoadedTask LoadTaskFile(const std::string& path);

/// A cell of a loaded sheet as the grids show it.
[[nodiscard]] QString CellText(const std::string& bytes, bool utf8);

/// A grid's text in code page 1251; std::nullopt, with the first character that has no byte in
/// the page stored in *unencodable, when there is one.
[[nodiscard]] std::optional<std::string> SheetCell(const QString& text, char32_t* unencodable);

/// "«😀» (U+1F600)": a character as a message names it.
[[nodiscard]] QString DescribeCharacter(char32_t character);
