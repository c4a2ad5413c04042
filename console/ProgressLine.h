#pragma once

// ferrywise-con's progress line: while a long pass runs (the search, the counting, the passes
// behind the alternatives and the check, each search of an explanation), one line on a terminal's
// standard error that names the pass and redraws itself in place, erased as soon as the pass ends,
// so that what stays on the screen is the output alone. A program in the background of its
// terminal draws nothing.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "solver/SearchProgress.h"

/// The long passes of a run, as the line names them.
enum class TPass { Search, Count, Alternatives, Check, Explanation };

/// What a run tells while its long passes run. Passes do not nest: each Begin is followed by
/// its End before the next Begin.
class TPassProgress {
public:
    virtual ~TPassProgress() = default;
    /// A pass starts. For an explanation's search, `rule` is the rule left out as the output
    /// shows it in UTF-8, empty for the search with the wider boat.
    virtual void Begin(TPass pass, std::string_view rule = {}) = 0;
    /// The pass's figures so far.
    virtual void Show(const TSearchProgress& progress) = 0;
    /// The pass has ended.
    virtual void End() = 0;
};

class TProgressLine final : public TPassProgress {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    /// How long a pass runs before the line shows it.
    static constexpr std::chrono::seconds DefaultDelay{1};

    /// Draws on `fd`, a terminal, in the locale's language: UTF-8 when `localeIsUtf8`, else code
    /// page 866, and only while `mayDraw` says so (by default while the process is in the
    /// terminal's foreground). `clock` and `delay` are for tests.
    TProgressLine(int fd, bool localeIsUtf8, std::function<bool()> mayDraw = {},
                  TClock clock = std::chrono::steady_clock::now,
                  std::chrono::steady_clock::duration delay = DefaultDelay);
    ~TProgressLine() override { Erase(); }
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    void Begin(TPass pass, std::string_view rule = {}) override;
    /// Redraws the line with `progress`, once the pass has lasted the delay.
    void Show(const TSearchProgress& progress) override;
    /// Takes the line off the terminal, if it was drawn.
    void End() override { Erase(); }
    void Erase();

    /// The line for pass `pass` (and `rule`, as Begin takes it) with `progress` after `elapsed`,
    /// in UTF-8: the pass, states reached of the task's, crossings so far, states per second,
    /// elapsed time.
    [[nodiscard]] static std::string Text(TPass pass, std::string_view rule,
                                          const TSearchProgress& progress,
                                          std::chrono::steady_clock::duration elapsed);

private:
    int Fd;
    bool Utf8;
    std::function<bool()> MayDraw;
    TClock Clock;
    std::chrono::steady_clock::duration Delay;
    TPass Pass = TPass::Search;
    std::string Rule;
    std::chrono::steady_clock::time_point Started;
    bool Drawn = false;
};
