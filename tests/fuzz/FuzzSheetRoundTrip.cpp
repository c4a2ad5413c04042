// Writing a sheet and reading it back: one round reaches the normal form, whose bytes a further
// round keeps. A cell with an inner blank may take a second round: its parts are read as
// separate tokens, untrimmed, so "лодочник\0 B" first reads as the seat "лодочник\0", which is
// written trimmed and only then read as the boatman. (The sheets themselves may still differ:
// a count text such as "B", split off a name with an inner blank, is written as no count at all
// and read back as "1".)

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

namespace {

TTaskSheet ReadBack(const std::string& text) {
    const TMemoryFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    TLineReader reader(file.Fd(), file.Path());
    TTaskSheet sheet;
    ReadTaskLines(reader, sheet);
    return sheet;
}

// A cell is one line of the file: a CR, an LF or a Ctrl+Z inside it would end or cut that line,
// and no editor cell holds one.
void DropLineBreaks(std::string& cell) {
    std::erase_if(cell, [](char c) { return c == '\r' || c == '\n' || c == 26; });
}

template <typename TRows>
bool AnyInnerBlank(const TRows& rows) {
    for (const auto& row : rows) {
        for (const std::string& cell : row) {
            if (Trim(cell).find(' ') != std::string_view::npos) return true;
        }
    }
    return false;
}

bool HasInnerBlank(const TTaskSheet& sheet) {
    return AnyInnerBlank(sheet.Characters) || AnyInnerBlank(sheet.Boat) ||
           AnyInnerBlank(sheet.Rules);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TTaskSheet sheet = SheetFromBytes({reinterpret_cast<const char*>(data), size});
    for (auto& row : sheet.Characters) std::for_each(row.begin(), row.end(), DropLineBreaks);
    for (auto& row : sheet.Boat) std::for_each(row.begin(), row.end(), DropLineBreaks);
    for (auto& row : sheet.Rules) std::for_each(row.begin(), row.end(), DropLineBreaks);

    const std::string written = FormatTaskFile(sheet);
    FuzzCheck(written.ends_with("\r\n") && written.find("\r\n\r\n") == std::string::npos,
              "an empty line or a missing line end in a written file");
    std::string normal = FormatTaskFile(ReadBack(written));
    if (HasInnerBlank(sheet)) normal = FormatTaskFile(ReadBack(normal));
    FuzzCheck(FormatTaskFile(ReadBack(normal)) == normal, "the normal form is not a fixed point");
    return 0;
}
