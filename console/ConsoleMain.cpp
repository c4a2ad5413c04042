// ferrywise-con: solves one task file and prints the shortest crossing sequence.

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "console/ConsoleTask.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"
#include "solver/TextFile.h"

#ifndef FERRYWISE_VERSION
#define FERRYWISE_VERSION "unknown"
#endif

extern "C" char __executable_start;  // start of the program image, set by the linker

namespace {

// Where in the program a failure was detected, as an offset into the image so that the same
// failure prints the same line on every run.
template <typename TFunction>
uint32_t CodeAddress(TFunction* function) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(function) -
                                 reinterpret_cast<uintptr_t>(&__executable_start));
}

TConsoleEncoding ChooseEncoding() {
    if (!isatty(STDOUT_FILENO)) return TConsoleEncoding::Oem866;
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? TConsoleEncoding::Utf8
                                                           : TConsoleEncoding::Oem866;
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

std::string Usage(TConsoleEncoding encoding) {
    return ConsoleText(
        "Использование: ferrywise-con [ФАЙЛ.tsk]\r\n"
        "Решает задачу на переправу из файла (или со стандартного ввода)\r\n"
        "и печатает кратчайшую последовательность переправ.\r\n"
        "  -h, --help     эта справка\r\n"
        "  --version      версия программы\r\n",
        encoding);
}

int Run(int argc, char** argv, TConsoleEncoding encoding) {
    const std::string_view argument = argc > 1 ? argv[1] : "";
    if (argc == 2 && (argument == "-h" || argument == "--help")) {
        Write(Usage(encoding));
        return 0;
    }
    if (argc == 2 && argument == "--version") {
        Write(std::string("ferrywise-con ") + FERRYWISE_VERSION + "\r\n");
        return 0;
    }

    TSolver solver;
    bool solvable = false;
    bool textIsUtf8 = true;
    try {
        if (argc > 1) {
            TFileHandle file = OpenForReading(std::string(argument));
            TLineReader reader(file.Get(), std::string(argument));
            solvable = ReadTask(reader, solver, &textIsUtf8);
        } else {
            TLineReader reader(STDIN_FILENO, {}, true);
            solvable = ReadTask(reader, solver, &textIsUtf8);
        }
    } catch (const std::system_error& error) {
        return Fail(error, CodeAddress(&ReadTask));
    } catch (const std::bad_alloc&) {
        // The boat rows expand into more move values than memory holds: refused like a task
        // whose tables do not fit.
        solvable = false;
    }

    bool solved = false;
    try {
        solved = solvable && solver.Solve();
    } catch (const std::bad_alloc&) {
        solvable = false;
    }

    try {
        if (!solvable) {
            const TSolveOutcome refusal =
                TooBigOutcome(solver.StateCount(), solver.StateCount() <= MaxStates);
            Write(ConsoleText(Utf8FromCodePage(refusal.WarningText, TCodePage::Cp1251), encoding) +
                  "\r\n");
            return 1;
        }
        if (solved) {
            PrintSolution(solver, encoding, textIsUtf8, Write);
        } else {
            Write(ConsoleText("Решения нет", encoding) + "\r\n");
        }
    } catch (const std::system_error& error) {
        return Fail(error, CodeAddress(&Write));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed output pipe is a write error, not a signal
    return Run(argc, argv, ChooseEncoding());
}
