#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#include <sys/sysinfo.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "solver/IoError.h"
#include "solver/Platform.h"

namespace {

bool FolderExists(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return true;  // the current folder
    const std::string folder(path.substr(0, slash == 0 ? 1 : slash));
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder part of `path` ("." for a bare name), where the temporary file goes so that the
// final rename never crosses file systems.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Saving through a symbolic link replaces the file it points to, not the link; a link that
// points nowhere yet gets its file created.
std::string ResolveTarget(const std::string& path) {
    constexpr int MaxLinks = 40;
    std::string target = path;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::string holds(PATH_MAX, '\0');
        const ssize_t size = readlink(target.c_str(), holds.data(), holds.size());
        if (size < 0) ThrowIoError(errno, path);
        holds.resize(static_cast<size_t>(size));
        target = holds.starts_with('/') ? holds : FolderOf(target) + "/" + holds;
    }
    ThrowIoError(ELOOP, path);
}

void WriteEverything(int fd, std::string_view data, std::string_view path) {
    while (!data.empty()) data.remove_prefix(WriteToFile(fd, data, path));
}

class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target) {
        const std::string folder = FolderOf(target);
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            Path = folder + "/.ferrywise-" + std::to_string(random() % 1000000000) + ".tmp";
            Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (Fd >= 0) return;
            if (errno != EEXIST) {
                Path.clear();
                ThrowIoError(errno, target);
            }
        }
        Path.clear();
        ThrowIoError(EEXIST, target);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        if (Fd >= 0) CloseFileQuietly(Fd);
        if (!Path.empty()) ::unlink(Path.c_str());
    }

    /// Gives the new file the owner, group and permission bits of the one it replaces; a file
    /// that cannot keep its owner or group is not taken over.
    void TakeOver(const struct stat& old, const std::string& target) {
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
            ::fchown(Fd, old.st_uid, old.st_gid) != 0) {
            ThrowIoError(errno == EPERM ? EACCES : errno, target);
        }
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(Fd, old.st_mode & 07777) != 0) ThrowIoError(errno, target);
    }
    void Write(std::string_view data, const std::string& target) {
        WriteEverything(Fd, data, target);
        if (::fsync(Fd) != 0) ThrowIoError(errno, target);
        const int fd = Fd;
        Fd = -1;
        CloseFile(fd);
    }
    void ReplaceTarget(const std::string& target) {
        if (::rename(Path.c_str(), target.c_str()) != 0) ThrowIoError(errno, target);
        Path.clear();
    }

private:
    std::string Path;
    int Fd = -1;
};

// A device or a pipe given as the target is written in place: it cannot be replaced by a file.
bool IsSpecialFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

void WriteInPlace(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) ThrowIoError(errno, path);
    try {
        WriteEverything(fd, text, path);
    } catch (...) {
        CloseFileQuietly(fd);
        throw;
    }
    CloseFile(fd);
}

}  // namespace

int IoErrorCode(int errnoValue, std::string_view path) {
    switch (errnoValue) {
        case ENOENT:
            return path.empty() || FolderExists(path) ? 2 : 3;
        case ENOTDIR:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EISDIR:
            return 5;
        case ENOSPC:
        case EDQUOT:
            return 101;
        default:
            return errnoValue & 0xFF;
    }
}

int OpenFileForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowIoError(errno, path);
    struct stat info {};
    const int error = fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (error != 0) {
        ::close(fd);
        ThrowIoError(error, path);
    }
    return fd;
}

size_t ReadFromFile(int fd, char* data, size_t size, bool pipeEndsInput, std::string_view path) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno == EINTR) continue;
        if (pipeEndsInput && errno == EPIPE) return 0;
        ThrowIoError(errno, path);
    }
}

size_t WriteToFile(int fd, std::string_view data, std::string_view path) {
    for (;;) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put > 0) return static_cast<size_t>(put);
        if (put < 0 && errno == EINTR) continue;
        ThrowIoError(put < 0 ? errno : EIO, path);
    }
}

void CloseFile(int fd) {
    if (::close(fd) != 0 && errno != EINTR) ThrowIoError(errno);
}

