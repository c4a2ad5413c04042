#include "console/ConsoleJson.h"

#include "solver/CodePage.h"

std::vector<std::string> JsonNames(const TSolver& solver, bool textIsUtf8) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(solver.CharacterCount()));
    for (int32_t k = 1; k <= solver.CharacterCount(); ++k) {
        const std::string& name = solver.Characters[static_cast<size_t>(k)].Name;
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

std::vector<int32_t> MovePassengers(const TSolver& solver, int64_t move) {
    std::vector<int32_t> passengers;
    int64_t rest = move / 2;
    for (int32_t k = 1; k <= solver.CharacterCount() && rest > 0; ++k) {
        const int64_t radix = solver.Characters[static_cast<size_t>(k)].Count + 1;
        passengers.insert(passengers.end(), static_cast<size_t>(rest % radix), k);
        rest /= radix;
    }
    return passengers;
}

TJson JsonSolution(const TSolver& solver, std::span<const std::string> names) {
    TJson crossings = TJson::array();
    const int32_t length = solver.PathLength();
    for (int32_t r = 1; r <= length; ++r) {
        const int32_t move = solver.Path()[static_cast<size_t>(length - r)];
        crossings.push_back(JsonCrossing(r % 2 == 1, MovePassengers(solver, move), names));
    }
    return crossings;
}

std::string JsonText(const TJson& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string Utf8Name(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : Utf8FromCodePage(name, TCodePage::Cp1251);
}
