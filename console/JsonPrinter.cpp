/*
 * Writes the report of one run as a single JSON object, piece by piece, so the order of the calls
 * is the order of the keys. A failure and an outcome both begin with the same four keys and then
 * add their own. The characters' names are turned into JSON once, before any crossing is written,
 * because crossings look them up by number. The exit status is the failure's own, or the too-big
 * status when the check or the explanation was given up. A separate function builds a small
 * refusal document without any report.
 */
#include <span>

#include "console/ConsoleJson.h"
#include "console/ConsolePrint.h"
#include "console/ConsoleWords.h"
#include "console/JsonWriter.h"
#include "solver/Alternatives.h"
#include "solver/CodePage.h"
#include "solver/IoError.h"

namespace {

// Serves one document: Print opens the root object and finishes the writer, so a second call would
// not continue the first. The report and the options are held by reference and must outlive the
// printer.
class TJsonPrinter {
public:
    TJsonPrinter(const TReport& report, const TConsoleOptions& options, bool escapeControls,
                 const TWrite& write)
        : Report(report), Options(options), Json(write, escapeControls) {}

    int Print() {
        int status = 0;
        Json.BeginObject();
        if (Report.Failure) {
            status = Report.Failure->Status;
            PrintFailure(*Report.Failure);
        } else {
            status = PrintOutcome();
        }
        Json.EndObject();
        Json.Finish();
        return status;
    }

private:
    // Writes all four keys in every case, with null where there is no value, so a reader can rely
    // on them being there. When the task was solved, Names must be filled before this call.
    void Skeleton(std::string_view status, const std::optional<uint64_t>& states) {
        Json.Key("status");
        Json.String(status);
        Json.Key("states");
        if (states) {
            Json.Number(*states);
        } else {
            Json.Null();
        }
        Json.Key("crossings");
        // The failure is tested first, so the solver is asked for a path only after a run that
        // ended without one.
        if (!Report.Failure && Report.Solved) {
            Json.Number(static_cast<uint64_t>(Report.Solver.PathLength()));
        } else {
            Json.Null();
        }
        Json.Key("solution");
        if (!Report.Failure && Report.Solved) {
            const std::span<const int32_t> path = Report.Solver.Path();
            Json.BeginArray();
            for (size_t r = 0; r < path.size(); ++r) {
                // The path is stored last crossing first, so it is read from its end: with 3
                // moves, r = 0 takes path[2] and r = 2 takes path[0]. Counting from 0, the even
                // crossings go outwards.
                Crossing(r % 2 == 0, path[path.size() - 1 - r]);
            }
            Json.EndArray();
        } else {
            Json.Null();
        }
    }

    void PrintFailure(const TRunFailure& failure) {
        if (failure.Kind == TRunFailure::TKind::TooBig) {
            // A text refused before its end tells no number of states.
            Skeleton("too_big",
                     failure.TextRefused() ? std::nullopt : std::optional(failure.States));
            Json.Key("message");
            Json.String(TooBigText(failure.Reason, failure.States, failure.Line));
            // The reading stops once the task is surely refused, so a count that reached the
            // reading's cap only bounds the true one from below.
            if (!failure.TextRefused() && failure.States >= uint64_t{1} << 62) {
                // The key is written only with the value true and is left out otherwise.
                Json.Key("states_at_least");
                Json.Bool(true);
            }
            // Warnings are printed for a refused task too; a rule index that has no line kept then
            // gives an empty string.
            if (Options.Lint) Warnings();
            return;
        }
        Skeleton("error", std::nullopt);
        Json.Key("error");
        Json.BeginObject();
        Json.Key("code");
        // The same number is the process status that Print returns.
        Json.Number(static_cast<uint64_t>(failure.Status));
        if (failure.Kind == TRunFailure::TKind::Io) {
            Json.Key("message");
            Json.String(IoErrorMessage(failure.Status));
        } else {
            // Past this point the failure must carry a Fault, since it is dereferenced unchecked;
            // a new failure kind needs a branch of its own.
            Json.Key("line");
            Json.Number(failure.Fault->Line);
            Json.Key("message");
            // The token comes from the check file, so it is decoded by itself: TextIsUtf8 speaks
            // only of the task's text. The words stay as they are, since JSON is written in UTF-8.
            Json.String(
                CheckFileFaultText(*failure.Fault, Utf8OrCp1251(failure.Fault->Token),
                                   [](std::string_view utf8) { return std::string(utf8); }));
        }
        Json.Key("file");
        Json.String(Utf8OrCp1251(failure.File));
        Json.EndObject();
    }

