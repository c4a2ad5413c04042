#include "solver/IoError.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace {

class TIoCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "ferrywise-io"; }
    std::string message(int code) const override { return IoErrorMessage(code); }
};

bool FolderExists(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return true;  // the current folder
    const std::string folder(path.substr(0, slash == 0 ? 1 : slash));
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

const std::error_category& IoCategory() noexcept {
    static const TIoCategory category;
    return category;
}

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

std::string IoErrorMessage(int code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        default:
            return "I/O error " + std::to_string(code);
    }
}

void ThrowIoError(int errnoValue, std::string_view path) {
    throw std::system_error(IoErrorCode(errnoValue, path), IoCategory(), std::string(path));
}
