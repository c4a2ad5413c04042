#pragma once

// Reading states and move values digit by digit: how many of each character stand on a bank or
// sit in the boat, and where a sequence of crossings leads.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "solver/Solver.h"

/// The digits of a state or move value: [0] the boat digit, [k] how many of character k (1 to
/// CharacterCount). For a state this is the starting bank; for a move value, the load (the boat
/// digit then being 1).
[[nodiscard]] std::vector<int64_t> Digits(const TSolver& solver, int64_t value);

/// The far bank's digits in state `x`.
[[nodiscard]] std::vector<int64_t> FarDigits(const TSolver& solver, int32_t x);

/// The move value of a load of `counts[k]` of each character k (index 0 ignored; the vector may
/// be shorter than the table). std::nullopt when a count is negative or above the character's
/// Count.
[[nodiscard]] std::optional<int64_t> LoadValue(const TSolver& solver,
                                               std::span<const int64_t> counts);

/// Whether the boat lies at the starting bank in state `x`.
[[nodiscard]] bool BoatAtStart(int32_t x) noexcept;

/// The state after carrying the load `move` across from state `x`, whichever bank the boat is
/// at; std::nullopt when that bank does not hold every passenger. Rules are not looked at.
[[nodiscard]] std::optional<int32_t> Cross(const TSolver& solver, int32_t x, int64_t move);

/// The moves of the last Solve's solution in the order they are made.
[[nodiscard]] std::vector<int32_t> SolutionMoves(const TSolver& solver);

/// The start and the state after each move, `moves` taken in order: moves.size() + 1 states.
/// std::nullopt when a move does not fit the bank the boat is at.
[[nodiscard]] std::optional<std::vector<int32_t>> StatesAlong(const TSolver& solver,
                                                              std::span<const int32_t> moves);
