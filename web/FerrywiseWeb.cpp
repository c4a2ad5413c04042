// The page's road into the solver: every function takes the tables as the page holds them (JSON,
// UTF-8 cells) and gives back JSON, so the page draws what the C++ worked out and decides nothing
// of the task itself. The analyses run the console's report on the task file's bytes and give its
// text in the page's language, so a Russian page offers them as ferrywise-con words them.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleOptions.h"
#include "console/ConsolePrint.h"
#include "console/ConsoleRun.h"
#include "console/ConsoleWords.h"
#include "core/CrossingPace.h"
#include "core/CrossingTask.h"
#include "core/PlaySession.h"
#include "core/StateGraphModel.h"
#include "core/StoryboardPages.h"
#include "core/Words.h"
#include "solver/CodePage.h"
#include "solver/Lint.h"
#include "solver/SolveTask.h"
#include "solver/Solver.h"
#include "solver/TaskFile.h"
#include "solver/TaskSource.h"
#include "solver/TaskTables.h"
#include "web/WebLimits.h"

// The console's failure lines name a place in the program as an offset from the image's start,
// which a native linker sets. WebAssembly's code has no addresses, so the page gives the start
// here and the offsets stay the same from run to run.
extern "C" char __executable_start;
char __executable_start = 0;

namespace {

using nlohmann::json;

// The page's files live in the module's memory file system only for the length of one call.
const std::string TaskPath = "/tmp/task.tsk";
const std::string CheckPath = "/tmp/check.txt";

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Utf8(std::string_view cp1251) { return Utf8FromCodePage(cp1251, TCodePage::Cp1251); }

template <typename TRow>
json RowsOf(const std::vector<TRow>& rows) {
    json table = json::array();
    for (const auto& row : rows) {
        json cells = json::array();
        for (const std::string& cell : row) cells.push_back(Utf8(cell));
        table.push_back(std::move(cells));
    }
    return table;
}

json SheetJson(const TTaskSheet& sheet) {
    return {{"characters", RowsOf(sheet.Characters)},
            {"boat", RowsOf(sheet.Boat)},
            {"rules", RowsOf(sheet.Rules)}};
}

// Where a cell of the page's tables holds a character code page 1251 has no byte for.
struct TUnencodable {
    int Table = 0;
    int Row = 0;
    int Column = 0;
    char32_t Character = 0;
};

// Rows of fixed width take `columns` cells; boat rows take every seat a row has, `columns` at
// least, as the boat table grows a seat column when its last is written.
template <typename TRow>
bool ReadRows(const json& rows, int table, size_t columns, std::vector<TRow>& into,
              std::optional<TUnencodable>& failure) {
    if (!rows.is_array()) return true;
    for (size_t r = 0; r < rows.size(); ++r) {
        TRow row{};
        size_t width = columns;
        if constexpr (requires { row.resize(columns); }) {
            width = std::max(columns, rows[r].is_array() ? rows[r].size() : 0);
            row.resize(width);
        }
        for (size_t c = 0; c < width && c < rows[r].size(); ++c) {
            const std::string text = rows[r][c].is_string() ? rows[r][c].get<std::string>() : "";
            char32_t bad = 0;
            auto bytes = CodePageFromUtf8(text, TCodePage::Cp1251, &bad);
            if (!bytes) {
                failure = TUnencodable{table, static_cast<int>(r), static_cast<int>(c), bad};
                return false;
            }
            row[c] = std::move(*bytes);
        }
        into.push_back(std::move(row));
    }
    return true;
}

// The page's tables as a code page 1251 sheet, or the first cell the code page cannot hold.
std::optional<TTaskSheet> SheetOf(const std::string& text, std::optional<TUnencodable>& failure) {
    const json tables = json::parse(text, nullptr, false);
    TTaskSheet sheet;
    if (tables.is_discarded() || !tables.is_object()) return sheet;
    if (!ReadRows(tables.value("characters", json::array()), 0, 2, sheet.Characters, failure) ||
        !ReadRows(tables.value("boat", json::array()), 1, 3, sheet.Boat, failure) ||
        !ReadRows(tables.value("rules", json::array()), 2, 4, sheet.Rules, failure)) {
        return std::nullopt;
    }
    return sheet;
}

json UnencodableJson(const TUnencodable& failure) {
    return {{"unencodable",
             {{"table", failure.Table},
              {"row", failure.Row},
              {"column", failure.Column},
              {"character", static_cast<uint32_t>(failure.Character)}}}};
}

// A task file's bytes as the desktop's Open reads them.
std::string OpenTask(const std::string& bytes) {
    char32_t bad = 0;
    const std::optional<std::string> text = TaskBytesInCp1251(bytes, &bad);
    if (!text) return json{{"unencodable", {{"character", static_cast<uint32_t>(bad)}}}}.dump();
    WriteFile(TaskPath, *text);
    TTaskSheet sheet;
    ReadTaskFile(TaskPath, sheet);
    return json{{"sheet", SheetJson(sheet)}}.dump();
}

// The bytes the desktop's Save writes for the same tables; a JSON text naming the cell when the
// code page cannot hold it.
emscripten::val SaveTask(const std::string& tables) {
    std::optional<TUnencodable> failure;
    const auto sheet = SheetOf(tables, failure);
    if (!sheet) return emscripten::val(UnencodableJson(*failure).dump());
    const std::string bytes = FormatTaskFile(*sheet);
    const auto view =
        emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return emscripten::val::global("Uint8Array").new_(view);
}

// The table a warning's line counts rows of: 0 characters, 1 boat, 2 rules.
int TableOf(const TWarning& warning) {
    switch (warning.Kind) {
        case TWarningKind::DuplicateName:
        case TWarningKind::ZeroCount:
            return 0;
        case TWarningKind::RowGivesNoLoad:
            return 1;
        case TWarningKind::UnknownName:
            return warning.Rule < 0 ? 1 : 2;
        default:
            return 2;
    }
}

std::string RuleText(const TTaskSource& source, int32_t index) {
    const auto& rule = source.Rules.at(static_cast<size_t>(index));
    std::string text = Utf8(rule.First) + (rule.Outnumbering ? " >= " : " x ") + Utf8(rule.Second);
    if (rule.Neutralizer) text += " " + Utf8(*rule.Neutralizer);
    return text;
}

TLanguage LanguageOf(const std::string& code);

// The warnings about the tables as written, each a line naming its row, in `code` ("ru" or "en").
std::string Warnings(const std::string& tables, const std::string& code) {
    std::optional<TUnencodable> failure;
    const auto sheet = SheetOf(tables, failure);
    if (!sheet) return UnencodableJson(*failure).dump();
    const TTaskSource source = ReadSheet(*sheet);
    json found = json::array();
    for (const TWarning& warning : LintTask(source)) {
        const bool rule = warning.Rule >= 0 && warning.Kind != TWarningKind::UnknownName;
        const std::string text = WarningLineText(
            warning, Utf8(warning.Name), Utf8(warning.Nearest),
            rule ? RuleText(source, warning.Rule) : std::string(), LanguageOf(code));
        found.push_back({{"table", TableOf(warning)}, {"row", warning.Line}, {"text", text}});
    }
    return json{{"warnings", found}}.dump();
}

// Every pass's figures go to the page's progress, whichever pass it is.
class TPageProgress final : public TPassProgress {
public:
    explicit TPageProgress(const TProgressCallback& progress) : Progress(progress) {}
    void Begin(TPass, std::string_view) override {}
    void Show(const TSearchProgress& figures) override {
        if (Progress) Progress(figures);
    }
    void End() override {}

private:
    const TProgressCallback& Progress;
};

// The console's report on the tables, printed as ferrywise-con prints it on a UTF-8 terminal,
// its words in `language`.
std::string ConsoleText(const TTaskSheet& sheet, TConsoleOptions options,
                        const TProgressCallback& progress, TLanguage language) {
    WriteFile(TaskPath, FormatTaskFile(sheet));
    options.Path = TaskPath;
    options.Quiet = true;
    options.Threads = 1;
    std::string text;
    const auto write = [&text](std::string_view piece) { text += piece; };
    try {
        TPageProgress passes(progress);
        const TReport report = BuildReport(options, &passes);
        (void)PrintText(report, options, TConsoleEncoding::Utf8, write, language);
    } catch (const std::bad_alloc&) {
        text = TooBigText(TTooBig::NoMemoryForText, 0, 0, language);
    }
    std::string lines;  // the console's CR LF, as the page shows text
    for (const char c : text) {
        if (c != '\r') lines += c;
    }
    return lines;
}

TProgressCallback ProgressTo(const emscripten::val& report) {
    if (report.isUndefined() || report.isNull()) return {};
    return [report](const TSearchProgress& progress) {
        report(static_cast<double>(progress.States), progress.Layer,
               static_cast<double>(progress.Bound));
    };
}

// Where TTaskTables::StateCount stops counting.
constexpr uint64_t StateCountCeiling = uint64_t{1} << 62;

// The task's states, counted before anything is allocated for them; 0 when the tables give no
// task to count.
uint64_t StatesOf(const TTaskSheet& sheet) {
    TTaskTables tables;
    (void)FillCharacters(ReadSheet(sheet), tables);
    return tables.StateCount();
}

// The task's states as the page words them: `beyond` when the count stopped at its ceiling, so
// the task has more states than `states` says.
json StatesJson(uint64_t states) {
    return {{"states", static_cast<double>(states)}, {"beyond", states >= StateCountCeiling}};
}

json RefusalJson(uint64_t states) {
    json refusal = StatesJson(states);
    refusal["kind"] = "tooBigForPage";
    refusal["limit"] = static_cast<double>(WebStateLimit);
    refusal["memoryBytes"] = static_cast<double>(WebMemoryBytes);
    return refusal;
}

TLanguage LanguageOf(const std::string& code) {
    return code == "en" ? TLanguage::English : TLanguage::Russian;
}

// The Solve command: the crossings (their rows, and their move values, which the page's crossing
// replays without a search of its own), or the warning with the console's explanation of why there
// is none; the outcome worded in `language` ("ru" or "en").
std::string Solve(const std::string& tables, emscripten::val progress, const std::string& code) {
    const TLanguage language = LanguageOf(code);
    std::optional<TUnencodable> failure;
    const auto sheet = SheetOf(tables, failure);
    if (!sheet) return UnencodableJson(*failure).dump();
    if (const uint64_t states = StatesOf(*sheet); states > WebStateLimit) {
        return RefusalJson(states).dump();
    }
    TSolver solver;
    solver.SetThreads(1);
    solver.SetProgress(ProgressTo(progress));
    const TSheetSolution solution = SolveSheet(*sheet, solver);
    const TSolveOutcome outcome = DescribeOutcome(solution.Result, solution.Task.get());
    json result = {{"states", static_cast<double>(solution.Result.States)}};
    switch (outcome.Kind) {
        case TOutcomeKind::Solution: {
            json rows = json::array();
            for (const TResultRow& row : outcome.Rows) {
                rows.push_back({row.Number, row.Arrow, Utf8(row.Load)});
            }
            result["kind"] = "solution";
            result["rows"] = std::move(rows);
            result["moves"] = solution.Result.Moves;
            result["movesText"] = MovesText(static_cast<int>(outcome.Rows.size()), language);
            break;
        }
        case TOutcomeKind::NoSolution: {
            result["kind"] = "noSolution";
            TConsoleOptions options;
            options.Explain = true;
            result["explanation"] = ConsoleText(*sheet, options, ProgressTo(progress), language);
            break;
        }
        default:
            result["kind"] = outcome.Kind == TOutcomeKind::TooBig ? "tooBig" : "cancelled";
            break;
    }
    result["warningTitle"] = WarningTitle(solution.Result, language);
    std::string warning = WarningText(solution.Result, language);
    for (char& c : warning) {
        if (c == '\r') c = '\n';
    }
    result["warningText"] = warning;
    return result.dump();
}

// The browser runs a WebAssembly function in its quickly compiled form until the function has run
// a while, and its optimised form only from the next call on: a search is one long call, so the
// worker solves a task of 2^20 states when it starts, and the user's first search runs optimised.
void WarmUp() {
    TTaskSheet sheet;
    sheet.Characters = {{"A", "255"}, {"B", "255"}, {"C", "7"}};
    const std::string any = CodePageFromUtf8Lossy("(любой)", TCodePage::Cp1251);
    sheet.Boat = {{any, "", ""}, {any, any, ""}, {any, any, any}};
    sheet.Rules = {{"A", "x", "B", "C"}};
    TSolver solver;
    solver.SetThreads(1);
    (void)SolveSheet(sheet, solver);
}

// The console's analyses: {"count": bool, "all": K or absent, "check": the crossings' text}, worded
// in `code` ("ru" or "en").
std::string Analyse(const std::string& tables, const std::string& asked, emscripten::val progress,
                    const std::string& code) {
    std::optional<TUnencodable> failure;
    const auto sheet = SheetOf(tables, failure);
    if (!sheet) return UnencodableJson(*failure).dump();
    if (const uint64_t states = StatesOf(*sheet); states > WebStateLimit) {
        return RefusalJson(states).dump();
    }
    const json what = json::parse(asked, nullptr, false);
    TConsoleOptions options;
    if (what.is_object()) {
        options.Count = what.value("count", false);
        options.Explain = what.value("explain", false);
        options.Lint = what.value("lint", false);
        if (what.contains("all") && what["all"].is_number_unsigned()) {
            options.Alternatives = what["all"].get<uint64_t>();
        }
        if (what.contains("check") && what["check"].is_string()) {
            WriteFile(CheckPath, what["check"].get<std::string>());
            options.CheckPath = CheckPath;
        }
    }
    return json{{"kind", "text"},
                {"text", ConsoleText(*sheet, options, ProgressTo(progress), LanguageOf(code))}}
        .dump();
}

json FrameJson(const TSceneFrame& frame) {
    // [k] for character k, as the page numbers them from 1: [0] of the frame is unused.
    const auto counts = [](const std::vector<int64_t>& kinds) {
        json list = json::array();
        for (size_t k = 1; k < kinds.size(); ++k) list.push_back(kinds[k]);
        return list;
    };
    return {{"start", counts(frame.Start)},
            {"boat", counts(frame.Boat)},
            {"far", counts(frame.Far)},
            {"boatAt", frame.BoatAt}};
}

// A crossing watched or played by hand, and the task's state graph: the session of the core
// that the desktop's crossing window uses, its answers worded in the page's language. The page
// maps clicks and keys to these calls and animates the frames they give.
class TWebCrossing {
public:
    /// The tables' task with `solution`, the crossings the search worker found (a JSON array of
    /// move values; empty when none is known). A task the worker solved is not searched again
    /// here, and one above MaxPlayStates never is: the page's thread holds its model alone.
    /// Problem() says why there is no task to play.
    TWebCrossing(const std::string& tables, const std::string& solution) {
        std::optional<TUnencodable> failure;
        const auto sheet = SheetOf(tables, failure);
        if (!sheet) {
            Failure = UnencodableJson(*failure);
            return;
        }
        TTaskTables counter;
        // The states are counted even where FillCharacters refuses the task as too big.
        (void)FillCharacters(ReadSheet(*sheet), counter);
        if (counter.StateCount() > WebStateLimit) {
            Failure = StatesJson(counter.StateCount());
            Failure["kind"] = "tooBigToPlay";
            Failure["limit"] = static_cast<double>(WebStateLimit);
            return;
        }
        const json moves = json::parse(solution, nullptr, false);
        if (moves.is_array()) {
            std::vector<int32_t> found;
            for (const json& move : moves) {
                if (move.is_number_integer()) found.push_back(move.get<int32_t>());
            }
            Task = TCrossingTask::FromSolution(*sheet, std::move(found));
        }
        if (!Task) {
            Task = counter.StateCount() <= MaxPlayStates ? TCrossingTask::FromSheet(*sheet)
                                                         : TCrossingTask::FromSolution(*sheet, {});
        }
        if (!Task || Task->CharacterCount() == 0) Failure = {{"kind", "noTask"}};
    }

