/*
 * Checks how a crossing puzzle typed as tables of text cells becomes a playable task, mostly on
 * the wolf, the goat and the cabbage. A sheet goes either into TCrossingTask::FromSheet, which
 * finds a shortest solution itself, or into FromSolution, which takes a list of moves and holds it
 * against the sheet; both give null when they refuse. The model of an accepted task then feeds a
 * TPlaySession, where characters are boarded by index and each crossing is accepted or refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CrossingTask.h"
#include "core/PlaySession.h"
#include "support/TestText.h"

namespace {

// The wolf, the goat and the cabbage, with a rule row the solve skips before the real ones and
// cells typed with blanks around them.
TTaskSheet WolfGoatCabbage() {
    TTaskSheet sheet;
    sheet.Characters = {{W(" Волк "), "1"}, {W("Коза"), "1"}, {W("Капуста"), "1"}};
    // The boatman goes alone or with one passenger, so two characters aboard match no row.
    sheet.Boat = {{W("(лодочник)"), "", ""}, {W("(лодочник)"), W("(любой)"), ""}};
    sheet.Rules = {{"", "x", W("Коза"), ""},
                   {W(" Волк "), "", W("Коза"), ""},
                   {W("Коза"), " x ", W("Капуста"), ""}};
    return sheet;
}

TEST(CrossingTask, NamesAndRulesAreUtf8AsTheTablesShowThem) {
    const auto task = TCrossingTask::FromSheet(WolfGoatCabbage());
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Names(), (std::vector<std::string>{"", "Волк", "Коза", "Капуста"}));
    // The added row uses names that the characters table does not hold, and its text still comes
    // out: RuleTexts does not need a name to be known. A filled fourth cell follows a colon.
    TTaskSheet family = WolfGoatCabbage();
    family.Rules.push_back({W("Отец"), ">=", W("Дочь"), W(" Мать ")});
    EXPECT_EQ(RuleTexts(family),
              (std::vector<std::string>{"Волк x Коза", "Коза x Капуста", "Отец >= Дочь : Мать"}));
    // The sheet has three rule rows but the model only rules 0 and 1, so 2 and -1 are both out of
    // range and give an empty text.
    EXPECT_EQ(task->RuleText(2), "");
    EXPECT_EQ(task->RuleText(-1), "");
    EXPECT_EQ(task->Shortest(), 7);
    ASSERT_EQ(task->SolutionMoves().size(), size_t{7});
    EXPECT_EQ(task->LoadText(task->SolutionMoves().front()), "Коза ");
}

TEST(CrossingTask, ARefusedCrossingNamesTheRuleOfTheModel) {
    const auto task = TCrossingTask::FromSheet(WolfGoatCabbage());
    ASSERT_TRUE(task);
    struct TRow {
        const char* Name;
        // Index into Names(), where 0 is the empty entry: 1 is the wolf, 3 the cabbage.
        int Aboard;
        std::string Rule;
    };
    const std::vector<TRow> rows{
        {"the goat left with the cabbage", 1, "Коза x Капуста"},
        {"the wolf left with the goat", 3, "Волк x Коза"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TPlaySession session = TPlaySession::Play(task->SharedModel(), task->Start());
        ASSERT_EQ(session.Board(TTokenPlace::Start, row.Aboard), TBoarding::Boarded);
        const TPlayVerdict verdict = session.Cross();
        ASSERT_EQ(verdict.Refusal, TRefusal::Rule);
        ASSERT_TRUE(verdict.Breach);
        EXPECT_EQ(task->RuleText(verdict.Breach->Rule), row.Rule);
    }
}

TEST(CrossingTask, ATaskTooBigToPlayIsRefusedBeforeAnySearch) {
    TTaskSheet sheet;
    // A count of n can be split between the banks in n + 1 ways and the boat's bank doubles that:
    // 2 * 2048 * 2048 = 8388608 states are refused, 2 * 2048 * 1023 = 4190208 are accepted. The
    // accepted sheet cannot be solved, as its boat takes no passenger, so a task that is not null
    // may still have no solution.
    sheet.Characters = {{"a", "2047"}, {"b", "2047"}};
    sheet.Boat = {{W("(лодочник)"), "", ""}};
    EXPECT_EQ(TCrossingTask::FromSheet(sheet), nullptr);
    sheet.Characters = {{"a", "2047"}, {"b", "1022"}};
    EXPECT_NE(TCrossingTask::FromSheet(sheet), nullptr);
}

// The moves of a sheet's model, each given as a per-character list of its passengers.
std::vector<int32_t> MovesOf(const TTaskModel& model,
                             const std::vector<std::vector<int64_t>>& loads) {
    std::vector<int32_t> moves;
    // value() throws when there is no move, which fails the test. A load that no boat row allows
    // still has a move here, so having a move number does not mean that the boat carries the load.
    for (const auto& load : loads) moves.push_back(model.MoveOf(load).value());
    return moves;
}

TEST(CrossingTask, ASolutionFoundElsewhereIsTakenOnlyWhenItObeysTheTask) {
    const TTaskSheet sheet = WolfGoatCabbage();
    const auto solved = TCrossingTask::FromSheet(sheet);
    ASSERT_TRUE(solved);
    const std::vector<int32_t> found = solved->SolutionMoves();
    const TTaskModel& model = solved->TaskModel();
    std::vector<int32_t> wolfFirst = found;
    wolfFirst.front() = MovesOf(model, {{1, 1, 0, 0}}).front();
    std::vector<int32_t> twoAboard = found;
    twoAboard.front() = MovesOf(model, {{1, 0, 1, 1}}).front();
    struct TRow {
        const char* Name;
        std::vector<int32_t> Moves;
        bool Taken;
    };
    const std::vector<TRow> rows{
        {"the solve's own crossings", found, true},
        {"none known", {}, true},
        {"one crossing short of the goal", {found.begin(), found.end() - 1}, false},
        {"the goat left with the cabbage", wolfFirst, false},
        {"a load no boat row allows", twoAboard, false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto task = TCrossingTask::FromSolution(sheet, row.Moves);
        ASSERT_EQ(task != nullptr, row.Taken);
        if (!task) continue;
        EXPECT_EQ(task->SolutionMoves(), row.Moves);
        EXPECT_EQ(task->Names(), solved->Names());
        EXPECT_TRUE(task->HasDistances());
        // Holds for the empty list too, so a task with distances does not take this length from
        // the moves it was given.
        EXPECT_EQ(task->Shortest(), 7);
    }
}

// 22 characters of one each and a boatman who takes one of them: 2^23 states, beyond what is
// played with distances, and a solution of 43 crossings that needs no search to write.
TEST(CrossingTask, ATaskBeyondThePlayLimitIsWatchedAndPlayedWithoutDistances) {
    TTaskSheet sheet;
    constexpr int Characters = 22;
    for (int k = 0; k < Characters; ++k) {
        sheet.Characters.push_back({std::string(1, static_cast<char>('a' + k)), "1"});
    }
    sheet.Boat = {{W("(лодочник)"), "", ""}, {W("(лодочник)"), W("(любой)"), ""}};
    EXPECT_EQ(TCrossingTask::FromSheet(sheet), nullptr);
    const auto unsolved = TCrossingTask::FromSolution(sheet, {});
    ASSERT_TRUE(unsolved);
    ASSERT_GT(unsolved->TaskModel().StateCount(), MaxPlayStates);
    EXPECT_FALSE(unsolved->HasDistances());
    EXPECT_EQ(unsolved->Distances(), nullptr);
    EXPECT_EQ(unsolved->Shortest(), -1);

    std::vector<std::vector<int64_t>> loads;
    for (int k = 0; k < Characters; ++k) {
        std::vector<int64_t> one(Characters + 1, 0);
        one[static_cast<size_t>(k) + 1] = 1;
        loads.push_back(one);
        // An empty return follows each passenger but the last: 22 trips over and 21 back make 43
        // crossings.
        if (k + 1 < Characters) loads.emplace_back(Characters + 1, 0);
    }
    const std::vector<int32_t> moves = MovesOf(unsolved->TaskModel(), loads);
    const auto task = TCrossingTask::FromSolution(sheet, moves);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Shortest(), 2 * Characters - 1);

    TPlaySession watched = TPlaySession::Watch(task->SharedModel(), task->SolutionMoves());
    EXPECT_EQ(watched.Count(), 2 * Characters - 1);
    ASSERT_TRUE(watched.GoTo(watched.Count()));
    EXPECT_TRUE(watched.AtGoal());

    TPlaySession played = TPlaySession::Play(task->SharedModel(), task->Start(),
                                             [task] { return task->Distances(); });
    ASSERT_EQ(played.Board(TTokenPlace::Start, 1), TBoarding::Boarded);
    // Boarding does not check the boat rows, so a second passenger gets in and only Cross refuses
    // the load. Unload empties the boat so that character 2 can then go alone.
    ASSERT_EQ(played.Board(TTokenPlace::Start, 2), TBoarding::Boarded);
    EXPECT_EQ(played.Cross().Refusal, TRefusal::Load);
    played.Unload();
    ASSERT_EQ(played.Board(TTokenPlace::Start, 2), TBoarding::Boarded);
    EXPECT_EQ(played.Cross().Refusal, TRefusal::None);
    // With no distances the hint reports the goal as unreachable and the session's length is -1,
    // although the task itself knows a solution of 43 crossings.
    EXPECT_FALSE(played.Hint().Reachable);
    EXPECT_EQ(played.Shortest(), -1);
}

}  // namespace
