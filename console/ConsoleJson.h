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

/// A text in UTF-8 that names a name of the user's: as it stands when it is UTF-8, else
/// converted from code page 1251.
[[nodiscard]] std::string Utf8Name(std::string_view name);