    /// Empty when the task can be played; otherwise a JSON text saying why not.
    [[nodiscard]] std::string Problem() const { return Failure.is_null() ? "" : Failure.dump(); }

    void SetLanguage(const std::string& code) { Language = LanguageOf(code); }

    /// The characters' names, in table order (the page's list starts with character 1), whether
    /// the task has a solution to watch, and whether hints are given: above MaxPlayStates states
    /// the distances they read are not made.
    [[nodiscard]] std::string Characters() const {
        std::vector<std::string> names;
        if (Task) names.assign(Task->Names().begin() + 1, Task->Names().end());
        return json{{"names", names},
                    {"solvable", Task && !Task->SolutionMoves().empty()},
                    {"hints", Task && Task->HasDistances()},
                    {"states", Task ? static_cast<double>(Task->TaskModel().StateCount()) : 0.0},
                    {"hintLimit", static_cast<double>(MaxPlayStates)}}
            .dump();
    }

    /// Watch the solution from the start.
    void Watch() {
        const std::vector<int32_t> moves = Task->SolutionMoves();
        Session = std::make_unique<TPlaySession>(TPlaySession::Watch(Task->SharedModel(), moves));
    }

    /// Play by hand from `state`, or from the task's start when it is negative.
    void Play(int32_t state) {
        const std::shared_ptr<const TCrossingTask> task = Task;
        Session = std::make_unique<TPlaySession>(
            TPlaySession::Play(Task->SharedModel(), state < 0 ? Task->Start() : state,
                               [task] { return task->Distances(); }));
    }

