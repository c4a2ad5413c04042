#pragma once

// Part of the core: what every face of Ferrywise shows but does not paint.
//
// A solution to hand out, as data: one small river picture (a panel) per crossing, numbered,
// with the load and both banks, laid out on pages (the start and seven crossings on the first
// page, eight on each next one), two columns of four, read down the first column, then down
// the second. Every line a panel must show is here whole; a face fits them as it paints.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Words.h"

class TCrossingTask;

/// One picture: the state after a crossing, or the start.
struct TStoryPanel {
    int Crossing = 0;  ///< 0 for the start
    int Column = 0;    ///< 0 or 1 on its page
    int Row = 0;       ///< 0 to 3 on its page
    std::string Caption;  ///< "Начало", "3. → Волк Коза", "4. ← лодка пустая"
    bool BoatAtStart = true;  ///< the boat lies at the starting (left) bank
    /// Who stands on each bank, a line per kind of character in table order: "Волк",
    /// "Коза ×2".
    std::vector<std::string> StartBank;
    std::vector<std::string> FarBank;
};

class TStoryboardPages {
public:
    /// Pictures per page, the start counting as one, in Columns columns of Rows.
    static constexpr int Columns = 2;
    static constexpr int Rows = 4;
    static constexpr int PerPage = Columns * Rows;

    /// The crossings between consecutive `states` of `task`, the start first (the task's start
    /// alone when `states` is empty).
    TStoryboardPages(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> states,
                     TLanguage language);
    /// The pages of the task's solution.
    [[nodiscard]] static TStoryboardPages OfSolution(std::shared_ptr<const TCrossingTask> task,
                                                     TLanguage language);

    [[nodiscard]] int CrossingCount() const noexcept;
    [[nodiscard]] int PageCount() const noexcept;
    /// "Переправа: ходов 7".
    [[nodiscard]] std::string Title() const;
    /// "Лист 1 из 2" for page 0.
    [[nodiscard]] std::string PageTitle(int page) const;
    /// The panels of page `page` (from 0), in reading order.
    [[nodiscard]] std::vector<TStoryPanel> Panels(int page) const;
    /// The panel of crossing `crossing` (0 for the start).
    [[nodiscard]] TStoryPanel Panel(int crossing) const;

private:
    [[nodiscard]] std::vector<std::string> BankLines(int32_t state, bool farBank) const;

    std::shared_ptr<const TCrossingTask> Task;
    std::vector<int32_t> States;
    TLanguage Language;
};
