#pragma once

// ferrywise-con's progress line: while a search runs longer than a second, one line on a
// terminal's standard error that redraws itself in place and is erased when the run ends, so
// that what stays on the screen is the output alone.

#include <chrono>
#include <string>

#include "solver/SearchProgress.h"

class TProgressLine {
public:
    /// Draws on `fd`, which must be a terminal, in the locale's language: UTF-8 when
    /// `localeIsUtf8`, else code page 866. The run's time counts from here.
    TProgressLine(int fd, bool localeIsUtf8);
    ~TProgressLine() { Erase(); }
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    /// Redraws the line with `progress`, once the run has lasted a second.
    void Show(const TSearchProgress& progress);
    /// Takes the line off the terminal, if it was drawn.
    void Erase();

    /// The line for `progress` after `elapsed`, in UTF-8: states reached of the task's,
    /// crossings so far, states per second, elapsed time.
    [[nodiscard]] static std::string Text(const TSearchProgress& progress,
                                          std::chrono::steady_clock::duration elapsed);

private:
    int Fd;
    bool Utf8;
    std::chrono::steady_clock::time_point Started;
    bool Drawn = false;
};
