#include "console/ConsoleReport.h"

#include <unistd.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "console/CheckFile.h"
#include "console/ConsoleJson.h"
#include "solver/CodePage.h"
#include "solver/IoError.h"
#include "solver/SolveTask.h"
#include "solver/TextFile.h"

namespace {

using TWrite = std::function<void(std::string_view)>;

// Exit statuses besides the file error codes.
constexpr int TooBigStatus = 1;
constexpr int BadCheckFileStatus = 2;

// What went wrong before anything was written: the report of a failed run.
struct TFailure {
    enum class TKind { Io, TooBig, BadCheckFile } Kind = TKind::Io;
    int Code = 0;          ///< the exit status
    uint32_t Address = 0;  ///< for Io: where it was detected
    std::string File;      ///< for Io and BadCheckFile: the file concerned
    std::optional<TCheckFileFault> Fault;
    uint64_t States = 0;     ///< for TooBig
    std::string TooBigText;  ///< for TooBig, UTF-8
};

TFailure IoFailure(const std::system_error& error, uint32_t address, std::string file) {
    TFailure failure;
    failure.Code = error.code().value();
    failure.Address = address;
    failure.File = std::move(file);
    return failure;
}

class TReportRun {
public:
    TReportRun(const TConsoleOptions& options, TConsoleEncoding encoding, const TWrite& write)
        : Options(options), Encoding(encoding), Write(write) {}

    int Run() {
        if (std::optional<TFailure> failure = Prepare()) return Report(*failure);
        return Options.Json ? WriteJson() : WriteText();
    }

private:
    // Reads the task and the check file and searches; a failure on the way is the run's result.
    std::optional<TFailure> Prepare() {
        const std::string taskFile = Options.Path.value_or(std::string());
        try {
            bool solvable = false;
            if (Options.Path) {
                TFileHandle file = OpenForReading(*Options.Path);
                TLineReader reader(file.Get(), *Options.Path);
                solvable = ReadTask(reader, Solver, &TextIsUtf8);
            } else {
                TLineReader reader(STDIN_FILENO, {}, true);
                solvable = ReadTask(reader, Solver, &TextIsUtf8);
            }
            if (!solvable) return TooBig(false);
        } catch (const std::system_error& error) {
            return IoFailure(error, CodeAddress(&ReadTask), taskFile);
        } catch (const TInputTooLarge&) {
            return TooBig(true, "Текст задачи слишком велик для памяти.");
        } catch (const std::bad_alloc&) {
            return TooBig(true);
        }
        if (Options.CheckPath) {
            try {
                TFileHandle file = OpenForReading(*Options.CheckPath);
                TLineReader reader(file.Get(), *Options.CheckPath);
                std::vector<std::string> names;
                for (int32_t k = 1; k <= Solver.CharacterCount(); ++k) {
                    names.push_back(Solver.Characters[static_cast<size_t>(k)].Name);
                }
                Checked = ReadCheckFile(reader, names);
            } catch (const std::system_error& error) {
                return IoFailure(error, CodeAddress(&ReadCheckFile), *Options.CheckPath);
            } catch (const TCheckFileError& error) {
                TFailure failure;
                failure.Kind = TFailure::TKind::BadCheckFile;
                failure.Code = BadCheckFileStatus;
                failure.File = *Options.CheckPath;
                failure.Fault = error.Fault;
                return failure;
            }
        }
        try {
            Solved = Solver.Solve();
        } catch (const std::bad_alloc&) {
            return TooBig(true);
        } catch (const std::length_error&) {
            return TooBig(true);
        }
        return std::nullopt;
    }

    // The tables are given back first, so that the report itself finds memory.
    TFailure TooBig(bool outOfMemory, std::string_view text = {}) {
        TFailure failure;
        failure.Kind = TFailure::TKind::TooBig;
        failure.Code = TooBigStatus;
        failure.States = Solver.StateCount();
        failure.TooBigText =
            !text.empty() ? std::string(text)
                          : Utf8FromCodePage(TooBigOutcome(failure.States, outOfMemory).WarningText,
                                             TCodePage::Cp1251);
        Solver = TSolver();
        return failure;
    }

