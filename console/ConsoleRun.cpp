/*
 * Turns the options into one report by reading the task, opening the check file, searching, and
 * then running the analyses asked for, in that order. A step that fails hands back a failure
 * value, which ends the run and replaces the results gathered so far. Tables holds the task until
 * the model takes it over; from then on the solver, the distances and the explanation work from
 * that model, which the report owns. Progress is told in passes, each begun and ended by a scope
 * object. The explanation is left in the report as a function for the caller to run later.
 */
#include "console/ConsoleRun.h"

#include <unistd.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "console/ConsoleDot.h"
#include "solver/TextFile.h"

namespace {

// Kind keeps its default, Io, and the system error's number becomes the exit status.
TRunFailure IoFailure(const std::system_error& error, uint32_t address, std::string file) {
    TRunFailure failure;
    failure.Status = error.code().value();
    failure.Address = address;
    failure.File = std::move(file);
    return failure;
}

// Judges each crossing as it is read, up to the first fault of either; `line` is that of the
// last crossing judged.
void JudgeCrossings(TCheckFileReader& reader, TSequenceCheck& check, uint64_t& line) {
    while (const std::optional<TCheckedCrossing> crossing = reader.Next()) {
        line = crossing->Line;
        if (!check.Add(crossing->Outwards, crossing->Passengers)) return;
    }
}

// A pass told to `progress`: begun when made, ended when gone, however it ends.
class TPassScope {
public:
    TPassScope(TPassProgress* progress, TPass pass, std::string_view rule = {})
        : Progress(progress) {
        if (Progress) Progress->Begin(pass, rule);
    }
    ~TPassScope() {
        if (Progress) Progress->End();
    }
    // A copy would call End a second time for a single Begin.
    TPassScope(const TPassScope&) = delete;
    TPassScope& operator=(const TPassScope&) = delete;

