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
#include "console/ConsoleReport.h"
#include "console/ConsoleTask.h"
#include "console/ConsoleWords.h"
#include "console/Messages.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"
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
// that expect the classic bytes, so they follow the locale; without a UTF-8 locale they are code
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

enum class TRefusal { TooManyStates, NoMemoryForSearch, NoMemoryForText };

constexpr std::string_view TextTooLarge = "Текст задачи слишком велик для памяти.";

// Writes the refusal line for a task of `states` states and gives the exit status 1. The caller
// gives its tables back first, so the line itself finds memory.
int Refuse(TRefusal refusal, uint64_t states, TConsoleEncoding encoding) {
    const std::string text =
        refusal == TRefusal::NoMemoryForText
            ? std::string(TextTooLarge)
            : RefusalText(
                  {TOutcomeKind::TooBig, states, refusal == TRefusal::NoMemoryForSearch, {}});
    Write(ConsoleText(text, encoding) + "\r\n");
    return 1;
}

int SolveTask(const std::optional<std::string>& path, TConsoleEncoding encoding) {
    TTaskTables tables;
    std::optional<TTaskModel> task;
    TSolver solver;
    const auto refuse = [&](TRefusal refusal) {
        const uint64_t states = task ? task->StateCount() : tables.StateCount();
        tables = TTaskTables();
        task.reset();
        solver = TSolver();
        return Refuse(refusal, states, encoding);
    };
    bool solvable = false;
    bool textIsUtf8 = true;
    try {
        if (path) {
            TFileHandle file = OpenForReading(*path);
            TLineReader reader(file.Get(), *path);
            solvable = ReadTask(reader, tables, &textIsUtf8);
        } else {
            TLineReader reader(STDIN_FILENO, {}, true);
            solvable = ReadTask(reader, tables, &textIsUtf8);
        }
    } catch (const std::system_error& error) {
        return Fail(error, CodeAddress(&ReadTask));
    } catch (const TInputTooLarge&) {
        return refuse(TRefusal::NoMemoryForText);
    } catch (const std::bad_alloc&) {
        // The boat rows expand into more loads than memory holds.
        return refuse(TRefusal::NoMemoryForSearch);
    }
    if (!solvable) return refuse(TRefusal::TooManyStates);

    bool solved = false;
    try {
        task.emplace(std::move(tables));
        solved = solver.Solve(*task);
    } catch (const std::bad_alloc&) {
        return refuse(TRefusal::NoMemoryForSearch);
    } catch (const std::length_error&) {
        return refuse(TRefusal::NoMemoryForSearch);
    }

    try {
        if (solved) {
            PrintSolution(*task, solver, encoding, textIsUtf8, Write);
        } else {
            Write(ConsoleText("Решения нет", encoding) + "\r\n");
        }
    } catch (const std::bad_alloc&) {
        // Only names shown on a terminal are copied for printing: huge ones may not fit twice.
        return refuse(TRefusal::NoMemoryForText);
    }
    return 0;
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
                WriteAll(STDERR_FILENO, LocaleText("ferrywise-con: " + options.Error + "\n" +
                                                       std::string(UsageLine()) + "\n",
                                                   localeIsUtf8));
                return 2;
            case TConsoleAction::Solve:
                if (!options.Classic()) {
                    return RunReport(options, SolveEncoding(localeIsUtf8), Write);
                }
                return SolveTask(options.Path, SolveEncoding(localeIsUtf8));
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
    // together.
    const std::string lastResort = ConsoleText(TextTooLarge, SolveEncoding(localeIsUtf8)) + "\r\n";
    try {
        return Run(argc, argv, localeIsUtf8);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    (void)!::write(STDOUT_FILENO, lastResort.data(), lastResort.size());
    return 1;
}
