#pragma once

// The text-file layer under task files: lines end at LF or CR LF, a lone CR is dropped, a
// Ctrl+Z ends the text of its line, and reading past the end gives empty lines for ever.
// A line runs at most MaxLineBytes bytes; a longer one is refused as soon as the bound is passed
// (TLineTooLong), so an endless line is never read to its end. Every other failure throws the
// std::system_error of IoError.h.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Owns a file descriptor.
class TFileHandle {
public:
    TFileHandle() = default;
    explicit TFileHandle(int fd) noexcept : Fd(fd) {}
    TFileHandle(TFileHandle&& other) noexcept : Fd(other.Release()) {}
    TFileHandle& operator=(TFileHandle&& other) noexcept;
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle();

    [[nodiscard]] int Get() const noexcept { return Fd; }
    int Release() noexcept;
    /// Closes and throws on failure (a close can be the first to report a full disk).
    void Close();

private:
    int Fd = -1;
};

/// The bound of a line read by ReadLine and SkipLine: its bytes before the LF, CRs and the bytes
/// after a Ctrl+Z included.
inline constexpr uint64_t MaxLineBytes = uint64_t{64} << 20;

/// A line that runs beyond its reader's bound; `Line` counts from 1.
class TLineTooLong : public std::runtime_error {
public:
    explicit TLineTooLong(uint64_t line);
    uint64_t Line;
};

/// Opens an existing file for reading; a folder is refused as access denied.
[[nodiscard]] TFileHandle OpenForReading(const std::string& path);

/// Every byte of an existing file.
[[nodiscard]] std::string ReadWholeFile(const std::string& path);

class TLineReader {
public:
    /// Reads from `fd`, which stays owned by the caller. With `pipeEndsInput` a broken pipe
    /// counts as the end of the input (standard input of the console).
    explicit TLineReader(int fd, std::string path = {}, bool pipeEndsInput = false);
    /// Reads the lines of a text already in memory.
    explicit TLineReader(std::string_view text);

    /// The next line without its end; false, with an empty line, once the input is used up.
    /// Throws TLineTooLong when the line runs beyond the bound.
    bool ReadLine(std::string& line);
    /// Reads past the next line without keeping any of it; the same bound holds. `look`, when
    /// given, sees the line's text (what ReadLine would keep) in consecutive pieces.
    void SkipLine(const std::function<void(std::string_view)>& look = {});
    /// Sets the bound of ReadLine and SkipLine (MaxLineBytes unless set).
    void SetLineBound(uint64_t most) noexcept { LineBound = most; }

    /// How ReadLinePieces ended.
    enum class TPieces {
        Line,     ///< the line was read to its end, or `take` stopped it
        End,      ///< the input was used up before the line began
        TooLong,  ///< the line ran beyond `most` bytes: the rest of it is not read
    };
    /// The next line in pieces, so that its length costs no memory: `take` is given consecutive
    /// parts of the line's text (CRs dropped, nothing after a Ctrl+Z) and returns false to stop
    /// reading there. At most `most` bytes of the line are read (and a chunk more), its ends and
    /// dropped bytes included.
    TPieces ReadLinePieces(const std::function<bool(std::string_view)>& take, uint64_t most);
    /// Makes ReadLinePieces end a line at a CR as well (CR LF still one end), for files whose
    /// lines may end in CR alone.
    void SetCrEndsLine(bool ends) noexcept { CrEndsLine = ends; }

private:
    bool Fill();
    bool TakeLine(std::string* line, const std::function<void(std::string_view)>* look);

    int Fd;
    std::string Path;
    bool PipeEndsInput;
    bool Ended = false;
    std::vector<char> Buffer;
    size_t Pos = 0;
    uint64_t LineBound = MaxLineBytes;
    bool CrEndsLine = false;
    uint64_t Lines = 0;  ///< lines begun by ReadLine and SkipLine
};

/// Writes every byte or throws.
void WriteAll(int fd, std::string_view data, std::string_view path = {});
