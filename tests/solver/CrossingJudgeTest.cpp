/*
 * Puts single crossings of one small task to JudgeCrossing and compares the whole verdict: the
 * fault, the state that follows, and the broken rule with its bank. The rows share one constant
 * model but bring their own starting states, so none depends on the row before it. A verdict with
 * a fault carries state 0, and only a rule fault names a breach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/CrossingJudge.h"
#include "solver/SolveTask.h"
#include "solver/TaskSource.h"
#include "support/Farm.h"

namespace {

// The farm, the boatman alone or with one or two of its characters; the wolf may not stay with
// a goat, nor a goat with the cabbage, without the boat.
TTaskModel Farm() {
    TTaskTables tables = FarmCharacters();
    AddLoad(tables, BoatmanSeat());
    AddLoad(tables, "*");
    AddLoad(tables, "Goat", "Goat");
    // The order of these two calls gives the rule numbers the breaches report: 0 for wolf and
    // goat, 1 for goat and cabbage. The last 0 means that only the boat neutralizes the rule.
    tables.AddRule({TRuleKind::Exclusion, 1, 2, 0});
    tables.AddRule({TRuleKind::Exclusion, 2, 3, 0});
    return TTaskModel(std::move(tables));
}

}  // namespace

// The order shows in rows with two faults at once. A goat and the cabbage would leave the wolf
// with the other goat, yet the verdict is Load, because the rules come last.
TEST(CrossingJudge, TestsDirectionBankLoadAndRulesInThatOrder) {
    const TTaskModel farm = Farm();
    const int32_t start = farm.StartState();
    // A state is one number: the boat at the start adds 1 and a goat there adds 4. Two goats
    // crossing with the boat take off 9, and one coming back adds 5. State 12 below has the
    // cabbage alone at the start and the boat across.
    const int32_t goatsAcross = start - (1 + 2 * 4);  // the wolf and the cabbage at the start
    struct {
        const char* name;
        int32_t state;
        bool outward;
        std::vector<TPassengers> passengers;
        TCrossingVerdict expected;
    } rows[] = {
        {"both goats across", start, true, {{2, 2}}, {TCrossingFault::None, goatsAcross, {}}},
        {"a goat back", goatsAcross, false, {{2, 1}}, {TCrossingFault::None, goatsAcross + 5, {}}},
        {"back while the boat is at the start",
         start,
         false,
         {},
         {TCrossingFault::Direction, 0, {}}},
        {"the direction before anything else",
         goatsAcross,
         true,
         {{1, 7}},
         {TCrossingFault::Direction, 0, {}}},
        {"more goats than stand there", start, true, {{2, 3}}, {TCrossingFault::NotOnBank, 0, {}}},
        {"the wolf from the far bank",
         goatsAcross,
         false,
         {{1, 1}},
         {TCrossingFault::NotOnBank, 0, {}}},
        {"no character at all", start, true, {{4, 1}}, {TCrossingFault::NotOnBank, 0, {}}},
        {"the bank before the load",
         start,
         true,
         {{1, 1}, {2, 3}},
         {TCrossingFault::NotOnBank, 0, {}}},
        {"a goat and the cabbage", start, true, {{2, 1}, {3, 1}}, {TCrossingFault::Load, 0, {}}},
        {"both goats back to the start, which no rule binds; a count of 0 carries nobody",
         goatsAcross,
         false,
         {{2, 2}, {1, 0}},
         {TCrossingFault::None, start, {}}},
        {"the boatman alone leaves the wolf with the goats",
         start,
         true,
         {},
         {TCrossingFault::Rule, 0, TBreach{0, TBank::Start}}},
        {"the wolf leaves the goats with the cabbage",
         start,
         true,
         {{1, 1}},
         {TCrossingFault::Rule, 0, TBreach{1, TBank::Start}}},
        {"the boatman back alone leaves the wolf with the goats",
         12,
         false,
         {},
         {TCrossingFault::Rule, 0, TBreach{0, TBank::Far}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JudgeCrossing(farm, row.state, row.outward, row.passengers), row.expected);
    }
}
