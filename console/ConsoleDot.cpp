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

void AppendCode(std::string& escaped, unsigned char byte) {
    char code[8];
    std::snprintf(code, sizeof code, "\\\\x%02x", byte);
    escaped += code;
}

// A name inside DOT's double quotes: quotes and backslashes escaped, control characters shown,
// the C1 ones too with `escapeControls`; an empty name as "" so that it is not mistaken for an
// empty bank or boat.
std::string DotName(std::string_view text, bool escapeControls) {
    if (text.empty()) return "\\\"\\\"";
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendCode(escaped, byte);
        } else if (escapeControls && byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
            AppendCode(escaped, static_cast<unsigned char>(text[++i]));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

constexpr std::string_view BoatWord = "лодка";
constexpr std::string_view Separator = ", ";

class TDotWriter {
public:
    TDotWriter(const TTaskModel& model, bool textIsUtf8, bool escapeControls) : Model(model) {
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            const std::string& name = model.Character(k).Name;
            Names.push_back(DotName(textIsUtf8 ? name : Utf8FromCodePage(name, TCodePage::Cp1251),
                                    escapeControls));
        }
    }

    // "Волк, Коза 2, лодка" for the contents of a bank; "-" when it is empty.
    [[nodiscard]] std::string Bank(int32_t contents, bool boat) const {
        std::string text;
        for (int32_t k = 1; k <= Model.CharacterCount(); ++k) {
            const int64_t count = Model.Digit(contents, k);
            if (count == 0) continue;
            if (!text.empty()) text += Separator;
            text += Names[static_cast<size_t>(k - 1)];
            if (count > 1) {
                text += ' ';
                text += std::to_string(count);
            }
        }
        if (boat) {
            if (!text.empty()) text += Separator;
            text += BoatWord;
        }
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
                if (!text.empty()) text += Separator;
                text += Names[k];
            }
        }
        return text.empty() ? "-" : text;
    }

    // Bounds of the lengths of Label and Load, counted from the names' lengths alone.
    [[nodiscard]] uint64_t LabelBytes(int32_t state) const {
        uint64_t bytes = 2 * (BoatWord.size() + Separator.size()) + 3;
        for (int32_t k = 1; k <= Model.CharacterCount(); ++k) {
            const int64_t here = Model.Digit(state, k);
            const int64_t there = Model.Character(k).Count - here;
            for (const int64_t count : {here, there}) {
                if (count > 0) bytes += Names[static_cast<size_t>(k - 1)].size() + 24;
            }
        }
        return bytes;
    }
    [[nodiscard]] uint64_t LoadBytes(int32_t move) const {
        uint64_t bytes = 1;
        const std::vector<int64_t> passengers = Model.Passengers(move);
        for (size_t k = 0; k < passengers.size(); ++k) {
            bytes += static_cast<uint64_t>(passengers[k]) * (Names[k].size() + Separator.size());
        }
        return bytes;
    }

private:
    const TTaskModel& Model;
    std::vector<std::string> Names;
};

constexpr std::string_view Head =
    "graph ferrywise {\n"
    "    node [shape=box, style=rounded, fontname=\"DejaVu Sans\"];\n"
    "    edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
// The most a state's or a crossing's line holds besides its label.
constexpr uint64_t LineBytes = 128;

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

uint64_t DotGraphBytes(const TTaskModel& model, std::span<const int32_t> states, bool textIsUtf8) {
    // Escaping on a terminal only makes names longer by what the bound below leaves to spare
    // (four bytes for two), so the names are measured as a terminal shows them.
    const TDotWriter writer(model, textIsUtf8, true);
    uint64_t bytes = Head.size() + 2;
    for (const int32_t s : states) {
        bytes += LineBytes + writer.LabelBytes(s);
        if (!TTaskModel::BoatAtStart(s)) continue;
        model.ForEachCrossing(s, [&](TCrossing crossing) {
            bytes +=
                LineBytes + writer.LoadBytes(model.Moves()[static_cast<size_t>(crossing.Move)]);
        });
    }
    return bytes;
}

void DotGraph(const TTaskModel& model, std::span<const int32_t> states,
              std::span<const int32_t> solution, bool textIsUtf8, bool escapeControls,
              const std::function<void(std::string_view)>& write) {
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

    const TDotWriter writer(model, textIsUtf8, escapeControls);
    std::string out(Head);
    std::string line;
    // Lines are gathered into pieces of about 64 KiB.
    auto put = [&](std::string_view text) {
        out += text;
        if (out.size() >= 64 * 1024) {
            write(out);
            out.clear();
        }
    };
    for (const int32_t s : states) {
        line = "    s" + std::to_string(s) + " [label=\"" + writer.Label(s) + "\"";
        if (s == model.StartState()) line += ", penwidth=2";
        if (s == 0) line += ", peripheries=2";
        if (onPath.contains(s) && !solution.empty())
            line += ", style=\"rounded,filled\", fillcolor=\"#ffe0b0\"";
        line += "];\n";
        put(line);
    }
    for (const int32_t s : states) {
        if (!TTaskModel::BoatAtStart(s)) continue;
        model.ForEachCrossing(s, [&](TCrossing crossing) {
            const int32_t move = model.Moves()[static_cast<size_t>(crossing.Move)];
            const bool first = order.at(s) < order.at(crossing.Next);
            line = "    s" + std::to_string(first ? s : crossing.Next) + " -- s" +
                   std::to_string(first ? crossing.Next : s) + " [label=\"" + writer.Load(move) +
                   "\"";
            if (pathEdges.contains({std::min(s, crossing.Next), std::max(s, crossing.Next)})) {
                line += ", color=\"#d04000\", penwidth=3";
            }
            line += "];\n";
            put(line);
        });
    }
    out += "}\n";
    write(out);
}
