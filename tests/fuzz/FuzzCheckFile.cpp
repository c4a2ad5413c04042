// The reader of files of crossings to check, on arbitrary bytes. An input holding a line "%%" is
// a task file before it and a check file after it; any other input is a check file for the
// wolf, goat and cabbage. Every crossing read names characters of the task, in the order of the
// file's lines; a refused line lies within the file and says what it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "console/CheckFile.h"
#include "console/ConsoleTask.h"
#include "solver/CodePage.h"
#include "solver/TextFile.h"

namespace {

constexpr std::string_view Separator = "\n%%\n";

std::vector<std::string> TaskNames(std::string_view task) {
    TLineReader reader(task);
    TSolver solver;
    std::vector<std::string> names;
    if (!ReadTask(reader, solver)) return names;
    for (int32_t k = 1; k <= solver.CharacterCount(); ++k) {
        names.push_back(solver.Characters[static_cast<size_t>(k)].Name);
    }
    return names;
}

uint64_t LineCount(std::string_view text) {
    TLineReader reader(text);
    std::string line;
    uint64_t lines = 0;
    while (reader.ReadLine(line)) ++lines;
    return lines;
}

bool IsName(const std::vector<std::string>& names, const std::string& token) {
    for (const std::string& name : names) {
        if (name == token) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t separator = input.find(Separator);
    std::vector<std::string> names{Cp1251("Волк"), Cp1251("Коза"), Cp1251("Капуста")};
    std::string_view text = input;
    if (separator != std::string_view::npos) {
        names = TaskNames(input.substr(0, separator));
        text = input.substr(separator + Separator.size());
    }
    const uint64_t lines = LineCount(text);
    TLineReader reader(text);
    try {
        const std::vector<TCheckedCrossing> crossings = ReadCheckFile(reader, names);
        uint64_t previous = 0;
        for (const TCheckedCrossing& crossing : crossings) {
            FuzzCheck(crossing.Line > previous && crossing.Line <= lines,
                      "a crossing out of the file's line order");
            previous = crossing.Line;
            for (const int32_t k : crossing.Passengers) {
                FuzzCheck(k >= 1 && static_cast<size_t>(k) <= names.size(),
                          "a passenger that is no character");
            }
        }
    } catch (const TCheckFileError& error) {
        const TCheckFileFault& fault = error.Fault;
        FuzzCheck(fault.Line >= 1 && fault.Line <= lines, "a refused line outside the file");
        if (fault.Kind == TCheckFileFault::TKind::UnknownName) {
            FuzzCheck(!IsName(names, fault.Token), "a name of the task refused as unknown");
        } else {
            FuzzCheck(!fault.Token.empty() && fault.Token.front() != ' ',
                      "a blank after the arrow refused as missing");
        }
    }
    return 0;
}
