#pragma once

// The pieces of the document --json writes. JSON is always UTF-8: names come as they stand from
// a task written in UTF-8, and are converted from code page 1251 otherwise.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solver/TaskModel.h"

using TJson = nlohmann::ordered_json;

/// The characters' names in UTF-8, in table order (element 0 is character 1).
[[nodiscard]] std::vector<std::string> JsonNames(const TTaskModel& task, bool textIsUtf8);

/// {"direction": ">" or "<", "passengers": [names]}; `passengers` are character numbers from 1.
[[nodiscard]] TJson JsonCrossing(bool outwards, std::span<const int32_t> passengers,
                                 std::span<const std::string> names);

/// The crossings of a solution given as its moves, first crossing first.
[[nodiscard]] TJson JsonSolution(const TTaskModel& task, std::span<const int32_t> moves,
                                 std::span<const std::string> names);

/// The passengers of a move value, one character number per passenger, in table order.
[[nodiscard]] std::vector<int32_t> MovePassengers(const TTaskModel& task, int64_t move);

/// The document as written: compact, one line ending in "\n". Bytes that are not UTF-8 (which
/// the conversion above never leaves) would be replaced rather than refused.
[[nodiscard]] std::string JsonText(const TJson& document);

/// A text in UTF-8 that names a name of the user's: as it stands when it is UTF-8, else
/// converted from code page 1251.
[[nodiscard]] std::string Utf8Name(std::string_view name);
