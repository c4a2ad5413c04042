// ferrywise-con: solves one task file and prints the shortest crossing sequence.

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "console/ConsoleOptions.h"
#include "console/ConsolePrint.h"
#include "console/ConsoleRun.h"
#include "console/ConsoleTask.h"
#include "console/ConsoleWords.h"
#include "console/Messages.h"
#include "console/ProgressLine.h"
#include "solver/CodePage.h"
#include "solver/TextFile.h"

#ifndef FERRYWISE_VERSION
#define FERRYWISE_VERSION "unknown"
#endif

namespace {

bool LocaleIsUtf8() {
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

TConsoleEncoding SolveEncoding(bool localeIsUtf8) {
    if (!isatty(STDOUT_FILENO)) return TConsoleEncoding::Oem866;
    return localeIsUtf8 ? TConsoleEncoding::Utf8 : TConsoleEncoding::Oem866Terminal;
}

// The help and the messages about the command line are read by people rather than by scripts
// that read the solution's bytes, so they follow the locale; without a UTF-8 locale they are code
// page 866 with CR LF, like the rest of the console. A message may quote an argument as the
// user typed it, so what code page 866 cannot show becomes "?".
std::string LocaleText(std::string_view utf8, bool localeIsUtf8) {
    if (localeIsUtf8) return std::string(utf8);
    std::string lines;
    for (const char c : utf8) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return CodePageFromUtf8Lossy(lines, TCodePage::Cp866);
}

void Write(std::string_view text) { WriteAll(STDOUT_FILENO, text); }

// The run-time error line goes to standard output; if even that fails there is nowhere left to
// tell, and the exit status still carries the code.
int Fail(const std::system_error& error, uint32_t address) {
    const int code = error.code().value();
    const std::string line = RuntimeErrorLine(code, address);
    (void)!::write(STDOUT_FILENO, line.data(), line.size());
    return code;
}

// The progress line goes only to a terminal, and is off the screen before the output starts.
int Solve(const TConsoleOptions& options, TConsoleEncoding encoding, bool localeIsUtf8) {
    std::optional<TProgressLine> line;
    if (!options.Quiet && isatty(STDERR_FILENO) == 1) line.emplace(STDERR_FILENO, localeIsUtf8);
    TReport report = BuildReport(
        options,
        line ? TProgressCallback([&line](const TSearchProgress& progress) { line->Show(progress); })
             : TProgressCallback());
    line.reset();
    try {
        return PrintReport(report, options, encoding, Write);
    } catch (const std::bad_alloc&) {
        // Only names shown on a terminal are copied for printing: huge ones may not fit twice.
        // The report is given back first, so that the refusal itself finds memory.
        report = TReport();
        Write(options.Json
                  ? JsonRefusal(TTooBig::NoMemoryForText)
                  : ConsoleText(TooBigText(TTooBig::NoMemoryForText, 0), encoding) + "\r\n");
        return TooBigStatus;
    }
}

int UsageError(std::string_view error, bool localeIsUtf8) {
    WriteAll(STDERR_FILENO, LocaleText("ferrywise-con: " + std::string(error) + "\n" +
                                           std::string(UsageLine()) + "\n",
                                       localeIsUtf8));
    return 2;
}

int Run(int argc, char** argv, bool localeIsUtf8) {
    const TConsoleOptions options = ParseOptions(argc, argv);
    try {
        switch (options.Action) {
            case TConsoleAction::Help:
                Write(LocaleText(HelpText(), localeIsUtf8));
                return 0;
            case TConsoleAction::Version:
                Write("ferrywise-con " FERRYWISE_VERSION "\r\n");
                return 0;
            case TConsoleAction::UsageError:
                return UsageError(options.Error, localeIsUtf8);
            case TConsoleAction::Solve: {
                const bool fromTerminal = !options.Path && isatty(STDIN_FILENO) == 1;
                if (const std::string trap = TerminalTrap(options, fromTerminal); !trap.empty()) {
                    return UsageError(trap, localeIsUtf8);
                }
                // The default run reads as it always does; with options a person is told why
                // nothing happens yet.
                if (fromTerminal && !options.DefaultOutput()) {
                    WriteAll(STDERR_FILENO,
                             LocaleText(std::string("ferrywise-con: ") +
                                            Translate("задача читается с терминала, конец ввода "
                                                      "- Ctrl+D") +
                                            "\n",
                                        localeIsUtf8));
                }
                return Solve(options, SolveEncoding(localeIsUtf8), localeIsUtf8);
            }
        }
    } catch (const std::system_error& error) {
        return Fail(error, CodeAddress(&Write));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed output pipe is a write error, not a signal
    const bool localeIsUtf8 = LocaleIsUtf8();
    StartTranslations();
    // Made while memory is plentiful: the last word when even a refusal could not be put
    // together, in the form the output takes.
    bool json = false;
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        json = json || std::string_view(argv[i]) == "--json";
    }
    const std::string lastResort =
        json ? JsonRefusal(TTooBig::NoMemoryForText)
             : ConsoleText(TooBigText(TTooBig::NoMemoryForText, 0), SolveEncoding(localeIsUtf8)) +
                   "\r\n";
    try {
        return Run(argc, argv, localeIsUtf8);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    (void)!::write(STDOUT_FILENO, lastResort.data(), lastResort.size());
    return 1;
}
