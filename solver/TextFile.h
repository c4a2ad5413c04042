#pragma once

// The text-file layer under task files: lines end at LF or CR LF, a lone CR is dropped, a
// Ctrl+Z ends the text of its line, and reading past the end gives empty lines for ever.
// Every failure throws the std::system_error of IoError.h.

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
    bool ReadLine(std::string& line);

private:
    bool Fill();

    int Fd;
    std::string Path;
    bool PipeEndsInput;
    bool Ended = false;
    std::vector<char> Buffer;
    size_t Pos = 0;
};

/// Writes every byte or throws.
void WriteAll(int fd, std::string_view data, std::string_view path = {});