    int PrintOutcome() {
        const TTaskModel& model = *Report.Model;
        // Characters are numbered from 1, so entry 0 is a placeholder that lets Names be indexed
        // by the character's number directly.
        Names.assign(1, std::string());
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            // The names are escaped and quoted here once, however many crossings repeat them. They
            // must therefore go out through Json.Value; Json.String would quote them a second
            // time.
            Names.push_back(JsonString(Text(model.Character(k).Name), Json.EscapesControls()));
        }
        Skeleton(Report.Solved ? "solved" : "unsolvable", model.StateCount());
        if (Options.Lint) Warnings();
        if (Report.Count) {
            Json.Key("shortest_solutions");
            // As a string the count keeps all its digits even in readers that hold JSON numbers as
            // doubles, which round beyond 2^53.
            Json.String(Report.Count->Solutions.ToString());
        }
        int status = 0;
        // A check that was given up does not end the document: the explanation and the
        // alternatives still follow, and a later success does not reset the status.
        if (Report.Verdict && !Check()) status = TooBigStatus;
        if (Options.Explain && Explanation() != 0) status = TooBigStatus;
        if (Options.Alternatives) Alternatives();
        return status;
    }

    // A name or a rule's line of the task in UTF-8, by the file's one code page.
    [[nodiscard]] std::string Text(std::string_view text) const {
        return Report.TextIsUtf8 ? std::string(text) : Utf8FromCodePage(text, TCodePage::Cp1251);
    }
    // An index outside the kept lines, such as -1, writes an empty string instead of reading past
    // the vector.
    void RuleText(int32_t rule) {
        const auto& lines = Report.Text.RuleLines;
        Json.String(rule >= 0 && static_cast<size_t>(rule) < lines.size()
                        ? Text(lines[static_cast<size_t>(rule)])
                        : std::string());
    }
    // An empty name stands for no name at all and becomes null, not "".
    void NameOrNull(const std::string& name) {
        if (name.empty()) {
            Json.Null();
        } else {
            Json.String(Text(name));
        }
    }

    void Crossing(bool outwards, int32_t move) {
        Json.BeginObject();
        Json.Key("direction");
        // Json.Value writes its text as it stands, so the quotes are part of the literal.
        Json.Value(outwards ? "\">\"" : "\"<\"");
        Json.Key("passengers");
        Json.BeginArray();
        for (const int32_t k : MovePassengers(*Report.Model, move)) {
            // Relies on Names having been filled by PrintOutcome, so no crossing may be written on
            // the failure path.
            Json.Value(Names[static_cast<size_t>(k)]);
        }
        Json.EndArray();
        Json.EndObject();
    }

