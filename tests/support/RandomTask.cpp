/*
 * Draws random tasks from the caller's engine. GenerateTask fills the sheet and the reference form
 * side by side from the same draws: what goes into a cell as padded text goes into Check as a
 * count or an index, so the two must be changed together. GenerateSearchTask keeps characters,
 * seats and rules by name and caps the number of states instead.
 */
#include "support/RandomTask.h"

#include <algorithm>

#include "solver/CodePage.h"
#include "solver/TaskSheet.h"

namespace {

// The list must not be empty, since size() - 1 would wrap around. The result refers into `from`,
// so a pick from a temporary list has to be copied within the same statement, as the callers here
// do.
template <typename T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

int Roll(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Cells get stray blanks and tabs around them, which every reader trims away.
std::string Pad(std::mt19937& random, const std::string& text) {
    static const std::vector<std::string> pads{"", "", "", " ", "\t", "  "};
    return Pick(random, pads) + text + Pick(random, pads);
}

}  // namespace

TTestTask GenerateTask(std::mt19937& random) {
    static const std::vector<std::string> pool{"A", "B", "Wolf", Cp1251("Коза"), "c-5", "x1"};
    const std::string ghost = "Ghost";  // in no task's table
    TTestTask task;
    std::vector<std::string> names = pool;
    std::shuffle(names.begin(), names.end(), random);
    // A prefix of the shuffled pool holds no name twice, so index() below finds one character per
    // name.
    names.resize(static_cast<size_t>(Roll(random, 0, 4)));
    task.Names = names;
    const int n = static_cast<int>(names.size());

    for (const std::string& name : names) {
        const int64_t count = Pick(random, std::vector<int64_t>{-1, 0, 1, 1, 1, 2, 2, 3});
        std::string cell = std::to_string(count);
        // About half the counts of 1 are written as an empty or a non-numeric cell while Check
        // still gets 1, so a sheet reader has to take both as 1 to agree.
        if (count == 1 && Roll(random, 0, 1))
            cell = Pick(random, std::vector<std::string>{"", "one"});
        task.Sheet.Characters.push_back({Pad(random, name), Pad(random, cell)});
        task.Check.Counts.push_back(count);
    }

    auto index = [&](const std::string& name) {
        for (int k = 0; k < n; ++k) {
            if (names[static_cast<size_t>(k)] == name) return k + 1;
        }
        // A name outside the table gets n + 1, which the reference model reads as never on a bank;
        // with three characters Ghost is 4.
        return n + 1;
    };
    std::vector<std::string> seatChoices{"*", AnySeat(), BoatmanSeat(), ghost};
    seatChoices.insert(seatChoices.end(), names.begin(), names.end());
    std::vector<std::string> nameChoices = names;
    nameChoices.push_back(ghost);

    for (int row = Roll(random, 0, 4); row > 0; --row) {
        TTaskSheet::TBoatRow cells(3);
        std::vector<int> seats;
        for (std::string& cell : cells) {
            if (Roll(random, 0, 3) == 0) continue;  // empty seats between filled ones are packed
            const std::string seat = Pick(random, seatChoices);
            cell = Pad(random, seat);
            seats.push_back(seat == "*" || seat == AnySeat() ? -1
                            : seat == BoatmanSeat()          ? 0
                                                             : index(seat));
        }
        task.Sheet.Boat.push_back(cells);
        // A row of empty cells stays in the sheet but gives Check nothing. Passed to AddRowLoads,
        // an empty seat list would add the all-zero load and let the boat cross alone.
        if (!seats.empty()) {
            AddRowLoads(task.Check.Counts, seats, task.Check.Loads);
            task.Check.Rows.push_back(seats);
        }
    }

    for (int row = Roll(random, 0, 4); row > 0; --row) {
        const std::string first = Pick(random, nameChoices);
        const std::string relation = Pick(random, std::vector<std::string>{"x", ">=", "X", ""});
        const std::string second = Pick(random, nameChoices);
        const std::string neutralizer = Roll(random, 0, 2) ? "" : Pick(random, nameChoices);
        task.Sheet.Rules.push_back({Pad(random, first), Pad(random, relation), Pad(random, second),
                                    Pad(random, neutralizer)});
        // Any relation but >= becomes kind 0, and an empty neutralizer becomes index 0, the boat.
        task.Check.Rules.push_back({relation == ">=" ? 1 : 0, index(first), index(second),
                                    neutralizer.empty() ? 0 : index(neutralizer)});
    }
    return task;
}

TGeneratedTask GenerateSearchTask(std::mt19937& random) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H",
                                            "I", "J", "K", "L", "M", "N", "O", "P"};
    auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    auto name = [&] { return names[static_cast<size_t>(pick(0, pick(0, 1) ? 7 : 3))]; };

    TGeneratedTask task;
    // The boat's digit alone gives two states. A wide task of 15 characters reaches 2 * 2^15 =
    // 65536, exactly its limit below.
    int64_t states = 2;
    const bool wide = pick(0, 199) == 0;
    const int characters = wide ? pick(12, 15) : pick(0, 6);
    for (int i = 0; i < characters; ++i) {
        const int64_t count = wide               ? 1
                              : pick(0, 5) == 0  ? pick(-1, 0)
                              : pick(0, 15) == 0 ? pick(5, 3000)
                                                 : pick(1, pick(1, 6));
        // The first character too many ends the list: in a task that is not wide, from 2 states a
        // count of 2047 gives 4096 and stays, while 2048 gives 4098 and stops.
        if (states * (std::max<int64_t>(count, 0) + 1) > (wide ? 65536 : 4096)) break;
        states *= std::max<int64_t>(count, 0) + 1;
        // One time in four the name comes from the first eight whatever i is, so names can repeat.
        task.Characters.emplace_back(names[static_cast<size_t>(pick(0, 3) == 0 ? pick(0, 7) : i)],
                                     count);
    }
    auto seat = [&]() -> std::string {
        switch (pick(0, 5)) {
            case 0:
                return "*";
            case 1:
                return AnySeat();
            case 2:
                return BoatmanSeat();
            default:
                return name();
        }
    };
    const int rows = pick(0, 4);
    for (int i = 0; i < rows; ++i) {
        std::array<std::string, 3> row;
        const int seats = wide ? 1 : pick(1, 3);  // keeps the plain search quick on 2^16 states
        for (int j = 0; j < seats; ++j) row[static_cast<size_t>(j)] = seat();
        task.Boat.push_back(row);
    }
    const int rules = pick(0, 4);
    for (int i = 0; i < rules; ++i) {
        const auto kind = static_cast<uint8_t>(pick(0, 12) == 0 ? 2 : pick(0, 1));
        task.Rules.push_back({kind, name(), name(), pick(0, 2) == 0 ? name() : ""});
    }
    return task;
}