    int Report(const TFailure& failure) {
        if (Options.Json) {
            TJson document =
                Skeleton(failure.Kind == TFailure::TKind::TooBig ? "too_big" : "error");
            if (failure.Kind == TFailure::TKind::TooBig) {
                document["states"] = failure.States;
                document["message"] = failure.TooBigText;
            } else {
                TJson error{{"code", failure.Code}};
                if (failure.Kind == TFailure::TKind::Io) {
                    error["message"] = IoErrorMessage(failure.Code);
                } else {
                    error["line"] = failure.Fault->Line;
                    error["message"] = FaultText(*failure.Fault, Utf8Name(failure.Fault->Token));
                }
                error["file"] = Utf8Name(failure.File);
                document["error"] = std::move(error);
            }
            Write(JsonText(document));
            return failure.Code;
        }
        switch (failure.Kind) {
            case TFailure::TKind::Io: {
                // Written at once, whatever else fails, as the classic run does.
                const std::string line = RuntimeErrorLine(failure.Code, failure.Address);
                (void)!::write(STDOUT_FILENO, line.data(), line.size());
                break;
            }
            case TFailure::TKind::TooBig:
                Write(ConsoleText(failure.TooBigText, Encoding) + "\r\n");
                break;
            case TFailure::TKind::BadCheckFile: {
                const std::string& token = failure.Fault->Token;
                Write(FaultText(*failure.Fault, ShownName(token, Encoding, IsValidUtf8(token))) +
                      "\r\n");
                break;
            }
        }
        return failure.Code;
    }

    // The sentence about a bad line of the check file, in the output's encoding around
    // `shownToken`, which is already in it.
    std::string FaultText(const TCheckFileFault& fault, std::string_view shownToken) const {
        const TConsoleEncoding encoding = Options.Json ? TConsoleEncoding::Utf8 : Encoding;
        std::string text =
            ConsoleText("Файл проверки, строка " + std::to_string(fault.Line) + ": ", encoding);
        switch (fault.Kind) {
            case TCheckFileFault::TKind::NoBlankAfterArrow:
                text += ConsoleText("после стрелки ожидался пробел и имена, а стоит \"", encoding);
                break;
            case TCheckFileFault::TKind::UnknownName:
                text += ConsoleText("ожидалось имя персонажа задачи, а стоит \"", encoding);
                break;
        }
        return text + std::string(shownToken) + "\"";
    }

    static TJson Skeleton(std::string_view status) {
        return TJson{
            {"status", status}, {"states", nullptr}, {"crossings", nullptr}, {"solution", nullptr}};
    }

    int WriteJson() {
        TJson document = Skeleton(Solved ? "solved" : "unsolvable");
        document["states"] = Solver.StateCount();
        if (Solved) {
            const std::vector<std::string> names = JsonNames(Solver, TextIsUtf8);
            document["crossings"] = Solver.PathLength();
            document["solution"] = JsonSolution(Solver, names);
        }
        Write(JsonText(document));
        return 0;
    }

    int WriteText() {
        if (Solved) {
            PrintSolution(Solver, Encoding, TextIsUtf8, Write);
        } else {
            Write(ConsoleText("Решения нет", Encoding) + "\r\n");
        }
        return 0;
    }

    const TConsoleOptions& Options;
    TConsoleEncoding Encoding;
    const TWrite& Write;
    TSolver Solver;
    bool TextIsUtf8 = true;
    bool Solved = false;
    std::vector<TCheckedCrossing> Checked;
};

}  // namespace

int RunReport(const TConsoleOptions& options, TConsoleEncoding encoding,
              const std::function<void(std::string_view)>& write) {
    return TReportRun(options, encoding, write).Run();
}
