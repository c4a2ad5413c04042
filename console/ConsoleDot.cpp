#include "console/ConsoleDot.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "core/Words.h"
#include "solver/CodePage.h"

namespace {

void AppendCode(std::string& escaped, unsigned char byte) {
    escaped += "\\\\x";
    AppendHexByte(escaped, byte);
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
        } else if (escapeControls && C1ControlAt(text, i)) {
            AppendCode(escaped, static_cast<unsigned char>(text[++i]));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

constexpr std::string_view Separator = ", ";

class TDotWriter {
public:
    TDotWriter(const TTaskModel& model, bool textIsUtf8, bool escapeControls)
        : Model(model), Names(1) {
        for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
            const std::string& name = model.Character(k).Name;
            Names.push_back(DotName(textIsUtf8 ? name : Utf8FromCodePage(name, TCodePage::Cp1251),
                                    escapeControls));
        }
    }

    [[nodiscard]] std::string Label(int32_t state) const {
        return StateLabel(Model, state, Names, Boat, "-");
    }

    [[nodiscard]] std::string Load(int32_t move) const {
        return LoadLabel(Model, move, Names, "-");
    }

    // Bounds of the lengths of Label and Load, counted from the names' lengths alone.
    [[nodiscard]] uint64_t LabelBytes(int32_t state) const {
        uint64_t bytes = 2 * (Boat.size() + Separator.size()) + 3;
        for (int32_t k = 1; k <= Model.CharacterCount(); ++k) {
            const int64_t here = Model.Digit(state, k);
            const int64_t there = Model.Character(k).Count - here;
            for (const int64_t count : {here, there}) {
                if (count > 0) bytes += Names[static_cast<size_t>(k)].size() + 24;
            }
        }
        return bytes;
    }
    [[nodiscard]] uint64_t LoadBytes(int32_t move) const {
        uint64_t bytes = 1;
        const std::vector<int64_t> passengers = Model.Passengers(move);
        for (size_t k = 1; k < passengers.size(); ++k) {
            bytes += static_cast<uint64_t>(passengers[k]) * (Names[k].size() + Separator.size());
        }
        return bytes;
    }

private:
    const TTaskModel& Model;
    std::vector<std::string> Names;
    // DOT is UTF-8 in every locale, and its labels are Russian like the solution's lines.
    const std::string Boat = BoatWord(TLanguage::Russian);
};

constexpr std::string_view Head =
    "graph ferrywise {\n"
    "    node [shape=box, style=rounded, fontname=\"DejaVu Sans\"];\n"
    "    edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
// The most a state's or a crossing's line holds besides its label.
constexpr uint64_t LineBytes = 128;

}  // namespace

uint64_t DotGraphBytes(const TTaskModel& model, const TStateGraph& graph, bool textIsUtf8) {
    // Escaping on a terminal only makes names longer by what the bound below leaves to spare
    // (four bytes for two), so the names are measured as a terminal shows them.
    const TDotWriter writer(model, textIsUtf8, true);
    uint64_t bytes = Head.size() + 2;
    for (const int32_t s : graph.States) bytes += LineBytes + writer.LabelBytes(s);
    for (const TGraphEdge& edge : graph.Edges) {
        bytes += LineBytes + writer.LoadBytes(model.Moves()[static_cast<size_t>(edge.Move)]);
    }
    return bytes;
}

void DotGraph(const TTaskModel& model, const TStateGraph& graph, bool textIsUtf8,
              bool escapeControls, const std::function<void(std::string_view)>& write) {
    const std::set<int32_t> onPath(graph.SolutionStates.begin(), graph.SolutionStates.end());
    std::set<std::pair<int32_t, int32_t>> pathEdges;
    for (size_t r = 0; r + 1 < graph.SolutionStates.size(); ++r) {
        const int32_t a = graph.SolutionStates[r];
        const int32_t b = graph.SolutionStates[r + 1];
        pathEdges.emplace(std::min(a, b), std::max(a, b));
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
    for (const int32_t s : graph.States) {
        line = "    s" + std::to_string(s) + " [label=\"" + writer.Label(s) + "\"";
        if (s == model.StartState()) line += ", penwidth=2";
        if (s == 0) line += ", peripheries=2";
        if (onPath.contains(s) && !graph.Solution.empty())
            line += ", style=\"rounded,filled\", fillcolor=\"#ffe0b0\"";
        line += "];\n";
        put(line);
    }
    // An edge runs from the state found first, so that dot's layout ranks the states by their
    // distance from the start.
    for (const TGraphEdge& edge : graph.Edges) {
        const int32_t s = graph.States[static_cast<size_t>(edge.Outward)];
        const int32_t next = graph.States[static_cast<size_t>(edge.Back)];
        const int32_t move = model.Moves()[static_cast<size_t>(edge.Move)];
        const bool first = edge.Outward < edge.Back;
        line = "    s" + std::to_string(first ? s : next) + " -- s" +
               std::to_string(first ? next : s) + " [label=\"" + writer.Load(move) + "\"";
        if (pathEdges.contains({std::min(s, next), std::max(s, next)})) {
            line += ", color=\"#d04000\", penwidth=3";
        }
        line += "];\n";
        put(line);
    }
    out += "}\n";
    write(out);
}