    /// What the pass's figures go to.
    [[nodiscard]] TProgressCallback Callback() const {
        // The callback holds the progress pointer itself, not this scope, and is empty when nobody
        // listens.
        if (!Progress) return {};
        return [progress = Progress](const TSearchProgress& figures) { progress->Show(figures); };
    }

private:
    TPassProgress* Progress;
};

// The explanation is refused alone: the verdict before it stands. Each of its searches is a pass
// of its own, named by the rule it leaves out.
TExplanation ExplainOrRefuse(const TTaskModel& model, unsigned threads, TPassProgress* progress,
                             const std::vector<std::string>& rules, bool textIsUtf8) {
    // Declared outside the try block: if a search throws before watch.End runs, leaving the
    // function still destroys the scope and ends the pass.
    std::optional<TPassScope> pass;
    TExplainWatch watch;
    if (progress) {
        watch.Begin = [&](int32_t rule) {
            std::string shown;
            // With three rules, 0 to 2 give a name; -1 or 3 leaves it empty, so the index is
            // tested before it is used.
            if (rule >= 0 && static_cast<size_t>(rule) < rules.size()) {
                shown =
                    ShownName(rules[static_cast<size_t>(rule)], TConsoleEncoding::Utf8, textIsUtf8);
            }
            // emplace destroys a scope still held before making the new one, so End comes before
            // the next Begin. The name lives just until this callback returns.
            pass.emplace(progress, TPass::Explanation, shown);
        };
        watch.Progress = [progress](const TSearchProgress& figures) { progress->Show(figures); };
        watch.End = [&] { pass.reset(); };
    }
    try {
        return ExplainNoSolution(model, {}, TThreadUse{threads}, watch);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    TExplanation refused;
    refused.Status = TAnalysisStatus::TooBig;
    return refused;
}

// Serves a single run: Build moves the report out, and the steps share Tables, CheckFile and
// Report, so each relies on those before it.
class TReportBuilder {
public:
    TReportBuilder(const TConsoleOptions& options, TPassProgress* progress)
        : Options(options), Progress(progress) {}

    TReport Build() {
        if (std::optional<TRunFailure> failure = Run()) {
            // The tables are given back first, so that the report itself finds memory.
            TReport refused;
            // What the refusal keeps is moved out before Report is reset; the warnings survive so
            // that they can still be shown beside the failure.
            refused.Failure = std::move(failure);
            refused.TextIsUtf8 = Report.TextIsUtf8;
            refused.Text = std::move(Report.Text);
            refused.Warnings = std::move(Report.Warnings);
            Report = TReport();
            Tables = TTaskTables();
            return refused;
        }
        return std::move(Report);
    }

private:
    std::optional<TRunFailure> Run() {
        // Both reading steps turn file errors into failures themselves; the try block below covers
        // running out of memory during the analyses.
        if (auto failure = ReadTheTask()) return failure;
        if (auto failure = OpenTheCheckFile()) return failure;
        try {
            return Analyse();
        } catch (const std::bad_alloc&) {
            return TooBig(TTooBig::NoMemoryForSearch);
        } catch (const std::length_error&) {
            return TooBig(TTooBig::NoMemoryForSearch);
        }
    }

    std::optional<TRunFailure> ReadTheTask() {
        // Without these options the pointer is null and Report.Text stays empty.
        const bool written = Options.Lint || Options.CheckPath || Options.Explain;
        TTaskText* text = written ? &Report.Text : nullptr;
        try {
            bool solvable = false;
            if (Options.Path) {
                TFileHandle file = OpenForReading(*Options.Path);
                TLineReader reader(file.Get(), *Options.Path);
                solvable = ReadTask(reader, Tables, &Report.TextIsUtf8, text);
            } else {
                TLineReader reader(STDIN_FILENO, {}, true);
                solvable = ReadTask(reader, Tables, &Report.TextIsUtf8, text);
            }
            // Done before the size test, so a task with too many states still brings its warnings.
            if (Options.Lint) Report.Warnings = LintTask(Report.Text.Source);
            if (!solvable) return TooBig(TTooBig::TooManyStates);
            // The move leaves Tables spent, so whatever needs the task after this goes through
            // Report.Model.
            Report.Model = std::make_unique<const TTaskModel>(std::move(Tables));
        } catch (const std::system_error& error) {
            return IoFailure(error, CodeAddress(&ReadTask), Options.Path.value_or(std::string()));
        } catch (const TLineTooLong& error) {
            TRunFailure failure = TooBig(TTooBig::LineTooLong);
            failure.Line = error.Line;
            return failure;
        } catch (const TInputTooLarge&) {
            return TooBig(TTooBig::NoMemoryForText);
        } catch (const std::bad_alloc&) {
            // The boat rows expand into more loads than memory holds.
            return TooBig(TTooBig::NoMemoryForSearch);
        }
        return std::nullopt;
    }

    // Opened before the search, so that a missing file is told at once; read after it.
    std::optional<TRunFailure> OpenTheCheckFile() {
        if (!Options.CheckPath) return std::nullopt;
        try {
            CheckFile = OpenForReading(*Options.CheckPath);
        } catch (const std::system_error& error) {
            return IoFailure(error, CodeAddress(&OpenForReading), *Options.CheckPath);
        }
        return std::nullopt;
    }

    // Reads the check file no further than the first fault.
    std::optional<TRunFailure> Check() {
        const TTaskModel& model = *Report.Model;
        try {
            TLineReader lines(CheckFile.Get(), *Options.CheckPath);
            // Characters are numbered from 1, so entry 0 is an empty filler with count 0. Two
            // characters make vectors of three entries, and a character's number is its index.
            std::vector<std::string> names(1);
            std::vector<int64_t> counts(1, 0);
            for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
                names.push_back(model.Character(k).Name);
                counts.push_back(model.Character(k).Count);
            }
            TCheckFileReader reader(lines, names, counts);
            // Needs the distances, which Analyse builds whenever a check file is given, even for a
            // task without a solution.
            TSequenceCheck check(*Report.Distances);
            JudgeCrossings(reader, check, Report.CheckLine);
            // A fault in the file wins over the verdict, which is then left unset.
            if (reader.Fault()) {
                TRunFailure failure;
                failure.Kind = TRunFailure::TKind::BadCheckFile;
                failure.Status = BadCheckFileStatus;
                failure.File = *Options.CheckPath;
                failure.Fault = reader.Fault();
                return failure;
            }
            Report.Verdict = check.Verdict();
        } catch (const std::system_error& error) {
            return IoFailure(error, CodeAddress(&JudgeCrossings), *Options.CheckPath);
        }
        return std::nullopt;
    }

    std::optional<TRunFailure> Analyse() {
        const TTaskModel& model = *Report.Model;
        if (Options.Dot) {
            // Drawn only when small: refused before the search, however large the task.
            Report.Graph = BuildStateGraph(model, MaxDotStates);
            // Not a failure: the report goes back without a graph and without a search, so Solved
            // stays false.
            if (!Report.Graph) return std::nullopt;
            Report.DotBytes = DotGraphBytes(model, *Report.Graph, Report.TextIsUtf8);
            // Here the graph stays in the report, and DotBytes above the limit is what tells that
            // it is too large to write.
            if (Report.DotBytes > MaxDotBytes) return std::nullopt;
        }
        Report.Solver.SetThreads(Options.Threads);
        {
            const TPassScope pass(Progress, TPass::Search);
            Report.Solver.SetProgress(pass.Callback());
            Report.Solved = Report.Solver.Solve(model);
            // The solver lives on in the report, so it is made to drop the callback before the
            // pass ends.
            Report.Solver.SetProgress({});
        }
        // Without a solution there is nothing to count or list: the distances are not needed. A
        // count alone needs none either: it follows the search's own layers.
        if ((Report.Solved && Options.Alternatives) || Options.CheckPath) {
            // The pass is named by the first option that applies: with --all and --count together
            // the distances are told as Count, and the counting below then makes a second pass of
            // that name.
            const TPassScope pass(Progress, Options.CheckPath ? TPass::Check
                                            : Options.Count   ? TPass::Count
                                                              : TPass::Alternatives);
            Report.Distances = std::make_unique<const TDistances>(
                model, TStopToken{}, TThreadUse{Options.Threads}, pass.Callback());
            if (Report.Distances->Status() != TAnalysisStatus::Done) {
                return TooBig(TTooBig::NoMemoryForSearch);
            }
        }
        if (Options.Count) {
            if (Report.Solved) {
                const TPassScope pass(Progress, TPass::Count);
                // Distances built for --all or --check are used again; otherwise the count comes
                // from the solver, which must have just solved this same model.
                Report.Count =
                    Report.Distances
                        ? CountShortestSolutions(*Report.Distances, {}, pass.Callback())
                        : CountShortestSolutions(Report.Solver, model, {},
                                                 TThreadUse{Options.Threads}, pass.Callback());
                if (Report.Count->Status != TAnalysisStatus::Done) {
                    return TooBig(TTooBig::NoMemoryForSearch);
                }
            } else {
                // Count is filled even without a solution, so an empty Count doesn't mean that
                // there are none.
                Report.Count = TShortestCount{};
            }
        }
        if (Options.CheckPath) {
            if (auto failure = Check()) return failure;
        }
        if (Options.Explain && !Report.Solved) {
            // This runs after the builder is gone, so it captures values and copies the rules
            // rather than holding `this`. The model pointer stays good when the report is moved,
            // because the model sits on the heap, but the report must still be alive when this is
            // called.
            Report.Explain = [task = &model, threads = Options.Threads, progress = Progress,
                              rules = Report.Text.RuleLines, utf8 = Report.TextIsUtf8] {
                return ExplainOrRefuse(*task, threads, progress, rules, utf8);
            };
        }
        return std::nullopt;
    }

    TRunFailure TooBig(TTooBig reason) const {
        TRunFailure failure;
        failure.Kind = TRunFailure::TKind::TooBig;
        failure.Status = TooBigStatus;
        failure.Reason = reason;
        // Before the model exists the count comes from Tables; afterwards Tables has been moved
        // from, so the model is asked.
        failure.States = Report.Model ? Report.Model->StateCount() : Tables.StateCount();
        return failure;
    }

    const TConsoleOptions& Options;
    TPassProgress* Progress;
    TTaskTables Tables;  ///< as read, until the model takes them over
    // Stays open from before the search until Check reads it.
    TFileHandle CheckFile;
    TReport Report;
};

}  // namespace

TReport BuildReport(const TConsoleOptions& options, TPassProgress* progress) {
    return TReportBuilder(options, progress).Build();
}
