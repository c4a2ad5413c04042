// The reader of files of crossings to check, on arbitrary bytes, and the checker on what it
// reads. An input holding a line "%%" is a task file before it and a check file after it; any
// other input is a check file for the wolf, goat and cabbage. Every crossing read names
// characters of the task, in the order of the file's lines; a refused line lies within the file
// and says what it holds; the verdict on what was read agrees with the reference model's replay
// (of every reading, when characters share names).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "console/CheckFile.h"
#include "console/ConsoleTask.h"
#include "solver/CodePage.h"
#include "solver/Distances.h"
#include "solver/TaskModel.h"
#include "solver/TextFile.h"
#include "support/CheckSequence.h"

namespace {

// Splits the input into a task and a text of crossings, builds the model, and drains the check
// reader before asking whether it stopped at a fault. Only a text read without a fault, for a task
// small enough for the reference searches, goes on to the verdict comparison. There the same
// crossings are handed to the checker and to an independent replay, and their answers are compared
// field by field. Character numbers count from one throughout, while loads are indexed from zero.
constexpr std::string_view Separator = "\n%%\n";

std::string WolfGoatCabbage() {
    return Cp1251(
        "# список персонажей\r\nВолк\r\nКоза\r\nКапуста\r\n# кто может плыть в лодке\r\n"
        "(лодочник)\r\n(лодочник) *\r\n# список ограничений\r\nВолк x Коза\r\nКоза x Капуста\r\n");
}

// Entry 0 is a placeholder, so that a character's number is also its index: three characters give
// four entries.
std::vector<std::string> Names(const TTaskModel& task) {
    std::vector<std::string> names(1);
    for (int32_t k = 1; k <= task.CharacterCount(); ++k) names.push_back(task.Character(k).Name);
    return names;
}

// The checker's verdict against the reference model's replay of the same crossings.
void CheckVerdict(const TTaskModel& model, const std::vector<TCheckedCrossing>& checked) {
    std::vector<TWrittenCrossing> written;
    std::vector<TWrittenLoad> loads;
    for (const TCheckedCrossing& crossing : checked) {
        TLoad load(static_cast<size_t>(model.CharacterCount()), 0);
        for (const TPassengers& p : crossing.Passengers) {
            // Character numbers start at one and load positions at zero. With three characters,
            // one passenger of character 2 gives the load {0, 1, 0}; characters not aboard stay at
            // zero.
            load[static_cast<size_t>(p.Character - 1)] += p.Count;
        }
        written.push_back({crossing.Outwards, load});
        loads.push_back({crossing.Outwards, load});
    }
    const TDistances distances(model);
    const TSequenceVerdict verdict = CheckSequence(distances, written);
    std::vector<int> names;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
        names.push_back(model.FindCharacter(model.Character(k).Name));
    }
    // Equal names look up to the same number, so three characters with two distinct names give a
    // set of two, smaller than the list of three.
    if (std::set<int>(names.begin(), names.end()).size() < names.size()) {
        // Characters share names: any reading of them will do.
        const TReplay named = ReplayNamed(ReferenceTask(model), names, loads);
        FuzzCheck(FaultName(verdict.Fault) == named.Fault && verdict.FaultAt == named.At,
                  "the checker and the replay of every reading disagree on a fault");
        // The goal is compared only when the replay found no fault. Length, remaining crossings
        // and hints are not compared on this path.
        FuzzCheck(!named.Fault.empty() || verdict.AtGoal == named.AtGoal,
                  "the checker and the replay of every reading disagree on the goal");
        return;
    }
    const TReplay replay = ReplayWritten(ReferenceTask(model), loads);
    const bool fault = verdict.Fault != TCrossingFault::None;
    FuzzCheck(fault == !replay.Fault.empty(), "the checker and the replay disagree on a fault");
    if (fault) {
        FuzzCheck(verdict.FaultAt == replay.At, "the checker and the replay name other crossings");
        // FaultAt counts from one: a fault in the third crossing leaves a Length of 2.
        FuzzCheck(verdict.Length + 1 == verdict.FaultAt, "crossings before a fault miscounted");
        const bool rule = verdict.Fault == TCrossingFault::Rule;
        // Rule and bank are compared for rule faults only. Breach is tested before it is
        // dereferenced, so a missing one fails the check.
        FuzzCheck(!rule || (verdict.Breach && verdict.Breach->Rule == replay.Rule &&
                            (verdict.Breach->Bank == TBank::Far) == replay.FarBank),
                  "the checker and the replay name other rules or banks");
        return;
    }
    FuzzCheck(verdict.Length == checked.size(), "a sequence without fault cut short");
    FuzzCheck(verdict.AtGoal == replay.AtGoal, "the checker and the replay disagree on the goal");
    // The two sides mark an unreachable goal differently, so Unreachable is mapped to the replay's
    // -1 before comparing.
    FuzzCheck(
        (verdict.Remaining == TDistances::Unreachable ? -1 : static_cast<int>(verdict.Remaining)) ==
            replay.Remaining,
        "the checker and the replay disagree on the crossings still needed");
    if (verdict.AtGoal) return;
    FuzzCheck(verdict.Hint.size() == replay.BestNext.size(), "hints of different numbers");
    // Hints are compared position by position, so both sides must list the best next crossings in
    // the same order.
    for (size_t i = 0; i < verdict.Hint.size() && i < replay.BestNext.size(); ++i) {
        // A hint holds an index into Moves(); the value found there is what Passengers takes.
        const int32_t move = model.Moves()[static_cast<size_t>(verdict.Hint[i].Move)];
        FuzzCheck(ReferenceLoad(model.Passengers(move)) == replay.BestNext[i],
                  "hints of other loads");
    }
}