    void Warnings() {
        Json.Key("warnings");
        Json.BeginArray();
        for (const TWarning& warning : Report.Warnings) {
            // Decided by the kind and not by warning.Rule, so an unknown name that carries a rule
            // index still gets null under "rule". Each warning has the same six keys, with null
            // for those that do not apply to its kind.
            const bool rule = warning.Kind == TWarningKind::RuleNeverApplies ||
                              warning.Kind == TWarningKind::RuleAgainstItself ||
                              warning.Kind == TWarningKind::StartBreaksRule;
            Json.BeginObject();
            Json.Key("line");
            Json.Number(static_cast<uint64_t>(warning.Line));
            Json.Key("kind");
            Json.String(WarningKindName(warning.Kind));
            Json.Key("name");
            if (rule || warning.Kind == TWarningKind::RowGivesNoLoad) {
                Json.Null();
            } else {
                Json.String(Text(warning.Name));
            }
            Json.Key("nearest");
            NameOrNull(warning.Nearest);
            Json.Key("rule");
            if (rule) {
                RuleText(warning.Rule);
            } else {
                Json.Null();
            }
            Json.Key("message");
            Json.String(WarningLine(
                warning, [&](std::string_view name) { return Text(name); },
                [&](int32_t k) {
                    // The same bounds rule as in RuleText, repeated because WarningLine needs the
                    // text returned, whereas RuleText writes it straight into the document.
                    const auto& lines = Report.Text.RuleLines;
                    return k >= 0 && static_cast<size_t>(k) < lines.size()
                               ? Text(lines[static_cast<size_t>(k)])
                               : std::string();
                },
                [](std::string_view utf8) { return std::string(utf8); }));
            Json.EndObject();
        }
        Json.EndArray();
    }

    // The marker for an unreachable goal becomes null, so that it cannot be taken for a real
    // number of crossings.
    void Distance(uint32_t crossings) {
        if (crossings == TDistances::Unreachable) {
            Json.Null();
        } else {
            Json.Number(crossings);
        }
    }

    // False when the check was given up.
    bool Check() {
        const TSequenceVerdict& verdict = *Report.Verdict;
        const bool fault = verdict.Fault != TCrossingFault::None;
        // Breach is tested as well as the fault, because the "rule" and "bank" values below
        // dereference it.
        const bool rule = verdict.Fault == TCrossingFault::Rule && verdict.Breach;
        Json.Key("check");
        Json.BeginObject();
        // A check given up has an object of another shape: status, stopped_at and message replace
        // all the keys below, and FaultAt then tells where the checking stopped.
        if (verdict.Status != TAnalysisStatus::Done) {
            Json.Key("status");
            Json.String("too_big");
            Json.Key("stopped_at");
            Json.Number(verdict.FaultAt);
            Json.Key("message");
            Json.String(CheckTooBigText(verdict.FaultAt, Report.CheckLine, TLanguage::Russian));
            Json.EndObject();
            return false;
        }
        Json.Key("ok");
        // Both conditions are needed: a sequence of legal crossings that ends short of the goal
        // gives ok false with a null fault.
        Json.Bool(!fault && verdict.AtGoal);
        Json.Key("fault_at");
        fault ? Json.Number(verdict.FaultAt) : Json.Null();
        Json.Key("fault");
        fault ? Json.String(FaultName(verdict.Fault)) : Json.Null();
        Json.Key("rule");
        rule ? RuleText(verdict.Breach->Rule) : Json.Null();
        Json.Key("bank");
        rule ? Json.String(verdict.Breach->Bank == TBank::Far ? "far" : "start") : Json.Null();
        Json.Key("at_goal");
        Json.Bool(verdict.AtGoal);
        Json.Key("length");
        Json.Number(verdict.Length);
        Json.Key("shortest");
        Distance(verdict.Shortest);
        Json.Key("remaining");
        // Null has two causes here, a fault or a goal out of reach from the last state; "fault_at"
        // tells them apart.
        fault ? Json.Null() : Distance(verdict.Remaining);
        Json.Key("hint");
        Json.BeginArray();
        if (!fault && !verdict.AtGoal) {
            // The hinted crossings are alternatives for the one next step, not a sequence, so they
            // share the direction given by the bank where the boat stands.
            const bool outwards = TTaskModel::BoatAtStart(verdict.State);
            for (const TCrossing& crossing : verdict.Hint) {
                // A hint holds an index into Moves(), while the solver's path holds the move
                // values themselves; Crossing expects the value.
                Crossing(outwards, Report.Model->Moves()[static_cast<size_t>(crossing.Move)]);
            }
        }
        Json.EndArray();
        Json.EndObject();
        return true;
    }