    /// Where the session stands: the scene at rest and the words beside it.
    [[nodiscard]] std::string View() const {
        const int count = Session->Count();
        const int at = Session->Position();
        json view = {{"playing", Session->Playing()},
                     {"count", count},
                     {"position", at},
                     {"state", Session->State()},
                     {"atGoal", Session->AtGoal()},
                     {"aboard", Session->AnyoneAboard()},
                     {"step", StepText(at, count, Language)},
                     {"frame", FrameJson(Session->Frame())}};
        if (Session->Playing() && Session->AtGoal() && at > 0) {
            int32_t shortest = Session->Shortest();
            if (shortest < 0 && Session->StateAt(0) == Task->Start()) shortest = Task->Shortest();
            view["solved"] = SolvedText(at, shortest, Language);
        }
        return view.dump();
    }

    /// The scene of the crossing from state `from` to `to`, `progress` of the way over.
    [[nodiscard]] std::string CrossingFrame(int32_t from, int32_t to, double progress) const {
        return FrameJson(Session->CrossingFrame(from, to, progress)).dump();
    }

    /// A click on character `character`'s token at `place` (0 start, 1 boat, 2 far bank): what
    /// it has to say, empty when it boarded or went ashore.
    std::string Board(int place, int character) {
        const TBoarding boarding = Session->Board(PlaceOf(place), character);
        return BoardingText(boarding, Language);
    }

