#pragma once

// ferrywise-con's own reading of a task file straight into the solver, and its printing of a
// solution. Its rules differ from the desktop program's on purpose: names are taken as they
// stand, every token of a boat row is a seat, and a count is the leading number of its text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "solver/Solver.h"

class TLineReader;

/// How the console writes text: the exact bytes (its own texts in code page 866, names as in the
/// file) for pipes and files, or UTF-8 for a terminal that shows it.
enum class TConsoleEncoding { Oem866, Utf8 };

/// The leading number of a count text: blanks skipped, an optional sign, then decimal digits or
/// hexadecimal ones after "$", "x", "X", "0x" or "0X". The sign counts only when the digits run
/// to the end; no digits give 0. Values beyond 2^62 saturate, so nothing overflows.
[[nodiscard]] int64_t ConvertCount(std::string_view text) noexcept;

/// Expands one boat line (a blank already appended) from the load 1 into move values.
void ExpandBoatLine(TSolver& solver, std::string_view text);

/// Reads the task into `solver`. False when it has too many states to be solved. Tells through
/// `textIsUtf8` whether every line read was UTF-8. Throws std::system_error (IoError.h) when
/// reading fails.
bool ReadTask(TLineReader& reader, TSolver& solver, bool* textIsUtf8 = nullptr);

/// Writes the lines of a solution found by `solver` through `write`, in pieces of about 64 KiB
/// so that a path of millions of crossings never sits in memory whole; each line ends in CR LF.
/// `textIsUtf8` tells whether the whole task text was UTF-8 (see ReadTask).
void PrintSolution(const TSolver& solver, TConsoleEncoding encoding, bool textIsUtf8,
                   const std::function<void(std::string_view)>& write);
/// The same lines as one text.
[[nodiscard]] std::string PrintSolution(const TSolver& solver, TConsoleEncoding encoding,
                                        bool textIsUtf8 = true);

/// One of the console's own texts (given in UTF-8) in the output's encoding.
[[nodiscard]] std::string ConsoleText(std::string_view utf8, TConsoleEncoding encoding);

/// "Runtime error   2 at 0040A1B3": the code right-aligned to the 17th character.
[[nodiscard]] std::string RuntimeErrorLine(int code, uint32_t address);