    // Returns 0 or TooBigStatus, which PrintOutcome turns into the exit status. The key is written
    // in either case.
    int Explanation() {
        Json.Key("explain");
        if (!Report.Explain) {  // the task has a solution
            Json.Null();
            return 0;
        }
        // What the document says so far goes out first: the explanation may take long.
        Json.Flush();
        // The analysis runs only now, in the middle of the open document, so the "explain" key is
        // already out when its result decides the shape of the object.
        const TExplanation explanation = Report.Explain();
        Json.BeginObject();
        if (explanation.Status != TAnalysisStatus::Done) {
            Json.Key("status");
            Json.String("too_big");
            Json.Key("message");
            Json.String(ExplanationTooBigText(TLanguage::Russian));
            Json.EndObject();
            return TooBigStatus;
        }
        Json.Key("reachable_states");
        Json.Number(explanation.ReachableStates);
        Json.Key("stuck_characters");
        Json.BeginArray();
        for (const int32_t k : explanation.StuckCharacters) {
            Json.Value(Names[static_cast<size_t>(k)]);
        }
        Json.EndArray();
        Json.Key("rules_blocking");
        Json.BeginArray();
        for (const TRuleRepair& repair : explanation.RuleRepairs) {
            Json.BeginObject();
            Json.Key("rule");
            RuleText(repair.Rule);
            Json.Key("crossings");
            Json.Number(repair.Crossings);
            Json.EndObject();
        }
        Json.EndArray();
        Json.Key("wider_boat_crossings");
        // An unset value is written as null, so the key is there in every finished explanation.
        explanation.WiderBoatCrossings ? Json.Number(*explanation.WiderBoatCrossings) : Json.Null();
        Json.EndObject();
        return 0;
    }

    // The alternatives go out one by one, so that a long list never sits in memory whole.
    void Alternatives() {
        Json.Key("alternatives");
        Json.BeginArray();
        // Without a solution the array stays empty rather than null. With one, Distances is
        // dereferenced, so it must have been computed whenever alternatives are asked for.
        if (Report.Solved) {
            ForEachShortestSolution(*Report.Distances, *Options.Alternatives,
                                    [&](std::span<const int32_t> moves) {
                                        Json.BeginArray();
                                        for (size_t r = 0; r < moves.size(); ++r) {
                                            // These moves come first crossing first, unlike the
                                            // solver's path in Skeleton, so they are not reversed.
                                            Crossing(r % 2 == 0, moves[r]);
                                        }
                                        Json.EndArray();
                                        return true;
                                    });
        }
        Json.EndArray();
    }

    const TReport& Report;
    const TConsoleOptions& Options;
    TJsonWriter Json;
    std::vector<std::string> Names;  ///< the characters' names as JSON strings, per character
};

}  // namespace

// The printer lives only for this expression, so the references it holds cannot outlast the
// arguments.
int PrintJson(const TReport& report, const TConsoleOptions& options, bool escapeControls,
              const TWrite& write) {
    return TJsonPrinter(report, options, escapeControls, write).Print();
}

// Needs no report, so it can be used when none could be built. It repeats the keys of a too_big
// document in the same order, with null for the number of states.
std::string JsonRefusal(TTooBig reason) {
    std::string text;
    const TWrite write = [&](std::string_view piece) { text += piece; };
    TJsonWriter json(write, false);
    json.BeginObject();
    for (const char* key : {"status", "states", "crossings", "solution", "message"}) {
        json.Key(key);
        // The comparison goes through string_view to compare characters; two plain `const char*`
        // would compare addresses.
        if (key == std::string_view("status")) {
            json.String("too_big");
        } else if (key == std::string_view("message")) {
            json.String(TooBigText(reason, 0));
        } else {
            json.Null();
        }
    }
    json.EndObject();
    // Must come before `text` is returned, since the writer may still be holding back its last
    // piece.
    json.Finish();
    return text;
}
