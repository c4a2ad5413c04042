#include <langinfo.h>
#include <libintl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstring>

#include "console/ConsoleTask.h"
#include "console/Messages.h"
#include "console/Platform.h"
#include "solver/TextFile.h"

#ifndef FERRYWISE_LOCALE_FROM_BINDIR
#define FERRYWISE_LOCALE_FROM_BINDIR "../share/locale"
#endif

extern "C" char __executable_start;  // set by the linker

namespace {

constexpr const char* Domain = "ferrywise-con";
constexpr char EraseLine[] = "\r\x1b[K";

// The terminal whose line an interrupt erases, -1 for none; read by the signal handler.
std::atomic<int> LineOnTerminal{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void EraseAndEnd(int signal) {
    if (const int fd = LineOnTerminal.load(); fd >= 0) {
        (void)!::write(fd, EraseLine, sizeof EraseLine - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The folder of the running program, found through /proc so that an unpacked or relocated copy
// finds its own translations; empty when the link cannot be read.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.rfind('/'));
}

}  // namespace

uintptr_t ImageStart() noexcept { return reinterpret_cast<uintptr_t>(&__executable_start); }

void StartConsole() {
    std::setlocale(LC_CTYPE, "");
    std::signal(SIGPIPE, SIG_IGN);
    // A signal the process was started to ignore (a background job's SIGINT) stays ignored.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (std::signal(signal, EraseAndEnd) == SIG_IGN) std::signal(signal, SIG_IGN);
    }
}

std::vector<std::string> CommandLine(int argc, char** argv) { return {argv, argv + argc}; }

bool IsTerminal(int fd) { return isatty(fd) == 1; }

bool TakesUtf8(int) {
    static const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return utf8;
}

void WriteText(int fd, std::string_view text) { WriteAll(fd, text); }

// A terminal that is not the process's controlling one has no foreground to be out of.
bool InForeground(int fd) {
    const pid_t group = tcgetpgrp(fd);
    return group < 0 || group == getpgrp();
}

size_t TerminalColumns(int fd) {
    winsize size{};
    return ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

std::string_view EndOfInputKeys() noexcept { return "Ctrl+D"; }

void EraseLineOnInterrupt(int fd, bool drawn) noexcept { LineOnTerminal = drawn ? fd : -1; }

void StartTranslations() {
    std::setlocale(LC_MESSAGES, "");
    const std::string folder = ProgramFolder();
    if (!folder.empty()) {
        ::bindtextdomain(Domain, (folder + "/" FERRYWISE_LOCALE_FROM_BINDIR).c_str());
    }
    ::bind_textdomain_codeset(Domain, "UTF-8");
}

const char* Translate(const char* text) { return ::dgettext(Domain, text); }
