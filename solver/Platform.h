#pragma once

// The operating system's file calls under the text files (TextFile.h) and the task file's save
// (TaskFile.h), one unit per platform: PlatformPosix.cpp, PlatformWindows.cpp. Descriptors are
// the C run time's, so 0, 1 and 2 are the standard streams. Paths are bytes on POSIX and UTF-8
// on Windows, where the wide file API takes them, so any file name works. Every failure throws
// the std::system_error of IoError.h with its run-time code.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// Opens an existing file for reading; a folder is refused as access denied (5).
[[nodiscard]] int OpenFileForReading(const std::string& path);

/// Reads up to `size` bytes into `data`; 0 at the end of the input, and at a broken pipe when
/// `pipeEndsInput`.
[[nodiscard]] size_t ReadFromFile(int fd, char* data, size_t size, bool pipeEndsInput,
                                  std::string_view path);

/// Writes a part of `data`, at least one byte.
[[nodiscard]] size_t WriteToFile(int fd, std::string_view data, std::string_view path);

/// Closes `fd`; throws when the close fails (it can be the first to report a full disk).
void CloseFile(int fd);
/// Closes `fd`, whatever comes of it.
void CloseFileQuietly(int fd) noexcept;

/// Whether anything, a folder included, is at `path`.
[[nodiscard]] bool PathExists(const std::string& path);

/// The cores this process may run on (its CPU affinity), at least 1.
[[nodiscard]] unsigned CountUsableCores() noexcept;

/// The bytes of memory this process may still take: what its limits leave (on POSIX its address
/// space and data limits) and at most the machine's memory and swap together.
[[nodiscard]] uint64_t MemoryRoom() noexcept;

/// Sleeps while `word` holds `value`, as std::atomic's wait does: it may also return without a
/// change, so the caller looks again. A change that WakeAllWaiting follows is never slept past.
void WaitWhile(const std::atomic<unsigned>& word, unsigned value) noexcept;
/// Wakes every thread that WaitWhile put to sleep on `word`.
void WakeAllWaiting(std::atomic<unsigned>& word) noexcept;

/// A thread that runs `body` on a small stack of its own (a search's worker needs little), which
/// goes back to the system as soon as the thread has ended: a search that gives up its threads
/// for want of memory then has all of it back.
class TWorkerThread {
public:
    /// Throws std::system_error when the thread cannot start.
    explicit TWorkerThread(std::function<void()> body);
    /// Waits for `body` to return.
    ~TWorkerThread();
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    struct TState;

private:
    std::unique_ptr<TState> State;
};

/// Writes `text` to `path` as WriteTaskFile states it: through a temporary file in the same
/// folder that replaces the target only when complete; a link is followed to its file; an
/// existing file is replaced only when the user may write it.
void ReplaceFileWith(const std::string& path, std::string_view text);
