#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CrossingPace.h"
#include "core/Words.h"

namespace {

constexpr TLanguage Ru = TLanguage::Russian;
constexpr TLanguage En = TLanguage::English;

TEST(Words, NumbersAreGroupedAsTheLanguageWritesThem) {
    struct TRow {
        uint64_t Number;
        std::string Russian;
        std::string English;
    };
    const std::vector<TRow> rows{
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1\u00A0000", "1,000"},
        {2147483648, "2\u00A0147\u00A0483\u00A0648", "2,147,483,648"},
        {uint64_t{1} << 62, "4\u00A0611\u00A0686\u00A0018\u00A0427\u00A0387\u00A0904",
         "4,611,686,018,427,387,904"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Number);
        EXPECT_EQ(GroupedNumber(row.Number, Ru), row.Russian);
        EXPECT_EQ(GroupedNumber(row.Number, En), row.English);
    }
}

TEST(Words, CrossingsTakeTheFormTheNumberAsks) {
    struct TRow {
        int N;
        const char* Russian;
        const char* English;
    };
    const std::vector<TRow> rows{
        {1, "переправа", "crossing"},   {2, "переправы", "crossings"},
        {4, "переправы", "crossings"},  {5, "переправ", "crossings"},
        {11, "переправ", "crossings"},  {14, "переправ", "crossings"},
        {21, "переправа", "crossings"}, {22, "переправы", "crossings"},
        {111, "переправ", "crossings"}, {0, "переправ", "crossings"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.N);
        EXPECT_EQ(CrossingsWord(row.N, Ru), row.Russian);
        EXPECT_EQ(CrossingsWord(row.N, En), row.English);
    }
    EXPECT_EQ(SolvedText(21, 7, Ru),
              "Решено за 21 переправа. Самое короткое решение — 7 переправ.");
    EXPECT_EQ(SolvedText(1, 1, En),
              "Solved in 1 crossing. The shortest solution takes 1 crossing.");
    EXPECT_EQ(SolvedText(21, -1, Ru), "Решено за 21 переправа.");
    EXPECT_EQ(SolvedText(5, -1, En), "Solved in 5 crossings.");
}

TEST(Words, WarningsNameTheStatesInGroupedDigits) {
    struct TRow {
        const char* Name;
        TOutcomeKind Kind;
        uint64_t States;
        bool OutOfMemory;
        std::string Title;
        std::string Text;
    };
    const std::vector<TRow> rows{
        {"no solution", TOutcomeKind::NoSolution, 8, false, "Решение не найдено",
         "Задача решения не имеет\nили условие составлено некорректно."},
        {"too many states", TOutcomeKind::TooBig, uint64_t{1} << 33, false, "Задача слишком велика",
         "Число состояний задачи 8\u00A0589\u00A0934\u00A0592 больше допустимого "
         "2\u00A0147\u00A0483\u00A0648."},
        {"beyond 2^62", TOutcomeKind::TooBig, uint64_t{1} << 62, false, "Задача слишком велика",
         "Число состояний задачи больше 4\u00A0611\u00A0686\u00A0018\u00A0427\u00A0387\u00A0904, "
         "допустимо не более 2\u00A0147\u00A0483\u00A0648."},
        {"no memory", TOutcomeKind::TooBig, 1000000, true, "Задача слишком велика",
         "Не хватает памяти для перебора 1\u00A0000\u00A0000 состояний."},
        {"a solution", TOutcomeKind::Solution, 8, false, "", ""},
        {"cancelled", TOutcomeKind::Cancelled, 8, false, "", ""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSolveResult result;
        result.Kind = row.Kind;
        result.States = row.States;
        result.OutOfMemory = row.OutOfMemory;
        EXPECT_EQ(WarningTitle(result, Ru), row.Title);
        EXPECT_EQ(WarningText(result, Ru), row.Text);
        // English says the same with its own digits, and never in Cyrillic.
        const std::string english = WarningTitle(result, En) + WarningText(result, En);
        EXPECT_EQ(english.empty(), row.Title.empty());
        EXPECT_EQ(english.find("\xD0"), std::string::npos) << english;
    }
    EXPECT_EQ(WarningText({TOutcomeKind::TooBig, uint64_t{1} << 33, false, {}}, En),
              "The task has 8,589,934,592 states, more than the 2,147,483,648 allowed.");
    EXPECT_EQ(MovesText(7, Ru), "Количество ходов = 7");
    EXPECT_EQ(MovesText(7, En), "Number of crossings = 7");
}

TEST(Words, ExplanationNamesTheStuckAndTheRepairs) {
    TExplanation explanation;
    explanation.Status = TAnalysisStatus::Done;
    explanation.Solvable = false;
    explanation.StuckCharacters = {1, 3};
    explanation.RuleRepairs = {{1, 9}, {5, 11}};
    explanation.WiderBoatCrossings = 5;
    const std::vector<std::string> names{"Волк", "Коза", "Капуста"};
    const std::vector<std::string> rules{"Волк x Коза", "Коза x Капуста"};
    EXPECT_EQ(ExplanationLines(explanation, names, rules, Ru),
              (std::vector<std::string>{"Никогда не попадут на другой берег: Волк, Капуста.",
                                        "Без правила «Коза x Капуста» решение есть, ходов: 9.",
                                        "Без правила «6» решение есть, ходов: 11.",
                                        "С ещё одним местом в лодке решение есть, ходов: 5."}));
    EXPECT_EQ(ExplanationLines(explanation, names, rules, En)[1],
              "Without the rule “Коза x Капуста” there is a solution of 9 crossings.");
    explanation.Solvable = true;
    EXPECT_TRUE(ExplanationLines(explanation, names, rules, Ru).empty());
}

TEST(Words, RefusalsSayWhyInEitherLanguage) {
    struct TRow {
        const char* Name;
        TPlayVerdict Verdict;
        bool Empty;
        std::string Russian;
        std::string English;
    };
    const TBreach far{1, TBank::Far};
    const TBreach start{0, TBank::Start};
    const std::vector<TRow> rows{
        {"not on the bank",
         {TRefusal::NotOnBank, 0, {}},
         false,
         "Нельзя: в лодке тот, кого нет на этом берегу.",
         "Not allowed: someone in the boat is not on this bank."},
        {"an empty boat",
         {TRefusal::Load, 0, {}},
         true,
         "Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет плыть пустой "
         "лодке.",
         "Not allowed: no row of the table “Who may take the boat” lets an empty boat cross."},
        {"a load",
         {TRefusal::Load, 0, {}},
         false,
         "Нельзя: ни одна строка таблицы «Кто может управлять лодкой» не позволяет плыть в таком "
         "составе.",
         "Not allowed: no row of the table “Who may take the boat” lets this load cross."},
        {"a rule on the far bank",
         {TRefusal::Rule, 0, far},
         false,
         "Нельзя: на правом берегу нарушится правило «a%2 x b».",
         "Not allowed: the rule “a%2 x b” would be broken on the right bank."},
        {"a rule on the start",
         {TRefusal::Rule, 0, start},
         false,
         "Нельзя: на левом берегу нарушится правило «a%2 x b».",
         "Not allowed: the rule “a%2 x b” would be broken on the left bank."},
        {"at the goal", {TRefusal::AtGoal, 0, {}}, false, "", ""},
        {"crossed", {TRefusal::None, 5, {}}, false, "", ""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(RefusalText(row.Verdict, row.Empty, "a%2 x b", Ru), row.Russian);
        EXPECT_EQ(RefusalText(row.Verdict, row.Empty, "a%2 x b", En), row.English);
    }
    EXPECT_EQ(BoardingText(TBoarding::OtherBank, Ru), "Лодка у другого берега.");
    EXPECT_EQ(BoardingText(TBoarding::Boarded, Ru), "");
}

TEST(Words, HintsNameTheLoadAndTheCrossingsLeft) {
    EXPECT_EQ(HintText({true, 3, 5}, "Коза %1", Ru),
              "Подсказка: в лодке — Коза %1. До цели самое меньшее 3 переправы. Лодка уже "
              "загружена: нажмите Enter.");
    EXPECT_EQ(HintText({true, 1, 1}, "", En),
              "Hint: cross without passengers. The goal is at least 1 crossing away. The boat is "
              "loaded: press Enter.");
    EXPECT_EQ(HintText({false, 0, 0}, "", Ru),
              "Отсюда до цели не добраться: у задачи нет решения.");
    EXPECT_EQ(HintText({true, 0, 0}, "", Ru), "");
}

TEST(CrossingPace, SpeedsFramesAndEasing) {
    struct TRow {
        int Speed;
        const char* Russian;
        const char* English;
        int Milliseconds;
        int Frames;
    };
    const std::vector<TRow> rows{
        {-1, "×0,5", "×0.5", 2000, 100}, {0, "×0,5", "×0.5", 2000, 100}, {1, "×1", "×1", 1000, 50},
        {2, "×2", "×2", 500, 25},        {5, "×16", "×16", 62, 3},       {6, "×32", "×32", 31, 2},
        {7, "×32", "×32", 31, 2},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Speed);
        EXPECT_EQ(SpeedName(row.Speed, Ru), row.Russian);
        EXPECT_EQ(SpeedName(row.Speed, En), row.English);
        EXPECT_EQ(CrossingMilliseconds(row.Speed), row.Milliseconds);
        EXPECT_EQ(CrossingFrames(row.Milliseconds), row.Frames);
    }
    EXPECT_EQ(CrossingFrames(0), 1);
    EXPECT_EQ(StepText(3, 7, Ru), "Ход 3 из 7");
    EXPECT_EQ(StepText(3, 7, En), "Crossing 3 of 7");
    // The boat leaves slowly, is half way at half time, lands slowly, and never turns back.
    EXPECT_DOUBLE_EQ(EasedProgress(0), 0);
    EXPECT_DOUBLE_EQ(EasedProgress(1), 1);
    EXPECT_NEAR(EasedProgress(0.5), 0.5, 1e-12);
    EXPECT_LT(EasedProgress(0.1), 0.1);
    EXPECT_GT(EasedProgress(0.9), 0.9);
    double last = 0;
    for (int step = 1; step <= 50; ++step) {
        const double at = EasedProgress(step / 50.0);
        EXPECT_GT(at, last) << "step " << step;
        EXPECT_NEAR(at + EasedProgress(1 - step / 50.0), 1, 1e-12) << "step " << step;
        last = at;
    }
}

}  // namespace