    /// A character's key: one more boards, or all of them go ashore.
    std::string Pick(int character) { return BoardingText(Session->Pick(character), Language); }

    void Unload() { Session->Unload(); }

    /// Crosses with those aboard: {"from": the state left} when the boat sails, otherwise
    /// {"refusal": the words naming the rule and the bank}.
    std::string Cross() {
        const bool empty = !Session->AnyoneAboard();
        const int32_t from = Session->State();
        const TPlayVerdict verdict = Session->Cross();
        if (verdict.Refusal == TRefusal::None) return json{{"from", from}}.dump();
        const std::string rule = verdict.Breach ? Task->RuleText(verdict.Breach->Rule) : "";
        return json{{"refusal", RefusalText(verdict, empty, rule, Language)}}.dump();
    }

    /// Moves to crossing `position`; the state left, or -1 when the position stays.
    int32_t GoTo(int position) {
        const int32_t from = Session->State();
        return Session->GoTo(position) ? from : -1;
    }

    /// The best next crossing put into the boat, in words; empty where the task gives no hints
    /// (Characters() says so).
    std::string Hint() {
        if (!Task->HasDistances()) return {};
        const THint hint = Session->Hint();
        if (!hint.Reachable || hint.Move == 0) return HintText(hint, "", Language);
        std::string load = Task->LoadText(hint.Move);
        while (!load.empty() && load.back() == ' ') load.pop_back();
        return HintText(hint, load, Language);
    }

