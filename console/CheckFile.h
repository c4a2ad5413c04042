#pragma once

// The reader of a file of crossings to check: ferrywise-con's own output, or text in its form.
// A line whose first character other than blanks is ">" (outwards) or "<" (back) is a crossing:
// after the arrow a blank, then the passengers' names separated by blanks (an empty name counts
// only when a character bears it, so doubled and trailing blanks are harmless). Every other line
// (the header, numbers, notes) is skipped. Names are matched byte for byte, or after converting
// between UTF-8 and code page 1251, so a file saved from a UTF-8 terminal checks a task written
// in code page 1251 and the reverse. Lines end at LF, CR LF or a CR alone.
//
// It reads as it goes, a crossing at a time, holding no more of a line than one name: a file of
// any size or line length costs the same memory. A line longer than any crossing of the task
// could be (MaxLineBytes) is refused, so that an endless line ends too.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/CrossingJudge.h"
#include "solver/TextFile.h"

/// One crossing as the file gives it.
struct TCheckedCrossing {
    bool Outwards = true;  ///< ">": from the starting bank to the far bank
    /// Passengers by character number (from 1), in table order, each character once. A name
    /// borne by several characters gives the first of them, which the check (SequenceCheck.h)
    /// reads as any of them.
    std::vector<TPassengers> Passengers;
    uint64_t Line = 0;  ///< its line in the file, from 1
    bool operator==(const TCheckedCrossing&) const = default;
};

/// A line that cannot be read as a crossing.
struct TCheckFileFault {
    enum class TKind {
        NoBlankAfterArrow,  ///< the arrow runs straight into text, as in ">Волк"
        UnknownName,        ///< a name that no character bears
        LineTooLong,        ///< longer than MaxLineBytes
    };
    TKind Kind = TKind::UnknownName;
    uint64_t Line = 0;  ///< from 1
    /// The unknown name, or the text after the arrow, as bytes of the file (their first
    /// MaxTokenBytes); empty for LineTooLong.
    std::string Token;
    uint64_t MaxLineBytes = 0;  ///< for LineTooLong: the most a line may hold
    bool operator==(const TCheckFileFault&) const = default;
};

class TCheckFileReader {
public:
    /// Reads the lines of `reader`, which must outlive this one. `names` and `counts`
    /// are per-character lists (solver/TaskTables.h; element 0, the boat's, is not read): the
    /// characters' names and how many of each there are.
    TCheckFileReader(TLineReader& reader, std::span<const std::string> names,
                     std::span<const int64_t> counts);
    ~TCheckFileReader();

    /// The next crossing; std::nullopt at the end of the file or at a line that cannot be read,
    /// which Fault() then gives (nothing after it is read). Throws std::system_error (IoError.h)
    /// when reading fails.
    [[nodiscard]] std::optional<TCheckedCrossing> Next();
    [[nodiscard]] const std::optional<TCheckFileFault>& Fault() const noexcept { return Refusal; }

    /// Lines beyond this many bytes are refused: twice the longest crossing the task allows,
    /// every name in its longer spelling, and a megabyte for notes.
    [[nodiscard]] uint64_t MaxLineBytes() const noexcept { return LongestLine; }
    /// The most of a refused token kept: more than any name in either spelling.
    [[nodiscard]] size_t MaxTokenBytes() const noexcept { return LongestToken; }

private:
    class TNames;
    TLineReader& Lines;
    std::unique_ptr<TNames> Names;
    uint64_t LongestLine = 0;
    size_t LongestToken = 0;
    uint64_t Line = 0;
    std::optional<TCheckFileFault> Refusal;
    std::vector<int64_t> Counts;  ///< passengers of each character on the line being read
    std::vector<int32_t> Named;   ///< the characters Counts holds some of
};
