/*
 * Turns solutions into storyboard pages and checks the captions, the people on each bank and the
 * place of each panel. OfSolution takes a task and a language. Panels then gives the panels of one
 * page, while Panel gives one by its crossing number over the whole storyboard. Character names
 * come from the task in either language; only the words around them change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CrossingTask.h"
#include "core/StoryboardPages.h"
#include "solver/TaskFile.h"
#include "support/TestText.h"

namespace {

std::shared_ptr<TCrossingTask> Example(const std::string& file) {
    TTaskSheet sheet;
    ReadTaskFile(std::string(FERRYWISE_SOURCE_DIR) + "/examples/" + file, sheet);
    return TCrossingTask::FromSheet(sheet);
}

using TLines = std::vector<std::string>;

TEST(StoryboardPages, PanelsTellWhoCrossedAndWhoStandsWhere) {
    const auto task = Example("wolf-goat-cabbage.tsk");
    ASSERT_TRUE(task);
    const TStoryboardPages pages = TStoryboardPages::OfSolution(task, TLanguage::Russian);
    ASSERT_EQ(pages.CrossingCount(), 7);
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(pages.Title(), "Переправа: ходов 7");
    EXPECT_EQ(pages.PageTitle(0), "Лист 1 из 1");
    const std::vector<TStoryPanel> panels = pages.Panels(0);
    // Panel 0 shows the position before the first crossing, so 7 crossings make 8 panels, which
    // fill one page of two columns by four rows.
    ASSERT_EQ(panels.size(), size_t{8});
    EXPECT_EQ(panels[0].Caption, "Начало");
    EXPECT_EQ(panels[0].StartBank, (TLines{"Волк", "Коза", "Капуста"}));
    EXPECT_EQ(panels[0].FarBank, TLines{});
    EXPECT_TRUE(panels[0].BoatAtStart);
    EXPECT_EQ(panels[1].Caption, "1. → Коза");
    EXPECT_EQ(panels[1].StartBank, (TLines{"Волк", "Капуста"}));
    EXPECT_EQ(panels[1].FarBank, TLines{"Коза"});
    EXPECT_FALSE(panels[1].BoatAtStart);
    // Even crossings bring the boat back, so the arrow turns round; with no passengers the caption
    // says that the boat is empty.
    EXPECT_EQ(panels[2].Caption, "2. ← лодка пустая");
    EXPECT_EQ(panels[7].FarBank, (TLines{"Волк", "Коза", "Капуста"}));
    // Read down the first column, then down the second.
    for (const TStoryPanel& panel : panels) {
        SCOPED_TRACE(panel.Crossing);
        // Panel 5 stands in column 5 / 4 = 1 and row 5 % 4 = 1.
        EXPECT_EQ(panel.Column, panel.Crossing / 4);
        EXPECT_EQ(panel.Row, panel.Crossing % 4);
    }
    EXPECT_EQ(TStoryboardPages::OfSolution(task, TLanguage::English).Panels(0)[2].Caption,
              "2. ← empty boat");
}

TEST(StoryboardPages, CountsAndLaterPages) {
    const auto task = Example("missionaries-cannibals.tsk");
    ASSERT_TRUE(task);
    const TStoryboardPages pages = TStoryboardPages::OfSolution(task, TLanguage::English);
    ASSERT_EQ(pages.CrossingCount(), 11);
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.PageTitle(1), "Page 2 of 2");
    EXPECT_EQ(pages.Panel(0).StartBank, (TLines{"Миссионер ×3", "Каннибал ×3"}));
    const std::vector<TStoryPanel> second = pages.Panels(1);
    // 11 crossings make 12 panels: 8 on the first page and 4 on the second, whose places start
    // again from column 0, row 0.
    ASSERT_EQ(second.size(), size_t{4});
    EXPECT_EQ(second.front().Crossing, 8);
    EXPECT_EQ(second.front().Column, 0);
    EXPECT_EQ(second.front().Row, 0);
    EXPECT_EQ(second.back().FarBank, (TLines{"Миссионер ×3", "Каннибал ×3"}));
    // A page past the end is just empty, but a panel past the end throws: the last one is 11.
    EXPECT_TRUE(pages.Panels(2).empty());
    EXPECT_THROW((void)pages.Panel(12), std::out_of_range);
}

// However long the names, a panel's lines hold every passenger whole; fitting them is the
// painter's work.
TEST(StoryboardPages, LongNamesAreKeptWhole) {
    const std::string longName(120, 'w');
    TTaskSheet sheet;
    sheet.Characters = {{longName, "2"}};
    // The boatman takes two passengers at once, so both cross together. The bank then shows the
    // name once with its count, while the caption repeats it for each passenger.
    sheet.Boat = {{W("(лодочник)"), W("(любой)"), W("(любой)")}};
    const auto task = TCrossingTask::FromSheet(sheet);
    ASSERT_TRUE(task);
    const TStoryboardPages pages = TStoryboardPages::OfSolution(task, TLanguage::Russian);
    ASSERT_EQ(pages.CrossingCount(), 1);
    EXPECT_EQ(pages.Panel(0).StartBank, TLines{longName + " ×2"});
    EXPECT_EQ(pages.Panel(1).Caption, "1. → " + longName + " " + longName);
}

}  // namespace
