#include "console/ConsoleJson.h"

#include "solver/CodePage.h"

std::vector<std::string> JsonNames(const TTaskModel& task, bool textIsUtf8) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(task.CharacterCount()));
    for (int32_t k = 1; k <= task.CharacterCount(); ++k) {
        const std::string& name = task.Character(k).Name;
        names.push_back(textIsUtf8 ? name : Utf8FromCodePage(name, TCodePage::Cp1251));
    }
    return names;
}

TJson JsonCrossing(bool outwards, std::span<const int32_t> passengers,
                   std::span<const std::string> names) {
    TJson list = TJson::array();
    for (const int32_t k : passengers) list.push_back(names[static_cast<size_t>(k - 1)]);
    return TJson{{"direction", outwards ? ">" : "<"}, {"passengers", std::move(list)}};
}

std::vector<int32_t> MovePassengers(const TTaskModel& task, int64_t move) {
    std::vector<int32_t> passengers;
    task.ForEachPassenger(move, [&](int32_t k, int64_t n) {
        passengers.insert(passengers.end(), static_cast<size_t>(n), k);
    });
    return passengers;
}

TJson JsonSolution(const TTaskModel& task, std::span<const int32_t> moves,
                   std::span<const std::string> names) {
    TJson crossings = TJson::array();
    for (size_t i = 0; i < moves.size(); ++i) {
        crossings.push_back(JsonCrossing(i % 2 == 0, MovePassengers(task, moves[i]), names));
    }
    return crossings;
}

std::string JsonText(const TJson& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string Utf8Name(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : Utf8FromCodePage(name, TCodePage::Cp1251);
}