    /// The state graph laid out by the core, `unit` wide a character of a label; for a task
    /// above MaxPlayStates states only {"tooBig", "states", "limit"}.
    [[nodiscard]] std::string Graph(double unit) const {
        // Counting a larger task's layers would allocate its states on the page's thread.
        if (!Task->HasDistances()) {
            return json{{"tooBig", true},
                        {"states", static_cast<double>(Task->TaskModel().StateCount())},
                        {"limit", static_cast<double>(MaxPlayStates)}}
                .dump();
        }
        const TStateGraphModel graph(*Task, BoatWord(Language), TStateGraphModel::DrawLimit,
                                     [unit](std::string_view label) {
                                         return unit * static_cast<double>(CharacterLength(label));
                                     });
        json nodes = json::array();
        for (const TGraphNode& node : graph.Nodes) {
            nodes.push_back({{"state", node.State},
                             {"layer", node.Layer},
                             {"x", node.At.X},
                             {"y", node.At.Y},
                             {"startBank", node.StartBank},
                             {"farBank", node.FarBank},
                             {"start", node.Start},
                             {"goal", node.Goal},
                             {"onPath", node.OnPath},
                             {"deadEnd", node.DeadEnd}});
        }
        json links = json::array();
        for (const TGraphLink& link : graph.Links) {
            links.push_back({{"from", link.From},
                             {"to", link.To},
                             {"load", link.Load},
                             {"onPath", link.OnPath}});
        }
        json layers = json::array();
        for (const TLayerSize& layer : graph.LayerSizes()) {
            layers.push_back({{"states", static_cast<double>(layer.States)},
                              {"deadEnds", static_cast<double>(layer.DeadEnds)}});
        }
        return json{
            {"drawn", graph.Drawn()},         {"states", static_cast<double>(graph.StateCount())},
            {"solvable", graph.Solvable()},   {"across", graph.LayersAcross()},
            {"nodeWidth", graph.NodeWidth()}, {"nodeHeight", TStateGraphModel::NodeHeight},
            {"nodes", std::move(nodes)},      {"links", std::move(links)},
            {"layers", std::move(layers)}}
            .dump();
    }

