/*
 * Prints a finished report in one of three forms and returns the status to exit with. PrintReport
 * picks the form, and PrintText hands the work to a TTextPrinter that lives for that one call. The
 * printer tells a failure and stops, or else writes warnings, the main result, the count and the
 * explanation, in that order. Text is brought to the output's encoding before it is joined into a
 * line, and output leaves piece by piece through the caller's write function.
 */
#include <span>
#include <system_error>

#include "console/ConsoleDot.h"
#include "console/ConsoleJson.h"
#include "console/ConsolePrint.h"
#include "console/ConsoleWords.h"
#include "solver/Alternatives.h"
#include "solver/CodePage.h"

namespace {

// Keeps references to the report, the options and the write function, so all three must outlive
// it.
class TTextPrinter {
public:
    TTextPrinter(const TReport& report, const TConsoleOptions& options, TConsoleEncoding encoding,
                 const TWrite& write, TLanguage language)
        : Report(report), Options(options), Encoding(encoding), Write(write), Language(language) {}

    // A verdict comes before Solved is looked at, so a checked sequence never gets the "no
    // solution" line. Having no solution is a result and not an error: it leaves the status at 0.
    int Print() const {
        if (Report.Failure) return PrintFailure(*Report.Failure);
        WriteWarnings();
        if (Report.Verdict) {
            WriteVerdict();
        } else if (!Report.Solved) {
            WriteLine(Words(NoSolutionText(Language)));
        } else if (Options.Alternatives) {
            uint64_t number = 0;
            // Distances is dereferenced unchecked: a solved report printed with Alternatives must
            // carry it.
            ForEachShortestSolution(
                *Report.Distances, *Options.Alternatives, [&](std::span<const int32_t> moves) {
                    WriteLine(Words(SolutionTitle(++number, Language)));
                    PrintMoves(*Report.Model, moves, Encoding, Report.TextIsUtf8, Write, Language);
                    return true;
                });
        } else {
            PrintSolution(*Report.Model, Report.Solver, Encoding, Report.TextIsUtf8, Write,
                          Language);
        }
        if (Report.Count) {
            WriteLine(Words(CountText(Report.Count->Solutions.ToString(), Language)));
        }
        if (Report.Explain) {
            // Everything above is out already: the explanation may take long.
            const TExplanation explanation = Report.Explain();
            // Characters are numbered from 1, so slot 0 is a filler that keeps names[k] the name
            // of character k: three characters make four entries. An empty name is shown as a pair
            // of quotes, or it would vanish from the line.
            std::vector<std::string> names(1);
            for (int32_t k = 1; k <= Report.Model->CharacterCount(); ++k) {
                const std::string& name = Report.Model->Character(k).Name;
                names.push_back(name.empty() ? Words("\"\"") : Quote(name));
            }
            for (const std::string& line : ReasonLines(
                     explanation, *Report.Model, names,
                     [&](int32_t rule) { return RuleText(rule); }, Language,
                     [&](std::string_view utf8) { return Words(utf8); })) {
                WriteLine(line);
            }
            // The lines are written first, so an unfinished analysis still shows what it has
            // before the status tells of it.
            if (explanation.Status != TAnalysisStatus::Done) return TooBigStatus;
        }
        return Report.Verdict && Report.Verdict->Status != TAnalysisStatus::Done ? TooBigStatus : 0;
    }

private:
    // Each kind of failure returns its own Status, whatever was written.
    int PrintFailure(const TRunFailure& failure) const {
        switch (failure.Kind) {
            case TRunFailure::TKind::Io:
                // If even this line cannot be written there is nowhere left to tell, and the
                // exit status still carries the code.
                try {
                    // Goes to Write directly, without the conversion and CR LF of the other lines.
                    // Only a std::system_error is swallowed here; in the other cases a failed
                    // write reaches the caller.
                    Write(RuntimeErrorLine(failure.Status, failure.Address));
                } catch (const std::system_error&) {
                }
                break;
            case TRunFailure::TKind::TooBig:
                // Print returns on a failure before its own call of WriteWarnings, so they are
                // written here.
                WriteWarnings();
                WriteLine(
                    Words(TooBigText(failure.Reason, failure.States, failure.Line, Language)));
                break;
            case TRunFailure::TKind::BadCheckFile: {
                const std::string& token = failure.Fault->Token;
                // The token's encoding is judged by its own bytes, since TextIsUtf8 speaks for the
                // task's text.
                WriteLine(CheckFileFaultText(
                    *failure.Fault, ShownName(token, Encoding, IsValidUtf8(token)),
                    [&](std::string_view utf8) { return Words(utf8); }, Language));
                break;
            }
        }
        return failure.Status;
    }

