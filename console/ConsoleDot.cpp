#include "console/ConsoleDot.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "solver/CodePage.h"

namespace {

// A text inside DOT's double quotes: quotes and backslashes escaped, control characters shown.
std::string DotString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\\\x%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

class TDotWriter {
public:
    TDotWriter(const TTaskModel& model, bool textIsUtf8) : Model(model) {
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            const std::string& name = model.Character(k).Name;
            Names.push_back(
                DotString(textIsUtf8 ? name : Utf8FromCodePage(name, TCodePage::Cp1251)));
        }
    }

    // "Волк, Коза 2, лодка" for the contents of a bank; "-" when it is empty.
    [[nodiscard]] std::string Bank(int32_t contents, bool boat) const {
        std::string text;
        for (int32_t k = 1; k <= Model.CharacterCount(); ++k) {
            const int64_t count = Model.Digit(contents, k);
            if (count == 0) continue;
            if (!text.empty()) text += ", ";
            text += Names[static_cast<size_t>(k - 1)];
            if (count > 1) {
                text += ' ';
                text += std::to_string(count);
            }
        }
        if (boat) text += text.empty() ? "лодка" : ", лодка";
        return text.empty() ? "-" : text;
    }

    [[nodiscard]] std::string Label(int32_t state) const {
        const bool boatAtStart = TTaskModel::BoatAtStart(state);
        return Bank(state, boatAtStart) + " | " + Bank(Model.StartState() - state, !boatAtStart);
    }

    [[nodiscard]] std::string Load(int32_t move) const {
        std::string text;
        const std::vector<int64_t> passengers = Model.Passengers(move);
        for (size_t k = 0; k < passengers.size(); ++k) {
            for (int64_t n = 0; n < passengers[k]; ++n) {
                if (!text.empty()) text += ", ";
                text += Names[k];
            }
        }
        return text.empty() ? "-" : text;
    }

private:
    const TTaskModel& Model;
    std::vector<std::string> Names;
};

}  // namespace

std::optional<std::vector<int32_t>> ReachableStates(const TTaskModel& model, uint64_t limit) {
    std::vector<int32_t> states{model.StartState()};
    std::unordered_set<int32_t> seen{model.StartState()};
    for (size_t i = 0; i < states.size(); ++i) {
        bool tooMany = false;
        model.ForEachCrossing(states[i], [&](TCrossing crossing) {
            if (tooMany || !seen.insert(crossing.Next).second) return;
            states.push_back(crossing.Next);
            tooMany = states.size() > limit;
        });
        if (tooMany) return std::nullopt;
    }
    return states;
}

std::string DotGraph(const TTaskModel& model, std::span<const int32_t> states,
                     std::span<const int32_t> solution, bool textIsUtf8) {
    // Each state's place in the order of discovery: an edge runs from the state found first, so
    // that dot's layout ranks the states by their distance from the start.
    std::unordered_map<int32_t, size_t> order;
    for (size_t i = 0; i < states.size(); ++i) order.emplace(states[i], i);

    std::set<int32_t> onPath;
    std::set<std::pair<int32_t, int32_t>> pathEdges;
    int32_t state = model.StartState();
    onPath.insert(state);
    for (size_t r = 0; r < solution.size(); ++r) {
        const int32_t next = r % 2 == 0 ? state - solution[r] : state + solution[r];
        pathEdges.emplace(std::min(state, next), std::max(state, next));
        onPath.insert(next);
        state = next;
    }

    const TDotWriter writer(model, textIsUtf8);
    std::string dot =
        "graph ferrywise {\n"
        "    node [shape=box, style=rounded, fontname=\"DejaVu Sans\"];\n"
        "    edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
    for (const int32_t s : states) {
        dot += "    s" + std::to_string(s) + " [label=\"" + writer.Label(s) + "\"";
        if (s == model.StartState()) dot += ", penwidth=2";
        if (s == 0) dot += ", peripheries=2";
        if (onPath.contains(s) && !solution.empty())
            dot += ", style=\"rounded,filled\", fillcolor=\"#ffe0b0\"";
        dot += "];\n";
    }
    for (const int32_t s : states) {
        if (!TTaskModel::BoatAtStart(s)) continue;
        model.ForEachCrossing(s, [&](TCrossing crossing) {
            const int32_t move = model.Moves()[static_cast<size_t>(crossing.Move)];
            const bool first = order.at(s) < order.at(crossing.Next);
            dot += "    s" + std::to_string(first ? s : crossing.Next) + " -- s" +
                   std::to_string(first ? crossing.Next : s) + " [label=\"" + writer.Load(move) +
                   "\"";
            if (pathEdges.contains({std::min(s, crossing.Next), std::max(s, crossing.Next)})) {
                dot += ", color=\"#d04000\", penwidth=3";
            }
            dot += "];\n";
        });
    }
    dot += "}\n";
    return dot;
}
