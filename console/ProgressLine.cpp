#include "console/ProgressLine.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "console/Messages.h"
#include "console/Platform.h"
#include "solver/CodePage.h"

namespace {

using namespace std::chrono_literals;

constexpr auto DelayBeforeLine = 1s;

// Digits in groups of three, as "18 012 002".
std::string Grouped(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

std::string Clock(std::chrono::steady_clock::duration elapsed) {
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

}  // namespace

TProgressLine::TProgressLine(int fd, bool localeIsUtf8)
    : Fd(fd), Utf8(localeIsUtf8), Started(std::chrono::steady_clock::now()) {}

std::string TProgressLine::Text(const TSearchProgress& progress,
                                std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const auto rate =
        seconds > 0 ? static_cast<uint64_t>(static_cast<double>(progress.States) / seconds) : 0;
    std::string text =
        Translate("{states} из {bound} состояний, переправ: {layer}, {rate}/с, {time}");
    Replace(text, "{states}", Grouped(progress.States));
    Replace(text, "{bound}", Grouped(progress.Bound));
    Replace(text, "{layer}", Grouped(progress.Layer));
    Replace(text, "{rate}", Grouped(rate));
    Replace(text, "{time}", Clock(elapsed));
    return text;
}

void TProgressLine::Show(const TSearchProgress& progress) {
    const auto elapsed = std::chrono::steady_clock::now() - Started;
    if (elapsed < DelayBeforeLine) return;
    const size_t columns = std::max<size_t>(TerminalColumns(Fd), 2) - 1;
    // A line longer than the terminal would wrap, and the carriage return would then redraw
    // only its last row.
    std::string line(Utf8Head(Text(progress, elapsed), columns));
    if (!Utf8) line = CodePageFromUtf8Lossy(line, TCodePage::Cp866);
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