    // The program's own words in the output's bytes.
    [[nodiscard]] std::string Words(std::string_view utf8) const {
        return ConsoleText(utf8, Encoding);
    }
    // A name or a rule's line of the task as the output shows it, by the file's one code page.
    [[nodiscard]] std::string Quote(std::string_view text) const {
        return ShownName(text, Encoding, Report.TextIsUtf8);
    }
    // Rules count from 0; a negative or too large index gives an empty string, so callers need not
    // check it.
    [[nodiscard]] std::string RuleText(int32_t rule) const {
        const auto& lines = Report.Text.RuleLines;
        return rule >= 0 && static_cast<size_t>(rule) < lines.size()
                   ? Quote(lines[static_cast<size_t>(rule)])
                   : std::string();
    }

    // Takes bytes already in the output's encoding; converting them again could garble them.
    void WriteLine(std::string_view line) const { Write(std::string(line) + "\r\n"); }

    void WriteWarnings() const {
        if (!Options.Lint) return;
        if (Report.Warnings.empty()) WriteLine(Words(NoWarningsText(Language)));
        for (const TWarning& warning : Report.Warnings) {
            WriteLine(WarningLine(
                warning, [&](std::string_view name) { return Quote(name); },
                [&](int32_t rule) { return RuleText(rule); },
                [&](std::string_view utf8) { return Words(utf8); }, Language));
        }
    }

    // One crossing in the solution's form, " > A B".
    [[nodiscard]] std::string CrossingLine(bool outwards, int32_t move) const {
        std::string line = outwards ? " >" : " <";
        for (const int32_t k : MovePassengers(*Report.Model, move)) {
            line += ' ';
            line += Quote(Report.Model->Character(k).Name);
        }
        return line;
    }

    void WriteVerdict() const {
        const TSequenceVerdict& verdict = *Report.Verdict;
        const auto lines = VerdictLines(
            verdict, Report.CheckLine, RuleText(verdict.Breach ? verdict.Breach->Rule : 0),
            Language, [&](std::string_view utf8) { return Words(utf8); });
        for (const std::string& line : lines) WriteLine(line);
        // The hint is only for a sequence without a fault that stops short of the goal.
        if (verdict.Fault != TCrossingFault::None || verdict.AtGoal) return;
        const bool outwards = TTaskModel::BoatAtStart(verdict.State);
        for (const TCrossing& crossing : verdict.Hint) {
            // A crossing holds an index into Moves(), while CrossingLine takes the move found
            // there.
            WriteLine(
                CrossingLine(outwards, Report.Model->Moves()[static_cast<size_t>(crossing.Move)]));
        }
    }

    const TReport& Report;
    const TConsoleOptions& Options;
    TConsoleEncoding Encoding;
    const TWrite& Write;
    TLanguage Language;
};

}  // namespace

int PrintText(const TReport& report, const TConsoleOptions& options, TConsoleEncoding encoding,
              const TWrite& write, TLanguage language) {
    return TTextPrinter(report, options, encoding, write, language).Print();
}

int PrintDot(const TReport& report, TConsoleEncoding encoding, const TWrite& write) {
    // A failure is told as text even when a graph was asked for. The temporary options last until
    // PrintText returns, as long as the printer refers to them.
    if (report.Failure) return PrintText(report, {}, encoding, write);
    // The size is compared before anything is written, so a refused graph leaves no partial
    // output; one of exactly MaxDotBytes is still written.
    if (!report.Graph || report.DotBytes > MaxDotBytes) {
        const std::string text = DotRefusalText(report.Graph ? report.DotBytes : 0);
        write(ConsoleText(text, encoding) + "\r\n");
        return TooBigStatus;
    }
    DotGraph(*report.Model, *report.Graph, report.TextIsUtf8, encoding != TConsoleEncoding::Oem866,
             write);
    return 0;
}

// Dot wins when both Dot and Json are set.
int PrintReport(const TReport& report, const TConsoleOptions& options, TConsoleEncoding encoding,
                const TWrite& write) {
    if (options.Dot) return PrintDot(report, encoding, write);
    if (options.Json)
        return PrintJson(report, options, encoding != TConsoleEncoding::Oem866, write);
    return PrintText(report, options, encoding, write);
}