void CloseFileQuietly(int fd) noexcept { ::close(fd); }

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

unsigned CountUsableCores() noexcept {
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Each limit less what the process holds under it: its whole address space for RLIMIT_AS, its
// data for RLIMIT_DATA (read from /proc where there is one; else the limit counts whole).
uint64_t MemoryRoom() noexcept {
    uint64_t room = UINT64_MAX;
#ifdef __linux__
    struct sysinfo machine {};
    if (sysinfo(&machine) == 0) {
        room = (uint64_t{machine.totalram} + machine.totalswap) * machine.mem_unit;
    }
#endif
    uint64_t size = 0;
    uint64_t data = 0;
    if (FILE* const statm = std::fopen("/proc/self/statm", "r")) {
        unsigned long long pages[6] = {};
        if (std::fscanf(statm, "%llu %llu %llu %llu %llu %llu", &pages[0], &pages[1], &pages[2],
                        &pages[3], &pages[4], &pages[5]) == 6) {
            const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
            size = pages[0] * page;
            data = pages[5] * page;
        }
        std::fclose(statm);
    }
    const auto left = [&room](int resource, uint64_t held) {
        struct rlimit limit {};
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
        const auto most = static_cast<uint64_t>(limit.rlim_cur);
        room = std::min(room, most > held ? most - held : 0);
    };
    left(RLIMIT_AS, size);
    left(RLIMIT_DATA, data);
    return room;
}

#ifdef __EMSCRIPTEN__
// The browser's build has no threads: std::thread reports that it cannot start one, and the
// search goes on without it.
struct TWorkerThread::TState {
    std::thread Thread;
};

TWorkerThread::TWorkerThread(std::function<void()> body)
    : State(std::make_unique<TState>(TState{std::thread(std::move(body))})) {}

TWorkerThread::~TWorkerThread() { State->Thread.join(); }
#else
// The stack is the thread's own mapping, with a guard page below it, unmapped once the thread is
// joined: the C library keeps the stacks it maps itself for later threads.
struct TWorkerThread::TState {
    static constexpr size_t StackBytes = size_t{1} << 20;
    std::function<void()> Body;
    void* Stack = MAP_FAILED;
    size_t Bytes = 0;
    pthread_t Thread{};

    static void* Run(void* state) {
        static_cast<TState*>(state)->Body();
        return nullptr;
    }
    ~TState() {
        if (Stack != MAP_FAILED) munmap(Stack, Bytes);
    }
};

TWorkerThread::TWorkerThread(std::function<void()> body) : State(std::make_unique<TState>()) {
    State->Body = std::move(body);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    State->Bytes = TState::StackBytes + page;
    State->Stack = mmap(nullptr, State->Bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (State->Stack == MAP_FAILED) throw std::system_error(errno, std::generic_category());
    if (mprotect(State->Stack, page, PROT_NONE) != 0) {
        throw std::system_error(errno, std::generic_category());
    }
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error == 0) {
        error = pthread_attr_setstack(&attributes, static_cast<char*>(State->Stack) + page,
                                      TState::StackBytes);
        if (error == 0)
            error = pthread_create(&State->Thread, &attributes, TState::Run, State.get());
        pthread_attr_destroy(&attributes);
    }
    if (error != 0) throw std::system_error(error, std::generic_category());
}

TWorkerThread::~TWorkerThread() { pthread_join(State->Thread, nullptr); }
#endif

void ReplaceFileWith(const std::string& path, std::string_view text) {
    const std::string target = ResolveTarget(path);
    if (IsSpecialFile(target)) return WriteInPlace(target, text);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) ThrowIoError(EISDIR, target);
    // Replacing a file by rename needs only the folder's permission; the file's own decides.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        ThrowIoError(errno, target);
    }
    TTemporaryFile temporary(target);
    if (exists) temporary.TakeOver(old, target);
    temporary.Write(text, target);
    temporary.ReplaceTarget(target);
}

void WaitWhile(const std::atomic<unsigned>& word, unsigned value) noexcept {
    word.wait(value, std::memory_order_acquire);
}

void WakeAllWaiting(std::atomic<unsigned>& word) noexcept { word.notify_all(); }
