/*
 * Turns one fuzz input into the forms the targets need, an in-memory file or a task sheet, and
 * holds the solver's results against the reference model. ReferenceTask first rewrites a model for
 * that, decoding every move value into a load per character. CheckSearch then tests the solution's
 * crossings on that copy and, for small tasks, compares their number with a plain search. A
 * mismatch ends in FuzzCheck, which aborts the process, so code after a check can rely on its
 * condition.
 */
#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/ReferenceModel.h"

namespace {

// The plain search keeps its states in a map: keep it to tasks it finishes in milliseconds.
constexpr uint64_t PlainSearchStates = 1024;
constexpr size_t PlainSearchMoves = 64;

// The passengers of a move value, or an empty load when the value reaches past the top digit.
TLoad DecodeMove(const TTaskModel& task, int64_t value) {
    const int32_t n = task.CharacterCount();
    TLoad load(static_cast<size_t>(n));
    FuzzCheck(value % 2 == 1, "a move value without the boat");
    // The lowest digit, in base 2, is the boat; character k follows in base Count + 1. With counts
    // 1 and 2 the value 11 gives boat 1, then 5 % 2 = 1 and 2 % 3 = 2, leaving 0; the value 13
    // leaves 1 and fails the last check.
    value /= 2;
    for (int32_t k = 1; k <= n; ++k) {
        const int64_t radix = task.Character(k).Count + 1;
        load[static_cast<size_t>(k - 1)] = value % radix;
        value /= radix;
    }
    FuzzCheck(value == 0, "a move value beyond the top digit");
    return load;
}

}  // namespace

void FuzzCheck(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

TMemoryFile::TMemoryFile(const uint8_t* data, size_t size)
    : Descriptor(memfd_create("fuzz-input", MFD_CLOEXEC)) {
    FuzzCheck(Descriptor >= 0, "memfd_create");
    size_t done = 0;
    while (done < size) {
        // A write may take fewer bytes than asked, so it is repeated from where it stopped. A
        // result of 0 counts as a failure, since the loop would make no progress.
        const ssize_t put = ::write(Descriptor, data + done, size - done);
        FuzzCheck(put > 0, "writing the memory file");
        done += static_cast<size_t>(put);
    }
    FuzzCheck(lseek(Descriptor, 0, SEEK_SET) == 0, "rewinding the memory file");
}

TMemoryFile::~TMemoryFile() { ::close(Descriptor); }

// The path names this process's open descriptor, so it can be opened only while the object lives.
std::string TMemoryFile::Path() const { return "/proc/self/fd/" + std::to_string(Descriptor); }

TTaskSheet SheetFromBytes(std::string_view bytes) {
    TTaskSheet sheet;
    int table = -1;
    while (!bytes.empty()) {
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.starts_with('#')) {
            // A fourth "#" line leads back to the characters, (2 + 1) % 3 = 0, and adds to their
            // rows. Rows before the first such line are dropped.
            table = (table + 1) % 3;
            continue;
        }
        if (table < 0) continue;
        const char separator = line.find('|') != std::string_view::npos ? '|' : ' ';
        std::array<std::string, 4> cells;
        std::string_view rest = line;
        for (size_t i = 0; i < cells.size() && !rest.empty(); ++i) {
            const size_t cut = std::min(rest.find(separator), rest.size());
            cells[i] = rest.substr(0, cut);
            rest.remove_prefix(std::min(cut + 1, rest.size()));
        }
        if (table == 0) sheet.Characters.push_back({cells[0], cells[1]});
        if (table == 1) sheet.Boat.push_back({cells[0], cells[1], cells[2]});
        if (table == 2) sheet.Rules.push_back(cells);
    }
    return sheet;
}

uint64_t SheetStates(const TTaskSheet& sheet) {
    TTaskTables tables;
    for (const auto& row : sheet.Characters) {
        const std::string_view name = Trim(row[0]);
        if (!name.empty()) tables.AddCharacter(std::string(name), TrimToInt(row[1], 1));
    }
    return tables.StateCount();
}

TCheckTask ReferenceTask(const TTaskModel& model) {
    TCheckTask task;
    const int32_t n = model.CharacterCount();
    for (int32_t k = 1; k <= n; ++k) task.Counts.push_back(model.Character(k).Count);
    for (const int32_t value : model.Moves()) task.Loads.push_back(DecodeMove(model, value));
    for (const TRule& rule : model.Rules()) {
        task.Rules.push_back(
            {static_cast<int>(rule.Kind), rule.First, rule.Second, rule.Neutralizer});
    }
    return task;
}

bool ReferenceCanSearch(const TTaskModel& task) {
    return task.StateCount() <= PlainSearchStates && task.Moves().size() <= PlainSearchMoves;
}

void CheckSearch(const TTaskModel& model, std::span<const int32_t> moves, bool solved) {
    const TCheckTask task = ReferenceTask(model);
    std::vector<TLoad> crossings;
    if (solved) {
        for (const int32_t move : moves) crossings.push_back(DecodeMove(model, move));
        FuzzCheck(CheckSolution(task, crossings).empty(), CheckSolution(task, crossings));
    }
    // The legality test above runs for tasks of any size; only the comparison with the plain
    // search is limited.
    if (!ReferenceCanSearch(model)) return;
    const TBfsResult shortest = ShortestSolution(task);
    FuzzCheck(solved == (shortest.Length >= 0), "the plain search disagrees on solvability");
    if (solved) {
        FuzzCheck(static_cast<int>(crossings.size()) == shortest.Length,
                  "the solution is longer than the plain search's");
    }
}
