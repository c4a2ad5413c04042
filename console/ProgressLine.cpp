/*
 * Draws one status line for a long pass, redraws it in place and takes it away again. Begin stores
 * the pass and restarts its time; Show builds the text, cuts it to the terminal's width, converts
 * it if needed and writes it over the previous one. Drawn links the steps: Show sets it and Erase
 * does nothing without it, so Erase may be called repeatedly. EraseLineOnInterrupt is told of each
 * change, so that Ctrl+C can clear the line too.
 */
#include "console/ProgressLine.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "console/Messages.h"
#include "console/Platform.h"
#include "solver/CodePage.h"

namespace {

using namespace std::chrono_literals;

// Digits in groups of three, as "18 012 002".
std::string Grouped(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits still to come are a multiple of three: 18012002 has
        // eight, so before index 2 and index 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

// Fractions of a second are dropped, and hours appear from 3600 seconds on: 75 s gives 1:15, 3725
// s gives 1:02:05.
std::string ClockText(std::chrono::steady_clock::duration elapsed) {
    const auto seconds =
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    char text[64];
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    }
    return text;
}

// Only the first occurrence is replaced; a text without the mark stays as it is.
void Replace(std::string& text, std::string_view mark, std::string_view value) {
    if (const size_t at = text.find(mark); at != text.npos) text.replace(at, mark.size(), value);
}

void WriteQuietly(int fd, std::string_view bytes) {
    // A progress line that cannot be written is no failure of the run.
    try {
        WriteText(fd, bytes);
    } catch (const std::system_error&) {
    }
}

std::string PassName(TPass pass, std::string_view rule) {
    switch (pass) {
        case TPass::Search:
            return Translate("поиск");
        case TPass::Count:
            return Translate("подсчёт решений");
        case TPass::Alternatives:
            return Translate("другие решения");
        case TPass::Check:
            return Translate("проверка");
        case TPass::Explanation:
            break;
    }
    if (rule.empty()) return Translate("объяснение: с лодкой на одно место больше");
    std::string name = Translate("объяснение: без ограничения \"%s\"");
    // Put in as plain text, not through printf, so a percent sign in the rule is copied as it
    // stands.
    Replace(name, "%s", rule);
    return name;
}

}  // namespace

// Started is set by calling Clock, so Clock must stay declared before it in the class: members are
// initialised in the order of declaration, not of this list.
TProgressLine::TProgressLine(int fd, bool localeIsUtf8, std::function<bool()> mayDraw, TClock clock,
                             std::chrono::steady_clock::duration delay)
    : Fd(fd),
      Utf8(localeIsUtf8),
      MayDraw(mayDraw ? std::move(mayDraw) : [fd] { return InForeground(fd); }),
      Clock(std::move(clock)),
      Delay(delay),
      Started(Clock()) {}

std::string TProgressLine::Text(TPass pass, std::string_view rule, const TSearchProgress& progress,
                                std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // No elapsed time gives 0 instead of a division by zero; 3000 states in 1.5 s give 2000.
    const auto rate =
        seconds > 0 ? static_cast<uint64_t>(static_cast<double>(progress.States) / seconds) : 0;
    std::string text =
        Translate("{pass}: {states} из {bound} состояний, переправ: {layer}, {rate}/с, {time}");
    Replace(text, "{states}", Grouped(progress.States));
    Replace(text, "{bound}", Grouped(progress.Bound));
    Replace(text, "{layer}", Grouped(progress.Layer));
    Replace(text, "{rate}", Grouped(rate));
    Replace(text, "{time}", ClockText(elapsed));
    Replace(text, "{pass}", PassName(pass, rule));  // last: a rule may hold any text
    return text;
}

void TProgressLine::Begin(TPass pass, std::string_view rule) {
    Erase();
    Pass = pass;
    Rule = rule;
    Started = Clock();
}

void TProgressLine::Show(const TSearchProgress& progress) {
    const auto elapsed = Clock() - Started;
    // The delay is tested first, so a short pass never asks about the foreground.
    if (elapsed < Delay || !MayDraw()) return;
    // Asked anew each time, so a resized window is followed; 80 columns leave 79 for text, and the
    // result is at least 1.
    const size_t columns = std::max<size_t>(TerminalColumns(Fd), 2) - 1;
    // A line longer than the terminal would wrap, and the carriage return would then redraw
    // only its last row.
    std::string line(Utf8Head(Text(Pass, Rule, progress, elapsed), columns));
    if (!Utf8) line = CodePageFromUtf8Lossy(line, TCodePage::Cp866);
    // The carriage return starts over at the left edge, and the closing sequence clears what a
    // longer earlier line left behind.
    WriteQuietly(Fd, "\r" + line + "\x1b[K");
    Drawn = true;
    EraseLineOnInterrupt(Fd, true);
}

void TProgressLine::Erase() {
    if (!Drawn) return;
    EraseLineOnInterrupt(Fd, false);
    WriteQuietly(Fd, "\r\x1b[K");
    Drawn = false;
}
