/*
 * Turns one task and its options into output in two phases. Prepare reads the task and the check
 * file, runs the analyses asked for and leaves their results in members; then one writer, for DOT,
 * JSON or text, puts those members into words. Trouble in Prepare comes back as a TFailure, and
 * Report writes it in place of the normal output. Order matters inside Prepare: the model takes
 * over the tables, the distances are built from the model, and the count, the verdict and the list
 * of solutions come from the distances. The writers look at which optionals are filled to see what
 * was asked for and found.
 */
#include "console/ConsoleReport.h"

#include <unistd.h>

#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "console/CheckFile.h"
#include "console/ConsoleDot.h"
#include "console/ConsoleJson.h"
#include "console/ConsoleWords.h"
#include "solver/Alternatives.h"
#include "solver/CodePage.h"
#include "solver/Counting.h"
#include "solver/IoError.h"
#include "solver/SolveTask.h"
#include "solver/TaskModel.h"
#include "solver/TextFile.h"

namespace {

using TWrite = std::function<void(std::string_view)>;

// Exit statuses besides the file error codes.
constexpr int TooBigStatus = 1;
constexpr int BadCheckFileStatus = 2;

// What went wrong before anything was written: the report of a failed run.
struct TFailure {
    // Decides which of the fields below are filled; Code is set for each kind, since Report
    // returns it as the exit status.
    enum class TKind { Io, TooBig, BadCheckFile } Kind = TKind::Io;
    int Code = 0;          ///< the exit status
    uint32_t Address = 0;  ///< for Io: where it was detected
    std::string File;      ///< for Io and BadCheckFile: the file concerned
    // Set for BadCheckFile. Report and FaultText read it without a test, so a failure of that kind
    // must carry it.
    std::optional<TCheckFileFault> Fault;
    uint64_t States = 0;     ///< for TooBig
    std::string TooBigText;  ///< for TooBig, UTF-8
};

// Kind stays at its default, Io. The exit status is the system's own error number, so an error
// carrying ENOENT ends the run with 2 on Linux.
TFailure IoFailure(const std::system_error& error, uint32_t address, std::string file) {
    TFailure failure;
    failure.Code = error.code().value();
    failure.Address = address;
    failure.File = std::move(file);
    return failure;
}

// One run of one task, meant for a single call of Run: Prepare moves the tables away and fills the
// members the writers read. It keeps references to the options and to `write`, which must outlive
// it.
class TReportRun {
public:
    TReportRun(const TConsoleOptions& options, TConsoleEncoding encoding, const TWrite& write)
        : Options(options), Encoding(encoding), Write(write) {}

