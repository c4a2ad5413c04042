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
    TTaskSheet family = WolfGoatCabbage();
    family.Rules.push_back({W("Отец"), ">=", W("Дочь"), W(" Мать ")});
    EXPECT_EQ(RuleTexts(family),
              (std::vector<std::string>{"Волк x Коза", "Коза x Капуста", "Отец >= Дочь : Мать"}));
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
    sheet.Characters = {{"a", "2047"}, {"b", "2047"}};
    sheet.Boat = {{W("(лодочник)"), "", ""}};
    EXPECT_EQ(TCrossingTask::FromSheet(sheet), nullptr);
    sheet.Characters = {{"a", "2047"}, {"b", "1022"}};
    EXPECT_NE(TCrossingTask::FromSheet(sheet), nullptr);
}

}  // namespace
