/*
 * Flattens a move's counts by repeating character numbers: two of 1 and one of 3 give 1, 1, 3.
 */
#include "console/ConsoleJson.h"

std::vector<int32_t> MovePassengers(const TTaskModel& task, int64_t move) {
    std::vector<int32_t> passengers;
    task.ForEachPassenger(move, [&](int32_t k, int64_t n) {
        passengers.insert(passengers.end(), static_cast<size_t>(n), k);
    });
    return passengers;
}
