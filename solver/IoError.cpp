/*
 * Turns a failed file operation into a std::system_error: ThrowIoError maps the platform's number
 * to a code, whose text the category later fetches from IoErrorMessage.
 */
#include "solver/IoError.h"

#include <string>

namespace {

class TIoCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "ferrywise-io"; }
    std::string message(int code) const override { return IoErrorMessage(code); }
};

}  // namespace

const std::error_category& IoCategory() noexcept {
    // Error codes compare categories by address, so everyone must share this one instance, built
    // on first use.
    static const TIoCategory category;
    return category;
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
            // Other codes still show their number: 7 gives "I/O error 7".
            return "I/O error " + std::to_string(code);
    }
}

void ThrowIoError(int errnoValue, std::string_view path) {
    // what() then includes the path, while code().message() gives the text alone.
    throw std::system_error(IoErrorCode(errnoValue, path), IoCategory(), std::string(path));
}
