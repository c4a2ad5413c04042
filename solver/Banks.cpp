/*
 * Reads states and move values as mixed-radix numbers with the boat as the lowest digit, so a
 * crossing is a plain addition or subtraction. Cross first asks the solver's Fits whether the
 * boat's bank holds the load, and StatesAlong chains such crossings from the start state. The
 * solver is only read.
 */
#include "solver/Banks.h"

#include <algorithm>

std::vector<int64_t> Digits(const TSolver& solver, int64_t value) {
    const int32_t count = solver.CharacterCount();
    std::vector<int64_t> digits(static_cast<size_t>(count) + 1, 0);
    for (int32_t k = 0; k <= count; ++k) {
        // A digit runs from 0 to Count, hence the radix Count + 1. With Counts 1, 2 and 3, the
        // value 11 gives the digits 1, 2 and 1.
        const int64_t radix = solver.Characters[static_cast<size_t>(k)].Count + 1;
        digits[static_cast<size_t>(k)] = value % radix;
        value /= radix;
    }
    return digits;
}

std::vector<int64_t> FarDigits(const TSolver& solver, int32_t x) {
    return Digits(solver, int64_t{solver.StartState} - x);
}

std::optional<int64_t> LoadValue(const TSolver& solver, std::span<const int64_t> counts) {
    // The boat digit, which is 1 in a load.
    int64_t value = 1;
    const auto last = std::min(counts.size(), static_cast<size_t>(solver.CharacterCount()) + 1);
    for (size_t k = 1; k < last; ++k) {
        const TCharacter& character = solver.Characters[k];
        if (counts[k] < 0 || counts[k] > character.Count) return std::nullopt;
        value += counts[k] * character.Weight;
    }
    return value;
}

bool BoatAtStart(int32_t x) noexcept { return x % 2 == 1; }

std::optional<int32_t> Cross(const TSolver& solver, int32_t x, int64_t move) {
    // An even value lacks the boat digit. The upper bound also makes the narrowing cast below
    // lossless.
    if (move < 1 || move > solver.StartState || move % 2 == 0) return std::nullopt;
    const auto value = static_cast<int32_t>(move);
    if (BoatAtStart(x)) {
        if (!solver.Fits(x, value)) return std::nullopt;
        return x - value;
    }
    if (!solver.Fits(solver.StartState - x, value)) return std::nullopt;
    return x + value;
}

std::vector<int32_t> SolutionMoves(const TSolver& solver) {
    // Path runs from the last move to the first, so it is copied backwards.
    return {solver.Path().rbegin(), solver.Path().rend()};
}

std::optional<std::vector<int32_t>> StatesAlong(const TSolver& solver,
                                                std::span<const int32_t> moves) {
    std::vector<int32_t> states;
    states.reserve(moves.size() + 1);
    states.push_back(solver.StartState);
    for (const int32_t move : moves) {
        const std::optional<int32_t> next = Cross(solver, states.back(), move);
        if (!next) return std::nullopt;
        states.push_back(*next);
    }
    return states;
}
