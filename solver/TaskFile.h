#pragma once

// The task file: code page 1251 text, CR LF line ends, three sections opened by the header
// lines "# список персонажей", "# кто может плыть в лодке" and "# список ограничений".
// The writer normalises (trims, drops rows without their key cells, writes "(любой)" as "*"
// and a count only when it is not 1); the reader accepts any bytes without complaint.

#include <string>
#include <string_view>

#include "solver/TaskSheet.h"

class TLineReader;

/// The three header lines, in code page 1251.
[[nodiscard]] const std::string& CharactersHeader();
[[nodiscard]] const std::string& BoatHeader();
[[nodiscard]] const std::string& RulesHeader();

/// Whether a line read ends the section being read: an empty line or one starting with "#".
[[nodiscard]] bool IsSectionEnd(std::string_view line) noexcept;

/// Takes the text before the first blank off the front of `line`, together with that blank.
/// A line without a blank gives an empty token and stays as it is.
std::string NextToken(std::string& line);

/// "*" becomes "(любой)", "лодочник" becomes "(лодочник)"; other seats stay as they are.
[[nodiscard]] std::string MapSeatToken(std::string token);

/// The file's bytes for `sheet`.
[[nodiscard]] std::string FormatTaskFile(const TTaskSheet& sheet);

/// Writes `sheet` to `path` through a temporary file in the same folder that replaces the
/// target only when complete, so a failure leaves an existing file as it was. A symbolic link
/// is followed to its file. An existing file is replaced only when the user may write it and
/// the new one can keep its owner, group and permission bits; otherwise code 5.
/// Throws std::system_error (IoError.h).
void WriteTaskFile(const std::string& path, const TTaskSheet& sheet);

/// Appends the rows read from `reader` to the tables of `sheet`.
void ReadTaskLines(TLineReader& reader, TTaskSheet& sheet);

/// Opens `path` and appends its rows to `sheet`; rows read before a failure stay.
/// Throws std::system_error (IoError.h).
void ReadTaskFile(const std::string& path, TTaskSheet& sheet);
