#include "solver/TaskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "solver/CodePage.h"
#include "solver/IoError.h"
#include "solver/TextFile.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr size_t MaxCountText = 255;

void AppendCharacterLine(std::string& out, const TTaskSheet::TCharacterRow& row) {
    const std::string_view name = Trim(row[0]);
    if (name.empty()) return;
    out += name;
    const int32_t count = TrimToInt(row[1], 1);
    if (count != 1) {
        out += ' ';
        out += std::to_string(count);
    }
    out += LineEnd;
}

void AppendBoatLine(std::string& out, const TTaskSheet::TBoatRow& row) {
    int written = 0;
    for (const std::string& cell : row) {
        const std::string_view seat = Trim(cell);
        if (seat.empty()) continue;
        if (written++ > 0) out += ' ';
        out += seat == AnySeat() ? std::string_view("*") : seat;
    }
    if (written > 0) out += LineEnd;
}

void AppendRuleLine(std::string& out, const TTaskSheet::TRuleRow& row) {
    const std::string_view first = Trim(row[0]);
    const std::string_view relation = Trim(row[1]);
    const std::string_view second = Trim(row[2]);
    const std::string_view neutralizer = Trim(row[3]);
    if (first.empty() || second.empty()) return;
    out += first;
    out += ' ';
    out += relation.empty() ? std::string_view("x") : relation;
    out += ' ';
    out += second;
    if (!neutralizer.empty()) {
        out += " : ";
        out += neutralizer;
    }
    out += LineEnd;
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

class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target) {
        const std::string folder = FolderOf(target);
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            Path = folder + "/.ferrywise-" + std::to_string(random() % 1000000000) + ".tmp";
            const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                File = TFileHandle(fd);
                return;
            }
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
        if (!Path.empty()) ::unlink(Path.c_str());
    }

    /// Gives the new file the owner, group and permission bits of the one it replaces; a file
    /// that cannot keep its owner or group is not taken over.
    void TakeOver(const struct stat& old, const std::string& target) {
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
            ::fchown(File.Get(), old.st_uid, old.st_gid) != 0) {
            ThrowIoError(errno == EPERM ? EACCES : errno, target);
        }
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(File.Get(), old.st_mode & 07777) != 0) ThrowIoError(errno, target);
    }
    void Write(std::string_view data, const std::string& target) {
        WriteAll(File.Get(), data, target);
        if (::fsync(File.Get()) != 0) ThrowIoError(errno, target);
        File.Close();
    }
    void ReplaceTarget(const std::string& target) {
        if (::rename(Path.c_str(), target.c_str()) != 0) ThrowIoError(errno, target);
        Path.clear();
    }

private:
    std::string Path;
    TFileHandle File;
};

// A device or a pipe given as the target is written in place: it cannot be replaced by a file.
bool IsSpecialFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

void WriteInPlace(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) ThrowIoError(errno, path);
    TFileHandle file(fd);
    WriteAll(fd, text, path);
    file.Close();
}

}  // namespace

const std::string& CharactersHeader() {
    static const std::string text = Cp1251("# список персонажей");
    return text;
}

const std::string& BoatHeader() {
    static const std::string text = Cp1251("# кто может плыть в лодке");
    return text;
}

const std::string& RulesHeader() {
    static const std::string text = Cp1251("# список ограничений");
    return text;
}

bool IsSectionEnd(std::string_view line) noexcept { return line.empty() || line.front() == '#'; }

std::string NextToken(std::string& line) {
    const auto blank = line.find(' ');
    if (blank == std::string::npos) return {};
    std::string token = line.substr(0, blank);
    line.erase(0, blank + 1);
    return token;
}

std::string MapSeatToken(std::string token) {
    static const std::string boatmanWord = Cp1251("лодочник");
    if (token == "*") return AnySeat();
    if (token == boatmanWord) return BoatmanSeat();
    return token;
}

std::string FormatTaskFile(const TTaskSheet& sheet) {
    std::string out;
    out += CharactersHeader();
    out += LineEnd;
    for (const auto& row : sheet.Characters) AppendCharacterLine(out, row);
    out += BoatHeader();
    out += LineEnd;
    for (const auto& row : sheet.Boat) AppendBoatLine(out, row);
    out += RulesHeader();
    out += LineEnd;
    for (const auto& row : sheet.Rules) AppendRuleLine(out, row);
    return out;
}

void WriteTaskFile(const std::string& path, const TTaskSheet& sheet) {
    const std::string text = FormatTaskFile(sheet);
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

void ReadTaskLines(TLineReader& reader, TTaskSheet& sheet) {
    std::string line;
    reader.ReadLine(line);  // the first line is never read as data
    while (reader.ReadLine(line), !IsSectionEnd(line)) {
        const auto blank = line.find(' ');
        if (blank == std::string::npos) {
            sheet.Characters.push_back({line, "1"});
        } else {
            sheet.Characters.push_back(
                {line.substr(0, blank), line.substr(blank + 1, MaxCountText)});
        }
    }
    while (reader.ReadLine(line), !IsSectionEnd(line)) {
        line += ' ';
        TTaskSheet::TBoatRow row;
        for (std::string& seat : row) {
            seat = MapSeatToken(NextToken(line));
            if (line.empty()) break;
        }
        sheet.Boat.push_back(std::move(row));
    }
    while (reader.ReadLine(line), !IsSectionEnd(line)) {
        line += ' ';
        TTaskSheet::TRuleRow row;
        row[0] = NextToken(line);
        row[1] = NextToken(line) == ">=" ? ">=" : "x";
        row[2] = NextToken(line);
        if (!line.empty()) {
            NextToken(line);
            row[3] = NextToken(line);
        }
        sheet.Rules.push_back(std::move(row));
    }
}

void ReadTaskFile(const std::string& path, TTaskSheet& sheet) {
    TFileHandle file = OpenForReading(path);
    TLineReader reader(file.Get(), path);
    ReadTaskLines(reader, sheet);
    file.Close();
}
