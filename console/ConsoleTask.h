#pragma once

// ferrywise-con's own reading of a task file into the task as written (TTaskSource), from which
// FillTables makes the solver's tables as it does for the desktop program, and its printing of a
// solution. Its reading rules differ from the desktop program's on purpose: names are taken as
// they stand, every token of a boat row is a seat, and a count is the leading number of its text.

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Words.h"
#include "solver/Lint.h"
#include "solver/Solver.h"
#include "solver/TaskModel.h"
#include "solver/TaskTables.h"

class TLineReader;

/// How the console writes text. Pipes and files get the exact bytes: its own texts in code page
/// 866, names as in the file. A terminal gets the same in code page 866, or UTF-8 when it shows
/// that, with the control characters of names made visible.
enum class TConsoleEncoding { Oem866, Oem866Terminal, Utf8 };

/// Thrown by ReadTask when the task's text does not fit in memory. It is no std::bad_alloc: a
/// catch of that is for the loads of the boat rows, which is the search's concern.
class TInputTooLarge : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override {
        return "task text too large for memory";
    }
};

/// The leading number of a count text: blanks skipped, an optional sign, then decimal digits or
/// hexadecimal ones after "$", "x", "X", "0x" or "0X". The sign counts only when the digits run
/// to the end; no digits give 0. Values beyond 2^62 saturate, so nothing overflows.
[[nodiscard]] int64_t ConvertCount(std::string_view text) noexcept;

/// The task as written, for the warnings of --lint and for naming a rule as its line stands.
struct TTaskText {
    TTaskSource
        Source;  ///< seats: a token beginning with "*" is a wildcard, "(лодочник)" the boatman
    std::vector<std::string> RuleLines;  ///< each rule's line as written, in task order
};

/// Reads the task as written, then fills `tables` from it with FillTables, so that --lint and
/// the search read every line alike. False when it has too many states to be solved; then reading
/// stops once the characters read settle the number the refusal names, so an endless input is
/// refused too. Tells through `textIsUtf8` whether every line read was UTF-8. Throws
/// std::system_error (IoError.h) when reading fails, TLineTooLong (TextFile.h) at a line beyond
/// MaxLineBytes, TInputTooLarge when a line or the tables of its text exhaust memory, and
/// std::bad_alloc when the boat rows' loads do.
/// When `text` is given it receives the task as written, with the line of every entry.
bool ReadTask(TLineReader& reader, TTaskTables& tables, bool* textIsUtf8 = nullptr,
              TTaskText* text = nullptr);

/// Writes the lines of the solution `solver` found for `task` through `write`, in pieces of at most
/// 64 KiB (a longer name goes as a piece of its own), so that neither a path of millions of
/// crossings nor a line of huge names sits in memory whole; each line ends in CR LF. `textIsUtf8`
/// tells whether the whole task text was UTF-8 (see ReadTask). The header is in `language`.
void PrintSolution(const TTaskModel& task, const TSolver& solver, TConsoleEncoding encoding,
                   bool textIsUtf8, const std::function<void(std::string_view)>& write,
                   TLanguage language = TLanguage::Russian);
/// The same lines for a solution given as move values, first crossing first.
void PrintMoves(const TTaskModel& task, std::span<const int32_t> moves, TConsoleEncoding encoding,
                bool textIsUtf8, const std::function<void(std::string_view)>& write,
                TLanguage language = TLanguage::Russian);
/// The same lines as one text.
[[nodiscard]] std::string PrintSolution(const TTaskModel& task, const TSolver& solver,
                                        TConsoleEncoding encoding, bool textIsUtf8 = true);

/// A name as the console writes it: unchanged for pipes and files; for a terminal in UTF-8
/// (decoded from code page 1251 unless `textIsUtf8`), and with every control character (C0,
/// DEL, C1) shown as "\x1b", so that a name cannot drive the terminal; on a UTF-8 terminal the
/// invisible format characters that reorder or hide text (U+202E, U+200B and the like) show as
/// "\u202e".
[[nodiscard]] std::string ShownName(std::string_view name, TConsoleEncoding encoding,
                                    bool textIsUtf8);

/// One of the console's own texts (given in UTF-8) in the output's encoding.
[[nodiscard]] std::string ConsoleText(std::string_view utf8, TConsoleEncoding encoding);

/// Where the program's image starts in memory, as the linker marks it (Platform*.cpp).
[[nodiscard]] uintptr_t ImageStart() noexcept;

/// Where in the program a failure was detected, as an offset into the image so that the same
/// failure prints the same line on every run.
template <typename TFunction>
[[nodiscard]] uint32_t CodeAddress(TFunction* function) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(function) - ImageStart());
}

/// "Runtime error   2 at 0040A1B3": the code right-aligned to the 17th character.
[[nodiscard]] std::string RuntimeErrorLine(int code, uint32_t address);
