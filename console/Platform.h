#pragma once

// What ferrywise-con asks of the operating system besides files, one unit per platform
// (PlatformPosix.cpp, PlatformWindows.cpp): its arguments, the standard streams and the text
// they take, a terminal's width, Ctrl+C; and the messages' language (Messages.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

/// Readies the process once, first thing: a closed output pipe is a write error, not the end of
/// the process; Ctrl+C takes the progress line off the terminal before the process ends.
void StartConsole();

/// The arguments, the program's name first: as given on POSIX; on Windows in UTF-8, from the
/// wide command line, so that any file name comes through.
[[nodiscard]] std::vector<std::string> CommandLine(int argc, char** argv);

/// Whether `fd` is a terminal (on Windows a console window).
[[nodiscard]] bool IsTerminal(int fd);

/// Whether text for people written to `fd` goes in UTF-8, else in code page 866 with CR LF: on
/// POSIX where the locale's character set is UTF-8; on Windows where `fd` is a console window,
/// which WriteText writes in UTF-16 whatever the console's code page.
[[nodiscard]] bool TakesUtf8(int fd);

/// Writes every byte of `text` to `fd`, or throws the std::system_error of IoError.h.
void WriteText(int fd, std::string_view text);

/// Whether the process may draw on terminal `fd`: on POSIX unless `fd` is its controlling
/// terminal and another process group has the foreground (a background job); on Windows always.
[[nodiscard]] bool InForeground(int fd);

/// The columns of terminal `fd`; 80 when it does not tell.
[[nodiscard]] size_t TerminalColumns(int fd);

/// The keys that end the input typed at a terminal.
[[nodiscard]] std::string_view EndOfInputKeys() noexcept;

/// While `drawn`, an interrupt (Ctrl+C) first erases the line on terminal `fd`, then ends the
/// process as the interrupt would have.
void EraseLineOnInterrupt(int fd, bool drawn) noexcept;