    /// The storyboard of the crossings shown (of the solution when nothing is shown): its
    /// pages, each with the panels in reading order.
    [[nodiscard]] std::string Storyboard() const {
        const TStoryboardPages pages =
            Session ? TStoryboardPages(Task, Session->StoryStates(), Language)
                    : TStoryboardPages::OfSolution(Task, Language);
        json list = json::array();
        for (int page = 0; page < pages.PageCount(); ++page) {
            json panels = json::array();
            for (const TStoryPanel& panel : pages.Panels(page)) {
                panels.push_back({{"crossing", panel.Crossing},
                                  {"column", panel.Column},
                                  {"row", panel.Row},
                                  {"caption", panel.Caption},
                                  {"boatAtStart", panel.BoatAtStart},
                                  {"startBank", panel.StartBank},
                                  {"farBank", panel.FarBank}});
            }
            list.push_back({{"title", pages.PageTitle(page)}, {"panels", std::move(panels)}});
        }
        return json{{"title", pages.Title()},
                    {"columns", TStoryboardPages::Columns},
                    {"rows", TStoryboardPages::Rows},
                    {"pages", std::move(list)}}
            .dump();
    }

private:
    static TTokenPlace PlaceOf(int place) {
        return place == 1 ? TTokenPlace::Boat : place == 2 ? TTokenPlace::Far : TTokenPlace::Start;
    }

    json Failure;
    std::shared_ptr<const TCrossingTask> Task;
    std::unique_ptr<TPlaySession> Session;
    TLanguage Language = TLanguage::Russian;
};

// The pace of a replay, from the core's table.
std::string Pace(const std::string& language) {
    json speeds = json::array();
    for (size_t s = 0; s < SpeedFactors.size(); ++s) {
        const int speed = static_cast<int>(s);
        speeds.push_back({{"name", SpeedName(speed, LanguageOf(language))},
                          {"milliseconds", CrossingMilliseconds(speed)}});
    }
    return json{
        {"speeds", std::move(speeds)}, {"normal", NormalSpeed}, {"interval", MotionInterval}}
        .dump();
}

}  // namespace

EMSCRIPTEN_BINDINGS(ferrywise) {
    emscripten::function("OpenTask", &OpenTask);
    emscripten::function("SaveTask", &SaveTask);
    emscripten::function("Warnings", &Warnings);
    emscripten::function("Solve", &Solve);
    emscripten::function("Analyse", &Analyse);
    emscripten::function("WarmUp", &WarmUp);
    emscripten::constant("WebStateLimit", static_cast<double>(WebStateLimit));
    emscripten::function("Pace", &Pace);
    emscripten::function("CrossingFrames", &CrossingFrames);
    emscripten::function("EasedProgress", &EasedProgress);
    emscripten::class_<TWebCrossing>("Crossing")
        .constructor<std::string, std::string>()
        .function("Problem", &TWebCrossing::Problem)
        .function("SetLanguage", &TWebCrossing::SetLanguage)
        .function("Characters", &TWebCrossing::Characters)
        .function("Watch", &TWebCrossing::Watch)
        .function("Play", &TWebCrossing::Play)
        .function("View", &TWebCrossing::View)
        .function("CrossingFrame", &TWebCrossing::CrossingFrame)
        .function("Board", &TWebCrossing::Board)
        .function("Pick", &TWebCrossing::Pick)
        .function("Unload", &TWebCrossing::Unload)
        .function("Cross", &TWebCrossing::Cross)
        .function("GoTo", &TWebCrossing::GoTo)
        .function("Hint", &TWebCrossing::Hint)
        .function("Graph", &TWebCrossing::Graph)
        .function("Storyboard", &TWebCrossing::Storyboard);
}
