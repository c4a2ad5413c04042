/*
 * Cuts a run of states into pages of captioned panels. The state at index n is the picture after
 * crossing n, with the start at 0, and titles, page counts and panels are all derived from that
 * one list. Panels() picks the crossings of a page and Panel() builds each, comparing a state with
 * the one before it to find the direction and the load.
 */
#include "core/StoryboardPages.h"

#include <stdexcept>

#include "core/CrossingTask.h"

TStoryboardPages::TStoryboardPages(std::shared_ptr<const TCrossingTask> task,
                                   std::vector<int32_t> states, TLanguage language)
    : Task(std::move(task)), States(std::move(states)), Language(language) {
    // Keeps at least one state, so CrossingCount() is never negative and panel 0 exists. It reads
    // the member Task, as the parameter has been moved from.
    if (States.empty()) States.push_back(Task->Start());
}

TStoryboardPages TStoryboardPages::OfSolution(std::shared_ptr<const TCrossingTask> task,
                                              TLanguage language) {
    // Worked out before `task` is moved below. If the moves give no states, the start alone is
    // shown.
    std::vector<int32_t> states = task->TaskModel()
                                      .StatesAlong(task->SolutionMoves())
                                      .value_or(std::vector<int32_t>{task->Start()});
    return {std::move(task), std::move(states), language};
}

int TStoryboardPages::CrossingCount() const noexcept { return static_cast<int>(States.size()) - 1; }

int TStoryboardPages::PageCount() const noexcept {
    const int pictures = CrossingCount() + 1;
    // Rounds up: 7 crossings make 8 pictures and one page, 8 make 9 pictures and two.
    return (pictures + PerPage - 1) / PerPage;
}

std::string TStoryboardPages::Title() const { return StoryboardTitle(CrossingCount(), Language); }

std::string TStoryboardPages::PageTitle(int page) const {
    return PageText(page + 1, PageCount(), Language);
}

std::vector<TStoryPanel> TStoryboardPages::Panels(int page) const {
    std::vector<TStoryPanel> panels;
    for (int slot = 0; slot < PerPage; ++slot) {
        const int crossing = page * PerPage + slot;
        // Ends a last page that is not full; a page outside the range gives an empty list, whereas
        // Panel() throws.
        if (crossing < 0 || crossing > CrossingCount()) break;
        panels.push_back(Panel(crossing));
    }
    return panels;
}

TStoryPanel TStoryboardPages::Panel(int crossing) const {
    if (crossing < 0 || crossing > CrossingCount()) throw std::out_of_range("crossing");
    const int32_t state = States[static_cast<size_t>(crossing)];
    TStoryPanel panel;
    panel.Crossing = crossing;
    // Down the first column, then down the second, as a story is read.
    const int slot = crossing % PerPage;
    // Crossing 13 has slot 5, which is column 1, row 1.
    panel.Column = slot / Rows;
    panel.Row = slot % Rows;
    if (crossing == 0) {
        panel.Caption = StartWord(Language);
    } else {
        const int32_t before = States[static_cast<size_t>(crossing) - 1];
        const bool outwards = TTaskModel::BoatAtStart(before);
        // A crossing outwards lowers the state and one back raises it, so subtracting in this
        // order gives a positive move value both ways.
        std::string load = Task->LoadText(outwards ? before - state : state - before);
        // Every name in a load is followed by a blank.
        while (!load.empty() && load.back() == ' ') load.pop_back();
        panel.Caption = CrossingCaption(crossing, outwards, load, Language);
    }
    panel.BoatAtStart = TTaskModel::BoatAtStart(state);
    panel.StartBank = BankLines(state, false);
    panel.FarBank = BankLines(state, true);
    return panel;
}

std::vector<std::string> TStoryboardPages::BankLines(int32_t state, bool farBank) const {
    const TTaskModel& model = Task->TaskModel();
    // The far bank is the start state less this one, as digits per character.
    const std::vector<int64_t> bank =
        model.Digits(farBank ? int64_t{model.StartState()} - state : int64_t{state});
    std::vector<std::string> lines;
    // Starts at 1 because entry 0 of the names is empty. Characters absent from the bank get no
    // line, and a single one gets no number.
    for (int k = 1; k <= Task->CharacterCount(); ++k) {
        const int64_t count = bank[static_cast<size_t>(k)];
        if (count <= 0) continue;
        const std::string& name = Task->Names()[static_cast<size_t>(k)];
        lines.push_back(count > 1 ? name + " ×" + std::to_string(count) : name);
    }
    return lines;
}
