#include "console/ConsoleJson.h"

#include "solver/CodePage.h"

std::vector<int32_t> MovePassengers(const TTaskModel& task, int64_t move) {
    std::vector<int32_t> passengers;
    int64_t rest = move / 2;
    for (int32_t k = 1; k <= task.CharacterCount() && rest > 0; ++k) {
        const int64_t radix = task.Character(k).Count + 1;
        passengers.insert(passengers.end(), static_cast<size_t>(rest % radix), k);
        rest /= radix;
    }
    return passengers;
}

std::string Utf8Name(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : Utf8FromCodePage(name, TCodePage::Cp1251);
}
