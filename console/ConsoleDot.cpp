#include "console/ConsoleDot.h"

#include <algorithm>
#include <cstdio>
#include <set>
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

}  // namespace

std::string DotGraph(const TTaskModel& model, const TStateGraph& graph, bool textIsUtf8) {
    std::vector<std::string> names;
    for (int32_t k = 1; k <= model.CharacterCount(); ++k) {
        const std::string& name = model.Character(k).Name;
        names.push_back(DotString(textIsUtf8 ? name : Utf8FromCodePage(name, TCodePage::Cp1251)));
    }
    const std::set<int32_t> onPath(graph.SolutionStates.begin(), graph.SolutionStates.end());
    std::set<std::pair<int32_t, int32_t>> pathEdges;
    for (size_t r = 1; r < graph.SolutionStates.size(); ++r) {
        const int32_t from = graph.SolutionStates[r - 1];
        const int32_t to = graph.SolutionStates[r];
        pathEdges.emplace(std::min(from, to), std::max(from, to));
    }

    std::string dot =
        "graph ferrywise {\n"
        "    node [shape=box, style=rounded, fontname=\"DejaVu Sans\"];\n"
        "    edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
    for (const int32_t s : graph.States) {
        dot += "    s" + std::to_string(s) + " [label=\"" +
               StateLabel(model, s, names, "лодка", "-") + "\"";
        if (s == model.StartState()) dot += ", penwidth=2";
        if (s == 0) dot += ", peripheries=2";
        if (onPath.contains(s)) dot += ", style=\"rounded,filled\", fillcolor=\"#ffe0b0\"";
        dot += "];\n";
    }
    for (const TGraphEdge& edge : graph.Edges) {
        const int32_t outward = graph.States[static_cast<size_t>(edge.Outward)];
        const int32_t back = graph.States[static_cast<size_t>(edge.Back)];
        // An edge runs from the state found first, so that dot's layout ranks the states by
        // their distance from the start.
        const bool first = edge.Outward < edge.Back;
        const int32_t move = model.Moves()[static_cast<size_t>(edge.Move)];
        dot += "    s" + std::to_string(first ? outward : back) + " -- s" +
               std::to_string(first ? back : outward) + " [label=\"" +
               LoadLabel(model, move, names, "-") + "\"";
        if (pathEdges.contains({std::min(outward, back), std::max(outward, back)})) {
            dot += ", color=\"#d04000\", penwidth=3";
        }
        dot += "];\n";
    }
    dot += "}\n";
    return dot;
}
