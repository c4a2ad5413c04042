#include "console/ConsoleJson.h"

#include "solver/CodePage.h"

std::vector<int32_t> MovePassengers(const TTaskModel& task, int64_t move) {
    std::vector<int32_t> passengers;
    task.ForEachPassenger(move, [&](int32_t k, int64_t n) {
        passengers.insert(passengers.end(), static_cast<size_t>(n), k);
    });
    return passengers;
}

std::string Utf8Name(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : Utf8FromCodePage(name, TCodePage::Cp1251);
}
