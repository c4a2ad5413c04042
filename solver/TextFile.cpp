/*
 * Reads files through descriptors and cuts their bytes into lines. A line reader keeps one buffer,
 * with Pos marking the first byte not yet consumed; ReadLine and SkipLine share TakeLine, while
 * ReadLinePieces scans by itself under its own bound. Each scan calls Fill when the buffer runs
 * out, and text goes out before that call because Fill moves the buffer's contents.
 */
#include "solver/TextFile.h"

#include <algorithm>
#include <string>

#include "solver/Platform.h"

namespace {
constexpr char CtrlZ = 26;
constexpr size_t ChunkSize = 64 * 1024;
}  // namespace

TLineTooLong::TLineTooLong(uint64_t line)
    : std::runtime_error("line " + std::to_string(line) + " too long"), Line(line) {}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    if (this != &other) {
        if (Fd >= 0) CloseFileQuietly(Fd);
        // Release empties `other`, so its destructor cannot close the descriptor now held here.
        Fd = other.Release();
    }
    return *this;
}

TFileHandle::~TFileHandle() {
    if (Fd >= 0) CloseFileQuietly(Fd);
}

int TFileHandle::Release() noexcept {
    const int fd = Fd;
    Fd = -1;
    return fd;
}

void TFileHandle::Close() {
    // Giving up the descriptor first keeps the destructor from closing it again when CloseFile
    // throws.
    const int fd = Release();
    if (fd >= 0) CloseFile(fd);
}

TFileHandle OpenForReading(const std::string& path) {
    return TFileHandle(OpenFileForReading(path));
}

std::string ReadWholeFile(const std::string& path) {
    TFileHandle file = OpenForReading(path);
    std::string bytes;
    char chunk[ChunkSize];
    while (const size_t got = ReadFromFile(file.Get(), chunk, sizeof chunk, false, path)) {
        bytes.append(chunk, got);
    }
    file.Close();
    return bytes;
}

TLineReader::TLineReader(int fd, std::string path, bool pipeEndsInput)
    : Fd(fd), Path(std::move(path)), PipeEndsInput(pipeEndsInput) {}

// With Ended set from the start, Fill returns before it could read from descriptor -1.
TLineReader::TLineReader(std::string_view text)
    : Fd(-1), PipeEndsInput(false), Ended(true), Buffer(text.begin(), text.end()) {}

// Drops the consumed bytes, moves the unread ones to the front and appends up to one chunk.
// Offsets and views into Buffer taken earlier no longer hold afterwards.
bool TLineReader::Fill() {
    if (Ended) return false;
    Buffer.erase(Buffer.begin(), Buffer.begin() + static_cast<std::ptrdiff_t>(Pos));
    Pos = 0;
    const size_t old = Buffer.size();
    Buffer.resize(old + ChunkSize);
    size_t got = 0;
    try {
        got = ReadFromFile(Fd, Buffer.data() + old, ChunkSize, PipeEndsInput, Path);
    } catch (...) {
        // Cuts off the zero bytes added by the resize, which a later read would otherwise take as
        // text.
        Buffer.resize(old);
        throw;
    }
    Buffer.resize(old + got);
    if (got == 0) Ended = true;
    return got > 0;
}

bool TLineReader::ReadLine(std::string& line) {
    line.clear();
    return TakeLine(&line, nullptr);
}

void TLineReader::SkipLine(const std::function<void(std::string_view)>& look) {
    // An empty `look` becomes a null pointer, since calling an empty std::function throws.
    TakeLine(nullptr, look ? &look : nullptr);
}

// Reads a line into `line`, or shows it to `look`, or only reads past it.
bool TLineReader::TakeLine(std::string* line, const std::function<void(std::string_view)>* look) {
    if (Pos == Buffer.size() && !Fill()) return false;
    ++Lines;
    bool skipping = false;  // after a Ctrl+Z the rest of the line is not text
    uint64_t left = LineBound;
    for (;;) {
        size_t from = Pos;  // where the text not yet given begins
        const auto give = [&] {
            if (skipping || Pos == from) return;
            const std::string_view text(Buffer.data() + from, Pos - from);
            if (line) {
                line->append(text);
            } else if (look) {
                (*look)(text);
            }
        };
        while (Pos < Buffer.size()) {
            const char c = Buffer[Pos];
            if (c == '\n') {
                give();
                ++Pos;
                return true;
            }
            // Tested after the LF, so with a bound of 3 "abc" LF passes, while "abcd" throws at
            // the d and "abc" CR LF at the CR.
            if (left == 0) throw TLineTooLong(Lines);
            --left;
            if (c == '\r' || c == CtrlZ) {  // a CR that ends the line is dropped as well
                give();
                from = Pos + 1;
                skipping = skipping || c == CtrlZ;
            }
            ++Pos;
        }
        give();
        // Input that ends without an LF still yields its last line; the next call returns false.
        if (!Fill()) return true;
    }
}

TLineReader::TPieces TLineReader::ReadLinePieces(const std::function<bool(std::string_view)>& take,
                                                 uint64_t most) {
    if (Pos == Buffer.size() && !Fill()) return TPieces::End;
    bool skipping = false;  // after a Ctrl+Z the rest of the line is not text
    uint64_t left = most;   // bytes of the line that may still be read
    for (;;) {
        const size_t begin = Pos;
        const size_t stop =
            Pos + static_cast<size_t>(std::min<uint64_t>(left, Buffer.size() - Pos));
        size_t from = Pos;
        // Gives the text from `from` up to Pos; false when `take` stops.
        auto give = [&] {
            return skipping || Pos == from || take({Buffer.data() + from, Pos - from});
        };
        while (Pos < stop) {
            const char c = Buffer[Pos];
            if (c != '\n' && c != '\r' && c != CtrlZ) {
                ++Pos;
                continue;
            }
            // When `take` stops, Pos stays on this byte, so a later read goes on from here, not
            // from the next line.
            if (!give()) return TPieces::Line;
            ++Pos;
            if (c == '\n') return TPieces::Line;
            if (c == '\r' && CrEndsLine) {
                // CR LF is one line end.
                if (Pos == Buffer.size()) Fill();
                // The LF may be the first byte of the next chunk, hence the Fill before this test.
                if (Pos < Buffer.size() && Buffer[Pos] == '\n') ++Pos;
                return TPieces::Line;
            }
            if (c == CtrlZ) skipping = true;
            from = Pos;
        }
        if (!give()) return TPieces::Line;
        left -= stop - begin;
        // The end of input is tested before the bound: with `most` 3, a final "abc" gives Line,
        // but "abc" LF gives TooLong because the LF counts too.
        if (Pos == Buffer.size() && !Fill()) return TPieces::Line;
        if (left == 0) return TPieces::TooLong;
    }
}

void WriteAll(int fd, std::string_view data, std::string_view path) {
    while (!data.empty()) data.remove_prefix(WriteToFile(fd, data, path));
}
