/*
 * Plays and watches crossings on models read from the example task files. A game goes in a cycle:
 * passengers board from the bank where the boat stands, Cross either refuses with a cause or adds
 * a crossing to the history, and Undo, Redo and GoTo move along that history. Hints and the
 * shortest count need distances, which the session asks for through a callback. Frames turn a
 * state, or a point between two states, into the counts to draw on each bank and in the boat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlaySession.h"
#include "solver/SolveTask.h"
#include "solver/TaskFile.h"

namespace {

// Reads and solves an example, then hands back the model the solver worked on. The moves are
// copied out just for a caller that passes a vector, such as the test that watches the solution.
std::shared_ptr<const TTaskModel> Example(const std::string& file,
                                          std::vector<int32_t>* moves = nullptr) {
    TTaskSheet sheet;
    ReadTaskFile(std::string(FERRYWISE_SOURCE_DIR) + "/examples/" + file, sheet);
    TSheetSolution solved = SolveSheet(sheet);
    if (moves) *moves = solved.Result.Moves;
    return solved.Task;
}

// The wolf (1), the goat (2) and the cabbage (3); the boatman rows alone or with one of them.
struct TWolfGoatCabbage : ::testing::Test {
    std::shared_ptr<const TTaskModel> Model = Example("wolf-goat-cabbage.tsk");
    // Built from *Model, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    TDistances Distances{*Model};
    // The callback returns the address of the fixture's own Distances. Session is declared last
    // and so destroyed first, which keeps that pointer valid as long as the session lives.
    TPlaySession Session =
        TPlaySession::Play(Model, Model->StartState(), [this] { return &Distances; });

    // The bank is looked up from the session's state, so the same call works after an odd or an
    // even number of crossings. A failed ASSERT leaves this helper only; the calling test goes on.
    void Board(std::initializer_list<int> characters) {
        for (const int k : characters) {
            const TTokenPlace bank =
                TTaskModel::BoatAtStart(Session.State()) ? TTokenPlace::Start : TTokenPlace::Far;
            ASSERT_EQ(Session.Board(bank, k), TBoarding::Boarded) << "character " << k;
        }
    }
};

TEST_F(TWolfGoatCabbage, BoardingFollowsTheBoatsBankAndTheCounts) {
    struct TClick {
        TTokenPlace Place;
        int Character;
        TBoarding Result;
        // Counts by character number after the click; characters start at 1, so slot 0 stays 0.
        std::vector<int64_t> Aboard;
    };
    // The clicks share one session and depend on their order. The second click on the goat finds
    // none left because the only one is already aboard. The wolf may join it although no row of
    // the boat table takes two passengers: boarding checks the bank and the counts, and the load
    // is judged by Cross.
    const std::vector<TClick> clicks{
        {TTokenPlace::Far, 2, TBoarding::OtherBank, {0, 0, 0, 0}},
        {TTokenPlace::Start, 2, TBoarding::Boarded, {0, 0, 1, 0}},
        {TTokenPlace::Start, 2, TBoarding::NoneLeft, {0, 0, 1, 0}},
        {TTokenPlace::Start, 1, TBoarding::Boarded, {0, 1, 1, 0}},
        {TTokenPlace::Boat, 1, TBoarding::Ashore, {0, 0, 1, 0}},
        {TTokenPlace::Boat, 1, TBoarding::NoneLeft, {0, 0, 1, 0}},
        {TTokenPlace::Start, 0, TBoarding::NotPlaying, {0, 0, 1, 0}},
        {TTokenPlace::Start, 4, TBoarding::NotPlaying, {0, 0, 1, 0}},
    };
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        EXPECT_EQ(Session.Board(clicks[i].Place, clicks[i].Character), clicks[i].Result);
        EXPECT_EQ(Session.Aboard(), clicks[i].Aboard);
    }
    // Those aboard leave their bank in the frame and sit in the boat.
    const TSceneFrame frame = Session.Frame();
    EXPECT_EQ(frame.Boat, (std::vector<int64_t>{0, 0, 1, 0}));
    EXPECT_EQ(frame.Start, (std::vector<int64_t>{1, 1, 0, 1}));
    EXPECT_EQ(frame.Far, (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(frame.BoatAt, 0);
}

TEST_F(TWolfGoatCabbage, RefusalsNameTheirCauseAndLeaveThePosition) {
    struct TRow {
        const char* Name;
        std::vector<int> Aboard;
        TRefusal Refusal;
        // Rules count from 0: 0 is the wolf with the goat, 1 the goat with the cabbage. The -1 of
        // the load row is not compared. When the boatman leaves alone both rules are broken, and
        // the first is the one reported.
        int32_t Rule;  // index of the rule broken, for a Rule refusal
    };
    const std::vector<TRow> rows{
        {"the goat left with the cabbage", {1}, TRefusal::Rule, 1},
        {"the wolf left with the goat", {3}, TRefusal::Rule, 0},
        {"the boatman alone leaves the wolf with the goat", {}, TRefusal::Rule, 0},
        {"two passengers and the boatman", {1, 2}, TRefusal::Load, -1},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A refused crossing keeps its passengers aboard, so the load of the row before must be
        // put ashore first.
        Session.Unload();
        for (const int k : row.Aboard) Session.Board(TTokenPlace::Start, k);
        const std::vector<int64_t> aboard = Session.Aboard();
        const TPlayVerdict verdict = Session.Cross();
        EXPECT_EQ(verdict.Refusal, row.Refusal);
        if (row.Refusal == TRefusal::Rule) {
            ASSERT_TRUE(verdict.Breach);
            EXPECT_EQ(verdict.Breach->Rule, row.Rule);
            EXPECT_EQ(verdict.Breach->Bank, TBank::Start);
        }
        EXPECT_EQ(Session.Position(), 0);
        EXPECT_EQ(Session.Count(), 0);
        EXPECT_EQ(Session.State(), Model->StartState());
        EXPECT_EQ(Session.Aboard(), aboard);
    }
}

// Crosses with the goat and returns empty, undoes both crossings and redoes one. The session then
// stands at position 1 of 2, the point from which a different second crossing can replace the old
// one.
TEST_F(TWolfGoatCabbage, UndoRedoAndANewCrossingDropsTheRedo) {
    Board({2});
    const TPlayVerdict first = Session.Cross();
    ASSERT_EQ(first.Refusal, TRefusal::None);
    EXPECT_EQ(Session.State(), first.After);
    EXPECT_EQ(Session.Aboard(), (std::vector<int64_t>{0, 0, 0, 0}));
    ASSERT_EQ(Session.Cross().Refusal, TRefusal::None);  // the boatman comes back alone
    EXPECT_EQ(Session.Position(), 2);
    EXPECT_TRUE(Session.Undo());
    EXPECT_TRUE(Session.Undo());
    EXPECT_FALSE(Session.Undo());
    EXPECT_EQ(Session.State(), Model->StartState());
    EXPECT_TRUE(Session.Redo());
    EXPECT_EQ(Session.State(), first.After);
    // Redo moves the position but leaves the history whole: the second crossing still counts
    // although it is undone.
    EXPECT_EQ(Session.Count(), 2);
    // The goat goes back instead: the crossing that could have been redone is gone.
    Board({2});
    ASSERT_EQ(Session.Cross().Refusal, TRefusal::None);
    EXPECT_EQ(Session.State(), Model->StartState());
    // One crossing kept plus the new one makes 2 again; had the old second crossing stayed in the
    // history, there would be 3.
    EXPECT_EQ(Session.Count(), 2);
    EXPECT_FALSE(Session.Redo());
    // Moving through the crossings empties the boat.
    Board({2});
    EXPECT_TRUE(Session.Undo());
    EXPECT_FALSE(Session.AnyoneAboard());
}

TEST_F(TWolfGoatCabbage, CrossingFrameCarriesTheLoadBetweenTheBanks) {
    Board({2});
    // Taken before Cross, which replaces the session's state; the frame needs both ends of the
    // crossing.
    const int32_t from = Session.State();
    ASSERT_EQ(Session.Cross().Refusal, TRefusal::None);
    const TSceneFrame outwards = Session.CrossingFrame(from, Session.State(), 0.25);
    EXPECT_EQ(outwards.Boat, (std::vector<int64_t>{0, 0, 1, 0}));
    // During the crossing the wolf is still on the start bank, while the goat is on neither bank,
    // so nobody is drawn twice.
    EXPECT_EQ(outwards.Start[1], 1);
    EXPECT_EQ(outwards.Start[2], 0);
    EXPECT_EQ(outwards.Far[2], 0);
    EXPECT_DOUBLE_EQ(outwards.BoatAt, 0.25);
    // Back again: the boat moves from the far bank, 1 towards 0.
    const TSceneFrame back = Session.CrossingFrame(Session.State(), from, 0.25);
    EXPECT_EQ(back.Boat, (std::vector<int64_t>{0, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(back.BoatAt, 0.75);
    // At rest on the far bank: the goat ashore there, the boat empty.
    EXPECT_EQ(Session.Frame().Far[2], 1);
    EXPECT_EQ(Session.Frame().Boat, (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(Session.Frame().BoatAt, 1);
}

// Starts a second game from the state after one crossing. Its own history begins at 0, while the
// shortest count is measured from the state it was given.
TEST_F(TWolfGoatCabbage, AGameMayStartAtAnyState) {
    Board({2});
    ASSERT_EQ(Session.Cross().Refusal, TRefusal::None);
    const int32_t state = Session.State();
    TPlaySession later = TPlaySession::Play(Model, state, [this] { return &Distances; });
    EXPECT_EQ(later.Position(), 0);
    EXPECT_EQ(later.State(), state);
    EXPECT_EQ(later.Shortest(), static_cast<int32_t>(Distances.Distance(state)));
    EXPECT_EQ(later.Board(TTokenPlace::Start, 1), TBoarding::OtherBank);
    // The start state is the highest number a state can have, so its successor and -1 are the
    // nearest numbers outside the range on either side.
    EXPECT_THROW((void)TPlaySession::Play(Model, Model->StartState() + 1), std::out_of_range);
    EXPECT_THROW((void)TPlaySession::Play(Model, -1), std::out_of_range);
}

// No callback is given, so the session has nothing to measure with: the hint is not reachable, the
// shortest count is -1 and the boat stays empty.
TEST(PlaySession, WithoutDistancesAHintFindsNothing) {
    const auto model = Example("wolf-goat-cabbage.tsk");
    TPlaySession session = TPlaySession::Play(model, model->StartState());
    EXPECT_FALSE(session.Hint().Reachable);
    EXPECT_EQ(session.Shortest(), -1);
    EXPECT_FALSE(session.AnyoneAboard());
}

TEST(PlaySession, WatchingStepsThroughTheSolutionAndBoardsNobody) {
    std::vector<int32_t> moves;
    const auto model = Example("missionaries-cannibals.tsk", &moves);
    ASSERT_FALSE(moves.empty());
    TPlaySession session = TPlaySession::Watch(model, moves);
    EXPECT_FALSE(session.Playing());
    EXPECT_EQ(session.Count(), static_cast<int>(moves.size()));
    EXPECT_EQ(session.Board(TTokenPlace::Start, 1), TBoarding::NotPlaying);
    EXPECT_EQ(session.Cross().Refusal, TRefusal::Watching);
    // A target past the end is brought back to the last crossing, which for a solution is the goal
    // with nobody left on the start bank.
    EXPECT_TRUE(session.GoTo(session.Count() + 5));
    EXPECT_EQ(session.Position(), session.Count());
    EXPECT_TRUE(session.AtGoal());
    EXPECT_EQ(session.Frame().Start, std::vector<int64_t>(session.Frame().Start.size(), 0));
}

class FollowingHints : public ::testing::TestWithParam<const char*> {};

// Each hint loads the boat itself, which is why Cross follows it with no boarding in between. The
// loop takes exactly the shortest number of crossings, so one wasted move would miss the goal.
TEST_P(FollowingHints, ReachTheGoalInTheShortestNumber) {
    const auto model = Example(GetParam());
    const TDistances distances(*model);
    // The session keeps a callback that refers to the local distances, so they are declared before
    // it and outlive it.
    TPlaySession session =
        TPlaySession::Play(model, model->StartState(), [&] { return &distances; });
    const int32_t shortest = session.Shortest();
    ASSERT_GT(shortest, 0);
    for (int32_t made = 0; made < shortest; ++made) {
        const THint hint = session.Hint();
        ASSERT_TRUE(hint.Reachable);
        // Counted from the present state: for the wolf, the goat and the cabbage it runs 7, 6, 5
        // and so on down to 1.
        EXPECT_EQ(hint.Remaining, shortest - made);
        ASSERT_EQ(session.Cross().Refusal, TRefusal::None) << "crossing " << made + 1;
    }
    EXPECT_TRUE(session.AtGoal());
    EXPECT_EQ(session.Position(), shortest);
    EXPECT_EQ(session.Hint().Move, 0);
    EXPECT_EQ(session.Cross().Refusal, TRefusal::AtGoal);
}

INSTANTIATE_TEST_SUITE_P(Examples, FollowingHints,
                         ::testing::Values("wolf-goat-cabbage.tsk", "missionaries-cannibals.tsk",
                                           "jealous-husbands.tsk", "family-and-thief.tsk"),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in the name
                             // of a parameter, and the names must differ. The file name is cut at
                             // its dot and loses its hyphens: "wolf-goat-cabbage.tsk" becomes
                             // "wolfgoatcabbage".
                             std::string name;
                             for (const char c : std::string(info.param)) {
                                 if (c == '.') break;
                                 // isalnum is undefined for negative values, which a plain char
                                 // may hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
