// ferrywise-con: solves one task file and prints the shortest crossing sequence.

#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/ConsoleOptions.h"
#include "console/ConsolePrint.h"
#include "console/ConsoleRun.h"
#include "console/ConsoleTask.h"
#include "console/ConsoleWords.h"
#include "console/Messages.h"
#include "console/Platform.h"
#include "console/ProgressLine.h"
#include "solver/CodePage.h"
#include "solver/TextFile.h"

#ifndef FERRYWISE_VERSION
#define FERRYWISE_VERSION "unknown"
#endif

namespace {

TConsoleEncoding SolveEncoding() {
    if (!IsTerminal(StandardOutput)) return TConsoleEncoding::Oem866;
    return TakesUtf8(StandardOutput) ? TConsoleEncoding::Utf8 : TConsoleEncoding::Oem866Terminal;
}

// The help and the messages about the command line are read by people rather than by scripts
// that read the solution's bytes, so they follow the locale (TakesUtf8); without UTF-8 they are
// code page 866 with CR LF, like the rest of the console. A message may quote an argument as the
// user typed it, so what code page 866 cannot show becomes "?".
std::string LocaleText(std::string_view utf8, int fd) {
    if (TakesUtf8(fd)) return std::string(utf8);
    std::string lines;
    for (const char c : utf8) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return CodePageFromUtf8Lossy(lines, TCodePage::Cp866);
}

void Write(std::string_view text) { WriteText(StandardOutput, text); }

// The run-time error line goes to standard output; if even that fails there is nowhere left to
// tell, and the exit status still carries the code.
int Fail(const std::system_error& error, uint32_t address) {
    const int code = error.code().value();
    try {
        Write(RuntimeErrorLine(code, address));
    } catch (const std::system_error&) {
    }
    return code;
}

// The progress line goes only to a terminal, and each pass takes it off the screen as it ends,
// before any output that follows.
int Solve(const TConsoleOptions& options, TConsoleEncoding encoding) {
    std::optional<TProgressLine> line;
    if (!options.Quiet && IsTerminal(StandardError)) {
        line.emplace(StandardError, TakesUtf8(StandardError));
    }
    TReport report = BuildReport(options, line ? &*line : nullptr);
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

int UsageError(std::string_view error) {
    WriteText(StandardError, LocaleText("ferrywise-con: " + std::string(error) + "\n" +
                                            std::string(UsageLine()) + "\n",
                                        StandardError));
    return 2;
}

int Run(const std::vector<char*>& arguments) {
    const TConsoleOptions options =
        ParseOptions(static_cast<int>(arguments.size()) - 1, arguments.data());
    try {
        switch (options.Action) {
            case TConsoleAction::Help:
                Write(LocaleText(HelpText(), StandardOutput));
                return 0;
            case TConsoleAction::Version:
                Write("ferrywise-con " FERRYWISE_VERSION "\r\n");
                return 0;
            case TConsoleAction::UsageError:
                return UsageError(options.Error);
            case TConsoleAction::Solve: {
                const bool fromTerminal = !options.Path && IsTerminal(StandardInput);
                if (const std::string trap = TerminalTrap(options, fromTerminal); !trap.empty()) {
                    return UsageError(trap);
                }
                if (const std::string warning = IgnoredWarning(options); !warning.empty()) {
                    WriteText(StandardError,
                              LocaleText("ferrywise-con: " + warning + "\n", StandardError));
                }
                // The default run reads as it always does; with options a person is told why
                // nothing happens yet.
                if (fromTerminal && !options.DefaultOutput()) {
                    std::string message =
                        Translate("задача читается с терминала, конец ввода - %s");
                    message.replace(message.find("%s"), 2, EndOfInputKeys());
                    WriteText(StandardError,
                              LocaleText("ferrywise-con: " + message + "\n", StandardError));
                }
                return Solve(options, SolveEncoding());
            }
        }
    } catch (const std::system_error& error) {
        return Fail(error, CodeAddress(&Write));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    StartConsole();
    StartTranslations();
    std::vector<std::string> words = CommandLine(argc, argv);
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);  // as argv ends
    // Made while memory is plentiful: the last word when even a refusal could not be put
    // together, in the form the output takes.
    bool json = false;
    for (size_t i = 1; i < words.size() && words[i] != "--"; ++i)
        json = json || words[i] == "--json";
    const std::string lastResort =
        json ? JsonRefusal(TTooBig::NoMemoryForText)
             : ConsoleText(TooBigText(TTooBig::NoMemoryForText, 0), SolveEncoding()) + "\r\n";
    try {
        return Run(arguments);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    try {
        Write(lastResort);
    } catch (const std::system_error&) {
    }
    return 1;
}
