// ReadTaskFile on arbitrary bytes, and the normal form of what it read: writing the sheet and
// reading it back settles, after at most two rounds, on bytes that a further round keeps.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

namespace {

std::string Reformat(const std::string& text) {
    const TMemoryFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    TLineReader reader(file.Fd(), file.Path());
    TTaskSheet sheet;
    ReadTaskLines(reader, sheet);
    return FormatTaskFile(sheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TMemoryFile file(data, size);
    TTaskSheet sheet;
    ReadTaskFile(file.Path(), sheet);

    TTaskSheet again;  // the same bytes read through the descriptor give the same sheet
    const TMemoryFile copy(data, size);
    TLineReader reader(copy.Fd(), copy.Path());
    ReadTaskLines(reader, again);
    FuzzCheck(again == sheet, "two readings of the same bytes differ");

    // Only the first round may lose anything: a name that reads with a leading tab and a "#"
    // is trimmed into a section end, which the second round then drops.
    const std::string first = FormatTaskFile(sheet);
    const std::string second = Reformat(first);
    const std::string third = Reformat(second);
    FuzzCheck(third == second, "the written form is not a fixed point");
    return 0;
}
