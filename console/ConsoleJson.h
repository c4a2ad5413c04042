#pragma once

// Pieces the printers share: the passengers of a move, and a user's text for the JSON document,
// which is always UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solver/TaskModel.h"

/// The passengers of a move value, one character number per passenger, in table order.
[[nodiscard]] std::vector<int32_t> MovePassengers(const TTaskModel& task, int64_t move);
