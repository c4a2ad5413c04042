#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <thread>
#include <utility>

#include "solver/IoError.h"
#include "solver/Platform.h"
#include "solver/WindowsText.h"

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(std::min<size_t>(utf8.size(), INT_MAX));
    std::wstring wide(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(std::min<size_t>(wide.size(), INT_MAX));
    std::string text(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr,
                                                             0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}

namespace {

[[noreturn]] void ThrowLastError(std::string_view path) { ThrowIoError(GetLastError(), path); }

bool IsConsoleInput(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// Text typed at a console window comes as UTF-8, through the wide console API: the console's
// code page (866, or 437 where it cannot hold Cyrillic at all) would lose or garble the
// letters. A read that begins with Ctrl+Z ends the input, as ReadFile has it on a console. A
// UTF-16 unit takes at most 3 bytes of UTF-8, so as many units are read as `size` holds thrice,
// one kept for the second half of a pair.
size_t ReadConsoleText(HANDLE console, char* data, size_t size, std::string_view path) {
    std::array<wchar_t, 4096> units{};
    const DWORD room = static_cast<DWORD>(std::clamp<size_t>(size / 3, 2, units.size()) - 1);
    DWORD got = 0;
    if (!ReadConsoleW(console, units.data(), room, &got, nullptr)) ThrowLastError(path);
    if (got == 0 || units[0] == 26) return 0;
    if (IS_HIGH_SURROGATE(units[got - 1])) {
        DWORD second = 0;
        if (!ReadConsoleW(console, units.data() + got, 1, &second, nullptr)) ThrowLastError(path);
        got += second;
    }
    const std::string text = Utf8({units.data(), got});
    std::copy_n(text.data(), std::min(size, text.size()), data);
    return std::min(size, text.size());
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// A descriptor of the C run time for `handle`, so that the rest of the code keeps to ints.
int Descriptor(HANDLE handle, int flags, std::string_view path) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        ThrowIoError(ERROR_TOO_MANY_OPEN_FILES, path);
    }
    return fd;
}

// The folder part of `path` with its separator (empty for a bare name), where the temporary
// file goes so that the final move stays on one volume.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Windows' codes of the README's table keep their numbers; the others that mean the same take
// its number: a file locked by another program is denied access (its own 32 would read as a
// closed pipe), a closed standard stream is 9, a pipe whose reader has gone 32 however Windows
// words it (broken, being closed, not connected), a full disk 101.
int IoErrorCode(int error, std::string_view) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return 2;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE:
            return 3;
        case ERROR_TOO_MANY_OPEN_FILES:
            return 4;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return 5;
        case ERROR_INVALID_HANDLE:
            return 9;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:
            return 32;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return 101;
        default:
            return error & 0xFF;
    }
}

int OpenFileForReading(const std::string& path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened: access denied, as wanted.
    const HANDLE file =
        CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) ThrowLastError(path);
    return Descriptor(file, _O_RDONLY | _O_BINARY, path);
}

size_t ReadFromFile(int fd, char* data, size_t size, bool pipeEndsInput, std::string_view path) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) ThrowIoError(ERROR_INVALID_HANDLE, path);
    if (IsConsoleInput(handle)) return ReadConsoleText(handle, data, size, path);
    DWORD got = 0;
    if (ReadFile(handle, data, static_cast<DWORD>(std::min<size_t>(size, 1u << 30)), &got,
                 nullptr)) {
        return got;
    }
    const DWORD error = GetLastError();
    // The writer of a pipe has closed it: that is its end, whatever reads it.
    if (error == ERROR_BROKEN_PIPE || (pipeEndsInput && error == ERROR_NO_DATA)) return 0;
    ThrowIoError(static_cast<int>(error), path);
}

size_t WriteToFile(int fd, std::string_view data, std::string_view path) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        ThrowIoError(ERROR_INVALID_HANDLE, path);
    }
    DWORD put = 0;
    if (!WriteFile(handle, data.data(), static_cast<DWORD>(std::min<size_t>(data.size(), 1u << 30)),
                   &put, nullptr)) {
        ThrowLastError(path);
    }
    if (put == 0) ThrowIoError(ERROR_WRITE_FAULT, path);
    return put;
}

void CloseFile(int fd) {
    const HANDLE handle = HandleOf(fd);
    // Written files are flushed first: a full disk may tell only then.
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
        !FlushFileBuffers(handle) && GetLastError() != ERROR_ACCESS_DENIED) {
        const DWORD error = GetLastError();
        _close(fd);
        ThrowIoError(static_cast<int>(error));
    }
    if (_close(fd) != 0) ThrowIoError(ERROR_INVALID_HANDLE);
}

void CloseFileQuietly(int fd) noexcept { _close(fd); }

bool PathExists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Up to 64 cores: a process sits in one processor group unless it asks for more.
unsigned CountUsableCores() noexcept {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<uint64_t>(process)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

void ReplaceFileWith(const std::string& path, std::string_view text) {
    const std::wstring target = Wide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        ThrowIoError(ERROR_ACCESS_DENIED, path);
    }
    std::random_device seed;
    std::mt19937 random(seed());
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = FolderOf(path) + ".ferrywise-" + std::to_string(random() % 1000000000) + ".tmp";
        file = CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            ThrowLastError(path);
        }
    }
    if (file == INVALID_HANDLE_VALUE) ThrowIoError(ERROR_FILE_EXISTS, path);
    int fd = Descriptor(file, _O_WRONLY | _O_BINARY, path);
    try {
        while (!text.empty()) text.remove_prefix(WriteToFile(fd, text, path));
        CloseFile(std::exchange(fd, -1));
    } catch (...) {
        if (fd >= 0) CloseFileQuietly(fd);
        DeleteFileW(Wide(temporary).c_str());
        throw;
    }
    if (!MoveFileExW(Wide(temporary).c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(Wide(temporary).c_str());
        ThrowIoError(static_cast<int>(error), path);
    }
}

// Windows gives a thread's stack back when the thread ends.
struct TWorkerThread::TState {
    std::thread Thread;
};

TWorkerThread::TWorkerThread(std::function<void()> body)
    : State(std::make_unique<TState>(TState{std::thread(std::move(body))})) {}

TWorkerThread::~TWorkerThread() { State->Thread.join(); }

uint64_t MemoryRoom() noexcept {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return UINT64_MAX;
    return std::min<uint64_t>(status.ullAvailVirtual, status.ullTotalPageFile);
}

// Not std::atomic's wait: the standard library of mingw-w64 has no futex there and looks at the
// value before it takes the lock it sleeps on, so a change and its wake-up that fall between the
// two are missed, and the thread sleeps until the next wake-up, if one comes. WaitOnAddress
// compares and sleeps as one step.
void WaitWhile(const std::atomic<unsigned>& word, unsigned value) noexcept {
    static_assert(sizeof word == sizeof value && std::atomic<unsigned>::is_always_lock_free);
    WaitOnAddress(const_cast<std::atomic<unsigned>*>(&word), &value, sizeof value, INFINITE);
}

void WakeAllWaiting(std::atomic<unsigned>& word) noexcept { WakeByAddressAll(&word); }
