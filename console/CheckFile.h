#pragma once

// The reader of a file of crossings to check: ferrywise-con's own output, or text in its form.
// A line whose first character other than blanks is ">" (outwards) or "<" (back) is a crossing:
// after the arrow a blank, then the passengers' names separated by blanks (an empty name counts
// only when a character bears it, so doubled and trailing blanks are harmless). Every other line
// (the header, numbers, notes) is skipped. Names are matched byte for byte, or after converting
// between UTF-8 and code page 1251, so a file saved from a UTF-8 terminal checks a task written
// in code page 1251 and the reverse.

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <utility>
#include <vector>

class TLineReader;

/// One crossing as the file gives it.
struct TCheckedCrossing {
    bool Outwards = true;             ///< ">": from the starting bank to the far bank
    std::vector<int32_t> Passengers;  ///< character numbers from 1, one per passenger, as written
    uint64_t Line = 0;                ///< its line in the file, from 1
    bool operator==(const TCheckedCrossing&) const = default;
};

/// A line that cannot be read as a crossing.
struct TCheckFileFault {
    enum class TKind {
        NoBlankAfterArrow,  ///< the arrow runs straight into text, as in ">Волк"
        UnknownName,        ///< a name that no character bears
    };
    TKind Kind = TKind::UnknownName;
    uint64_t Line = 0;  ///< from 1
    std::string Token;  ///< the unknown name, or the text after the arrow, as bytes of the file
    bool operator==(const TCheckFileFault&) const = default;
};

/// Thrown by ReadCheckFile; the fault is data, each front end words it.
class TCheckFileError : public std::exception {
public:
    explicit TCheckFileError(TCheckFileFault fault) : Fault(std::move(fault)) {}
    [[nodiscard]] const char* what() const noexcept override { return "bad line in a check file"; }
    TCheckFileFault Fault;
};

/// Reads every crossing of the file. `names` are the task's characters in table order (names[0]
/// is character 1); a name borne by several characters gives the first of them, which the
/// check (SequenceCheck.h) reads as any of them. Throws TCheckFileError at the first
/// line that cannot be read, and std::system_error (IoError.h) when reading fails.
[[nodiscard]] std::vector<TCheckedCrossing> ReadCheckFile(TLineReader& reader,
                                                          std::span<const std::string> names);