// Lines as the check file's reader counts them: a CR alone ends a line too.
uint64_t LineCount(std::string_view text) {
    TLineReader reader(text);
    reader.SetCrEndsLine(true);
    uint64_t lines = 0;
    // The pieces are thrown away and the length limit is the largest possible, as only the number
    // of lines matters here.
    while (reader.ReadLinePieces([](std::string_view) { return true; }, UINT64_MAX) !=
           TLineReader::TPieces::End) {
        ++lines;
    }
    return lines;
}

bool IsName(const std::vector<std::string>& names, const std::string& token) {
    for (const std::string& name : names) {
        if (name == token) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first separator wins, and its line feeds belong to neither part: in "a\n%%\nb" it is
    // found at 1, so the task is "a" and the text starts at 1 + 4 = 5, with "b".
    const size_t separator = input.find(Separator);
    // Kept in a named variable because `task` is only a view and needs the string alive while it
    // is read.
    const std::string fixedTask = WolfGoatCabbage();
    std::string_view task = fixedTask;
    std::string_view text = input;
    if (separator != std::string_view::npos) {
        task = input.substr(0, separator);
        text = input.substr(separator + Separator.size());
    }
    TTaskTables tables;
    TLineReader taskReader(task);
    if (!ReadTask(taskReader, tables)) return 0;
    const TTaskModel model(std::move(tables));
    const std::vector<std::string> names = Names(model);
    const uint64_t lines = LineCount(text);
    TLineReader lineReader(text);
    // Laid out like `names`, with a placeholder at 0, so one character number indexes both lists.
    std::vector<int64_t> counts(1, 0);
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
        counts.push_back(model.Character(k).Count);
    }
    TCheckFileReader reader(lineReader, names, counts);
    std::vector<TCheckedCrossing> crossings;
    uint64_t previous = 0;
    while (std::optional<TCheckedCrossing> crossing = reader.Next()) {
        // `previous` starts at zero, so line numbers begin at one, and the strict comparison also
        // rejects two crossings from one line.
        FuzzCheck(crossing->Line > previous && crossing->Line <= lines,
                  "a crossing out of the file's line order");
        previous = crossing->Line;
        int32_t last = 0;
        for (const TPassengers& p : crossing->Passengers) {
            // Passengers must come in ascending character number, which rules out repeats: after
            // 2, another 2 fails because 2 > 2 is false.
            FuzzCheck(p.Character > last && static_cast<size_t>(p.Character) <= names.size() &&
                          p.Count > 0,
                      "passengers that are no characters, or named twice");
            last = p.Character;
        }
        crossings.push_back(std::move(*crossing));
    }
    if (const std::optional<TCheckFileFault>& fault = reader.Fault()) {
        // By now `previous` is the line of the last accepted crossing, so the refused line must
        // come after it.
        FuzzCheck(fault->Line > previous && fault->Line <= lines,
                  "a refused line outside the file");
        FuzzCheck(fault->Token.size() <= reader.MaxTokenBytes(), "a refused token kept whole");
        if (fault->Kind == TCheckFileFault::TKind::UnknownName) {
            FuzzCheck(!IsName(names, fault->Token), "a name of the task refused as unknown");
        } else if (fault->Kind == TCheckFileFault::TKind::NoBlankAfterArrow) {
            FuzzCheck(!fault->Token.empty() && fault->Token.front() != ' ',
                      "a blank after the arrow refused as missing");
        } else {
            // A necessary condition only: a text no longer than the line limit cannot hold a line
            // that exceeds it.
            FuzzCheck(text.size() > reader.MaxLineBytes(), "a short line refused as too long");
        }
    } else if (ReferenceCanSearch(model)) {
        CheckVerdict(model, crossings);
    }
    return 0;
}
