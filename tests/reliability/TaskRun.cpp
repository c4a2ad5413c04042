/*
 * Reads Ferrywise's answers back as counts per character and holds them against the reference
 * search. SheetCrossings takes structured outcome rows and ConsoleCrossings takes printed text,
 * which ConsoleOutputInProcess can produce without starting a process; both hand the passenger
 * names to ParseLoad. ExpectMatchesSearch then judges either result, with std::nullopt standing
 * for "no solution" throughout.
 */
#include "TaskRun.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "console/ConsoleTask.h"
#include "solver/CodePage.h"
#include "solver/TextFile.h"

namespace {

// Passenger names separated by blanks as a load; an unknown name gives a load of the wrong
// shape, which the checker refuses.
TLoad ParseLoad(const TTestTask& task, const std::string& text) {
    TLoad load(task.Names.size(), 0);
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const auto found = std::find(task.Names.begin(), task.Names.end(), word);
        if (found == task.Names.end()) return {};
        // Repeated names add up: with names c1 and c2, the text "c1 c2 c1" becomes {2, 1}.
        ++load[static_cast<size_t>(found - task.Names.begin())];
    }
    return load;
}

}  // namespace

TCrossings SheetCrossings(const TTestTask& task, const TSolveOutcome& outcome) {
    // An outcome of any kind but Solution is read as no solution, and one that is not NoSolution
    // either also fails the test here.
    if (outcome.Kind != TOutcomeKind::Solution) {
        EXPECT_EQ(outcome.Kind, TOutcomeKind::NoSolution);
        return std::nullopt;
    }
    std::vector<TLoad> crossings;
    for (size_t r = 0; r < outcome.Rows.size(); ++r) {
        EXPECT_EQ(outcome.Rows[r].Number, static_cast<int32_t>(r + 1));
        EXPECT_EQ(outcome.Rows[r].Arrow, r % 2 == 0 ? "->" : "<-");
        crossings.push_back(ParseLoad(task, outcome.Rows[r].Load));
    }
    return crossings;
}

TCrossings ConsoleCrossings(const TTestTask& task, const std::string& output) {
    if (output == Cp866("Решения нет") + "\r\n") return std::nullopt;
    std::vector<TLoad> crossings;
    std::istringstream lines(output);
    std::string line;
    std::getline(lines, line);
    const std::string head = Cp866("Найдено решение из ");
    const std::string tail = Cp866(" ходов") + "\r";
    EXPECT_TRUE(line.starts_with(head) && line.ends_with(tail)) << line;
    // The offset is capped at the line's length, so a line shorter than the expected head is not
    // read past its end; atoi then meets the terminator and gives 0.
    const int length = std::atoi(line.c_str() + std::min(head.size(), line.size()));
    while (std::getline(lines, line)) {
        // getline removes only the "\n". The "\r" left behind counts as a blank in ParseLoad, so
        // it never sticks to the last name.
        EXPECT_TRUE(line.ends_with("\r"));
        EXPECT_EQ(line.substr(0, 2), crossings.size() % 2 == 0 ? " >" : " <");
        crossings.push_back(ParseLoad(task, line.substr(2)));
    }
    EXPECT_EQ(static_cast<size_t>(length), crossings.size());
    return crossings;
}

std::string ConsoleOutputInProcess(const std::string& path) {
    TTaskTables tables;
    TFileHandle handle = OpenForReading(path);
    TLineReader reader(handle.Get(), path);
    EXPECT_TRUE(ReadTask(reader, tables));
    const TTaskModel task(std::move(tables));
    TSolver solver;
    return solver.Solve(task) ? PrintSolution(task, solver, TConsoleEncoding::Oem866)
                              : Cp866("Решения нет") + "\r\n";
}

void ExpectMatchesSearch(const TCrossings& crossings, const TCheckTask& check,
                         const TBfsResult& shortest) {
    if (shortest.Length < 0) {
        EXPECT_FALSE(crossings) << "a solution where the plain search finds none";
        return;
    }
    // ASSERT_TRUE leaves the function on failure, so the optional is dereferenced below only when
    // it holds a value.
    ASSERT_TRUE(crossings) << "no solution where the plain search finds one of " << shortest.Length;
    EXPECT_EQ(static_cast<int>(crossings->size()), shortest.Length);
    EXPECT_EQ(CheckSolution(check, *crossings), "");
}

TTempFolder::TTempFolder() {
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/ferrywise-test-XXXXXX";
    Path = mkdtemp(name);
}

TTempFolder::~TTempFolder() { std::filesystem::remove_all(Path); }