    // Nothing is written until Prepare is through, so a failure there replaces the output instead
    // of cutting it short. Dot is tested first: with Json set as well, the graph would win.
    int Run() {
        if (std::optional<TFailure> failure = Prepare()) return Report(*failure);
        if (Options.Dot) return WriteDot();
        return Options.Json ? WriteJson() : WriteText();
    }

private:
    // Reads the task and the check file and searches; a failure on the way is the run's result.
    std::optional<TFailure> Prepare() {
        // Empty when the task comes from standard input; an I/O error then names no file.
        const std::string taskFile = Options.Path.value_or(std::string());
        try {
            bool solvable = false;
            if (Options.Path) {
                TFileHandle file = OpenForReading(*Options.Path);
                TLineReader reader(file.Get(), *Options.Path);
                solvable = ReadTask(reader, Tables, &TextIsUtf8, &Text);
            } else {
                TLineReader reader(STDIN_FILENO, {}, true);
                solvable = ReadTask(reader, Tables, &TextIsUtf8, &Text);
            }
            // Comes before the test of `solvable`, so that a task refused as too big still gets
            // its warnings: Report writes them beside the refusal.
            if (Options.Lint) Warnings = LintTask(Text.Source);
            // A task that reads well but is too big to search is no shortage of memory, hence
            // false. There is no model yet, so TooBig takes the number of states from Tables.
            if (!solvable) return TooBig(false);
            // From here on Tables is moved from and must not be asked for anything; TooBig turns
            // to Model for the number of states.
            Model.emplace(std::move(Tables));
        } catch (const std::system_error& error) {
            return IoFailure(error, CodeAddress(&ReadTask), taskFile);
        } catch (const TInputTooLarge&) {
            // Here it is the text that did not fit, so the failure brings its own sentence instead
            // of the one built around the number of states.
            return TooBig(true, "Текст задачи слишком велик для памяти.");
        } catch (const std::bad_alloc&) {
            return TooBig(true);
        }
        // Read in full before the search, so that a bad line or an unreadable file ends the run
        // without the cost of searching.
        if (Options.CheckPath) {
            try {
                TFileHandle file = OpenForReading(*Options.CheckPath);
                TLineReader reader(file.Get(), *Options.CheckPath);
                std::vector<std::string> names;
                // Characters are numbered from 1 and the vector from 0: names[k - 1] belongs to
                // character k. The passengers in Checked follow the same numbering.
                for (int32_t k = 1; k <= Model->CharacterCount(); ++k) {
                    names.push_back(Model->Character(k).Name);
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
        // Memory can run out in two ways here: an allocation fails, or a container is asked for
        // more than its maximum size and throws length_error. Both end as the same refusal.
        try {
            if (Options.Dot) {
                // Drawn only when small: refused before the search, however large the task.
                DotStates = BuildStateGraph(*Model, MaxDotStates);
                // Not a success but a refusal told later: with DotStates empty, WriteDot writes
                // the message and gives TooBigStatus.
                if (!DotStates) return std::nullopt;
            }
            Solved = Solver.Solve(*Model);
            // One set of distances serves the count, the list and the check. It is built even when
            // there is no solution, because CheckSequence needs it to judge the crossings.
            if (Options.Count || Options.Alternatives || Options.CheckPath) {
                Distances.emplace(*Model);
                if (Distances->Status() != TAnalysisStatus::Done) return TooBig(true);
            }
            if (Options.Count) {
                Count = CountShortestSolutions(*Distances);
                if (Count->Status != TAnalysisStatus::Done) return TooBig(true);
            }
            if (Options.CheckPath) Verdict = CheckSequence(*Distances, WrittenCrossings());
            // Skipped when the task is solved, so an empty Explanation under --explain means that
            // a solution exists; JsonExplanation relies on this.
            if (Options.Explain && !Solved) {
                Explanation = ExplainNoSolution(*Model);
                if (Explanation->Status != TAnalysisStatus::Done) return TooBig(true);
            }
        } catch (const std::bad_alloc&) {
            return TooBig(true);
        } catch (const std::length_error&) {
            return TooBig(true);
        }
        return std::nullopt;
    }

    // Turns each crossing's list of character numbers into a load, a number of passengers for each
    // character. With three characters, the list 1, 3, 3 becomes the load 1, 0, 2: a repeated
    // number adds up. Each number must lie between 1 and CharacterCount, since it is used as an
    // index after subtracting 1.
    std::vector<TWrittenCrossing> WrittenCrossings() const {
        std::vector<TWrittenCrossing> crossings;
        crossings.reserve(Checked.size());
        for (const TCheckedCrossing& checked : Checked) {
            TWrittenCrossing crossing;
            crossing.Outward = checked.Outwards;
            crossing.Passengers.assign(static_cast<size_t>(Model->CharacterCount()), 0);
            for (const int32_t k : checked.Passengers)
                ++crossing.Passengers[static_cast<size_t>(k - 1)];
            crossings.push_back(std::move(crossing));
        }
        return crossings;
    }

    // The tables are given back first, so that the report itself finds memory.
    TFailure TooBig(bool outOfMemory, std::string_view text = {}) {
        TFailure failure;
        failure.Kind = TFailure::TKind::TooBig;
        failure.Code = TooBigStatus;
        // Must be read before the resets below. The model has the figure once it exists, as Tables
        // has been moved into it by then.
        failure.States = Model ? Model->StateCount() : Tables.StateCount();
        // TooBigText is UTF-8 whichever way it is made: the stock sentence comes in code page 1251
        // and is converted, while a caller's own text is taken as it is.
        failure.TooBigText =
            !text.empty() ? std::string(text)
                          : Utf8FromCodePage(TooBigOutcome(failure.States, outOfMemory).WarningText,
                                             TCodePage::Cp1251);
        // The distances go before the model they were built from. Afterwards Model is empty, so
        // Report may use the texts and the warnings but nothing that dereferences the model.
        Distances.reset();
        Model.reset();
        Tables = TTaskTables();
        Solver = TSolver();
        return failure;
    }

    // Tells the failure in the form the options chose, JSON or text, and gives the exit status
    // stored in it.
    int Report(const TFailure& failure) {
        if (Options.Json) {
            // Io and BadCheckFile share the status "error" and are told apart by the "line" key,
            // which the second one adds. A refusal for size has no "error" object but a message
            // and the number of states.
            TJson document =
                Skeleton(failure.Kind == TFailure::TKind::TooBig ? "too_big" : "error");
            if (failure.Kind == TFailure::TKind::TooBig) {
                document["states"] = failure.States;
                document["message"] = failure.TooBigText;
                if (Options.Lint) document["warnings"] = JsonWarnings();
            } else {
                TJson error{{"code", failure.Code}};
                if (failure.Kind == TFailure::TKind::Io) {
                    error["message"] = IoErrorMessage(failure.Code);
                } else {
                    error["line"] = failure.Fault->Line;
                    error["message"] = FaultText(*failure.Fault, Utf8Name(failure.Fault->Token));
                }
                // A file name is a string of bytes that need not be UTF-8, while JSON must be. For
                // standard input this is the empty name.
                error["file"] = Utf8Name(failure.File);
                document["error"] = std::move(error);
            }
            Write(JsonText(document));
            return failure.Code;
        }
        switch (failure.Kind) {
            // This branch goes around Write. The `!` counts as a use of the result, which quiets
            // the compiler's unused-result warning, and the cast then drops it: a failed write
            // throws nothing and the exit status stays that of the first error.
            case TFailure::TKind::Io: {
                // Written at once, whatever else fails, as the classic run does.
                const std::string line = RuntimeErrorLine(failure.Code, failure.Address);
                (void)!::write(STDOUT_FILENO, line.data(), line.size());
                break;
            }
            case TFailure::TKind::TooBig:
                // Does nothing without --lint, so no test is needed here; the warnings stand
                // first, as they do in WriteText.
                WriteWarnings();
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
        // Serves both forms of Report, so the encoding follows the output: UTF-8 within JSON, the
        // console's otherwise. The token is appended outside ConsoleText because it is already in
        // that encoding, and a second conversion would garble it.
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

    // The keys that success and failure have in common, null until filled, so that a reader of the
    // JSON finds them whatever the outcome.
    static TJson Skeleton(std::string_view status) {
        return TJson{
            {"status", status}, {"states", nullptr}, {"crossings", nullptr}, {"solution", nullptr}};
    }

    // The program's own words in the output's bytes.
    [[nodiscard]] std::string Words(std::string_view utf8) const {
        return ConsoleText(utf8, Options.Json ? TConsoleEncoding::Utf8 : Encoding);
    }
    // A user's text (a name, a rule's line) as the output shows it: JSON always in UTF-8. A
    // text that is UTF-8 by itself is taken as such, since a warning may quote a UTF-8 name
    // from a task written in code page 1251.
    [[nodiscard]] std::string Quote(std::string_view text) const {
        if (Options.Json) return TextIsUtf8 ? std::string(text) : Utf8Name(text);
        return ShownName(text, Encoding, TextIsUtf8 || LooksLikeUtf8(text));
    }
    // Rules are numbered from 0, unlike characters. A number outside the lines kept, such as -1,
    // gives an empty string instead of a bad access.
    [[nodiscard]] std::string RuleText(int32_t rule) const {
        return rule >= 0 && static_cast<size_t>(rule) < Text.RuleLines.size()
                   ? Quote(Text.RuleLines[static_cast<size_t>(rule)])
                   : std::string();
    }
    // Element k - 1 is character k, as ExplanationLines gets them. Needs the model, so it cannot
    // be used after TooBig.
    [[nodiscard]] std::vector<std::string> QuotedNames() const {
        std::vector<std::string> names;
        for (int32_t k = 1; k <= Model->CharacterCount(); ++k) {
            names.push_back(Quote(Model->Character(k).Name));
        }
        return names;
    }
    // WarningLine builds the sentence and asks back for its parts: names and rules are the user's
    // text and pass through Quote, the program's own words through Words. The encoding is thus
    // settled here, and JSON and text share one wording.
    [[nodiscard]] std::string WarningText(const TWarning& warning) const {
        return WarningLine(
            warning, [&](std::string_view name) { return Quote(name); },
            [&](int32_t rule) { return RuleText(rule); },
            [&](std::string_view utf8) { return Words(utf8); });
    }

    void WriteLine(std::string_view line) const { Write(std::string(line) + "\r\n"); }

    // An empty list is said aloud, so that the user can tell "nothing found" from "not looked
    // for".
    void WriteWarnings() const {
        if (!Options.Lint) return;
        if (Warnings.empty()) WriteLine(Words("Замечаний нет"));
        for (const TWarning& warning : Warnings) WriteLine(WarningText(warning));
    }

    // One crossing in the usual form, " > A B".
    [[nodiscard]] std::string CrossingLine(bool outwards, int32_t move) const {
        // `move` is a value out of Model->Moves(), not an index into it; a TCrossing holds the
        // index, which WriteVerdict looks up first. With no passengers the line is just the arrow.
        std::string line = outwards ? " >" : " <";
        for (const int32_t k : MovePassengers(*Model, move)) {
            line += ' ';
            line += ShownName(Model->Character(k).Name, Encoding, TextIsUtf8);
        }
        return line;
    }

    // An empty DotStates means that Prepare met more than MaxDotStates states. The refusal is then
    // a line of text with status 1, not a graph.
    int WriteDot() {
        if (DotStates) {
            Write(DotGraph(*Model, *DotStates, TextIsUtf8));
            return 0;
        }
        WriteLine(Words("Граф слишком велик для рисунка: состояний больше " +
                        std::to_string(MaxDotStates) + "."));
        return TooBigStatus;
    }

    // The status is 0 even when the task has no solution or the checked crossings are wrong: those
    // are answers, not failures. A verdict takes the place of the solution and of the line that
    // there is none.
    int WriteText() {
        WriteWarnings();
        if (Verdict) {
            WriteVerdict();
        } else if (!Solved) {
            WriteLine(Words("Решения нет"));
        } else if (Options.Alternatives) {
            // Raised before use, so the solutions are numbered from 1. The callback returns true
            // each time and leaves the limit to the number passed in.
            uint64_t number = 0;
            ForEachShortestSolution(*Distances, *Options.Alternatives,
                                    [&](std::span<const int32_t> moves) {
                                        WriteLine(Words("Решение " + std::to_string(++number)));
                                        PrintMoves(*Model, moves, Encoding, TextIsUtf8, Write);
                                        return true;
                                    });
        } else {
            PrintSolution(*Model, Solver, Encoding, TextIsUtf8, Write);
        }
        // Left out when there is no solution, whereas WriteJson writes the count whenever it was
        // made.
        if (Count && Solved) {
            WriteLine(Words("Кратчайших решений: " + Count->Solutions.ToString()));
        }
        if (Explanation) {
            for (const std::string& line : ExplanationLines(
                     *Explanation, QuotedNames(), [&](int32_t rule) { return RuleText(rule); },
                     [&](std::string_view utf8) { return Words(utf8); })) {
                WriteLine(line);
            }
        }
        return 0;
    }

    // VerdictLines numbers the crossings from 1, hence Checked[i - 1], which gives the line of the
    // file where crossing i stands.
    void WriteVerdict() const {
        const auto lines = VerdictLines(
            *Verdict, [&](size_t i) { return Checked[i - 1].Line; },
            [&](int32_t rule) { return RuleText(rule); },
            [&](std::string_view utf8) { return Words(utf8); });
        for (const std::string& line : lines) WriteLine(line);
        // A hint makes sense only for crossings that are all allowed but stop short of the goal;
        // after a fault, or at the goal, there is nothing to continue.
        if (Verdict->Fault != TCrossingFault::None || Verdict->AtGoal) return;
        // All hints get the same direction, that of the bank where the boat now stands: they are
        // choices for the next crossing, not a chain of crossings.
        const bool outwards = TTaskModel::BoatAtStart(Verdict->State);
        for (const TCrossing& crossing : Verdict->Hint) {
            WriteLine(CrossingLine(outwards, Model->Moves()[static_cast<size_t>(crossing.Move)]));
        }
    }

    [[nodiscard]] TJson JsonWarnings() const {
        TJson warnings = TJson::array();
        for (const TWarning& warning : Warnings) {
            // These kinds speak of a rule, so "rule" is filled and "name" is null; the others do
            // the reverse. RowGivesNoLoad speaks of neither and leaves both null. A new kind about
            // a rule must be added here.
            const bool rule = warning.Kind == TWarningKind::RuleNeverApplies ||
                              warning.Kind == TWarningKind::RuleAgainstItself ||
                              warning.Kind == TWarningKind::StartBreaksRule;
            warnings.push_back(
                {{"line", warning.Line},
                 {"kind", WarningKindName(warning.Kind)},
                 {"name", rule || warning.Kind == TWarningKind::RowGivesNoLoad
                              ? TJson(nullptr)
                              : TJson(Quote(warning.Name))},
                 {"nearest",
                  warning.Nearest.empty() ? TJson(nullptr) : TJson(Quote(warning.Nearest))},
                 {"rule", rule ? TJson(RuleText(warning.Rule)) : TJson(nullptr)},
                 {"message", WarningText(warning)}});
        }
        return warnings;
    }

    [[nodiscard]] TJson JsonCheck(std::span<const std::string> names) const {
        const TSequenceVerdict& verdict = *Verdict;
        const bool fault = verdict.Fault != TCrossingFault::None;
        // Unreachable is a marker, not a distance; written as a number it would look like a huge
        // count of crossings, so it becomes null.
        auto number = [](uint32_t n) {
            return n == TDistances::Unreachable ? TJson(nullptr) : TJson(n);
        };
        TJson hint = TJson::array();
        if (!fault && !verdict.AtGoal) {
            const bool outwards = TTaskModel::BoatAtStart(verdict.State);
            for (const TCrossing& crossing : verdict.Hint) {
                hint.push_back(JsonCrossing(
                    outwards,
                    MovePassengers(*Model, Model->Moves()[static_cast<size_t>(crossing.Move)]),
                    names));
            }
        }
        // Breach is read below only when this holds, so a fault of another kind leaves both "rule"
        // and "bank" null.
        const bool rule = verdict.Fault == TCrossingFault::Rule && verdict.Breach;
        // "ok" asks for no fault and for the goal reached. Crossings that are all allowed but stop
        // early give "ok" false with "fault" null, and then "remaining" and "hint" tell how to go
        // on. After a fault "remaining" is null.
        return TJson{
            {"ok", !fault && verdict.AtGoal},
            {"fault_at", fault ? TJson(verdict.FaultAt) : TJson(nullptr)},
            {"fault", fault ? TJson(FaultName(verdict.Fault)) : TJson(nullptr)},
            {"rule", rule ? TJson(RuleText(verdict.Breach->Rule)) : TJson(nullptr)},
            {"bank",
             rule ? TJson(verdict.Breach->Bank == TBank::Far ? "far" : "start") : TJson(nullptr)},
            {"at_goal", verdict.AtGoal},
            {"length", verdict.Length},
            {"shortest", number(verdict.Shortest)},
            {"remaining", fault ? TJson(nullptr) : number(verdict.Remaining)},
            {"hint", std::move(hint)},
        };
    }

    [[nodiscard]] TJson JsonExplanation(std::span<const std::string> names) const {
        if (!Explanation) return nullptr;  // the task has a solution
        TJson stuck = TJson::array();
        for (const int32_t k : Explanation->StuckCharacters) {
            stuck.push_back(names[static_cast<size_t>(k - 1)]);
        }
        TJson blocking = TJson::array();
        for (const TRuleRepair& repair : Explanation->RuleRepairs) {
            blocking.push_back({{"rule", RuleText(repair.Rule)}, {"crossings", repair.Crossings}});
        }
        return TJson{{"reachable_states", Explanation->ReachableStates},
                     {"stuck_characters", std::move(stuck)},
                     {"rules_blocking", std::move(blocking)},
                     {"wider_boat_crossings", Explanation->WiderBoatCrossings
                                                  ? TJson(*Explanation->WiderBoatCrossings)
                                                  : TJson(nullptr)}};
    }

    // Builds everything but the alternatives as one document. Without --all that is written whole;
    // with it, the document is left open and the list is streamed into its end.
    int WriteJson() {
        TJson document = Skeleton(Solved ? "solved" : "unsolvable");
        document["states"] = Model->StateCount();
        const std::vector<std::string> names = JsonNames(*Model, TextIsUtf8);
        if (Solved) {
            document["crossings"] = Solver.PathLength();
            document["solution"] = JsonSolution(*Model, Solver.SolutionMoves(), names);
        }
        if (Options.Lint) document["warnings"] = JsonWarnings();
        // A string, not a number: many JSON readers keep numbers as doubles, which are exact only
        // up to 2 to the power 53.
        if (Count) document["shortest_solutions"] = Count->Solutions.ToString();
        if (Verdict) document["check"] = JsonCheck(names);
        if (Options.Explain) document["explain"] = JsonExplanation(names);
        if (!Options.Alternatives) {
            Write(JsonText(document));
            return 0;
        }
        // The alternatives come last and go out one by one, so that a long list never sits in
        // memory whole.
        std::string head = JsonText(document);
        // Takes off the closing brace and the line end, so that one more key can follow. A
        // document {"states":4} goes out as {"states":4 and then ,"alternatives":[ until the last
        // Write closes it.
        head.resize(head.size() - 2);  // "}\n"
        Write(head + (document.empty() ? "" : ",") + "\"alternatives\":[");
        bool first = true;
        // Without a solution the loop is skipped, and the key still appears with an empty list.
        if (Solved) {
            ForEachShortestSolution(
                *Distances, *Options.Alternatives, [&](std::span<const int32_t> moves) {
                    TJson crossings = TJson::array();
                    for (size_t r = 0; r < moves.size(); ++r) {
                        // The boat starts on the near bank and crossings alternate, so those at
                        // even positions, 0, 2 and so on, go outwards and the odd ones come back.
                        crossings.push_back(
                            JsonCrossing(r % 2 == 0, MovePassengers(*Model, moves[r]), names));
                    }
                    std::string text = JsonText(crossings);
                    // Drops the line end that JsonText puts after its value, which keeps the whole
                    // document on one line.
                    text.pop_back();
                    // The comma goes before each list but the first, as it is not known in advance
                    // which one is the last.
                    Write((first ? "" : ",") + text);
                    first = false;
                    return true;
                });
        }
        Write("]}\n");
        return 0;
    }

    const TConsoleOptions& Options;
    TConsoleEncoding Encoding;
    const TWrite& Write;
    TTaskTables Tables;  ///< as read, until the model takes them over
    TSolver Solver;
    TTaskText Text;
    bool TextIsUtf8 = true;
    bool Solved = false;
    // Kept after the check as well: WriteVerdict takes the line numbers from here, which the
    // converted crossings do not carry.
    std::vector<TCheckedCrossing> Checked;
    std::optional<TTaskModel> Model;
    // Declared after Model and therefore destroyed before it, the same order that TooBig keeps by
    // hand.
    std::optional<TDistances> Distances;
    std::optional<TShortestCount> Count;
    std::optional<TSequenceVerdict> Verdict;
    std::optional<TExplanation> Explanation;
    std::vector<TWarning> Warnings;
    std::optional<TStateGraph> DotStates;  ///< for --dot; none when there are too many states
};

}  // namespace

// The handlers stand in Prepare, which does not write, so whatever `write` throws passes through
// here to the caller.
int RunReport(const TConsoleOptions& options, TConsoleEncoding encoding,
              const std::function<void(std::string_view)>& write) {
    return TReportRun(options, encoding, write).Run();
}
