#pragma once

// File errors as both programs report them: one code per failure, the numbers a user of the
// Windows-born task format knows (2 file not found, 3 bad path, 5 access denied, 101 disk
// full), carried in a std::system_error to wherever the failure is shown.

#include <string>
#include <string_view>
#include <system_error>

/// Category of the codes below; its message() is the text of the error report.
[[nodiscard]] const std::error_category& IoCategory() noexcept;

/// The code of a failed operation from the platform's error number (errno; GetLastError on
/// Windows), defined with the platform's file calls (Platform.h). `path` (may be empty) tells a
/// missing file (2) from a missing folder (3) where the platform does not.
[[nodiscard]] int IoErrorCode(int errnoValue, std::string_view path = {});

/// "File not found", "Disk full", ..., or "I/O error N".
[[nodiscard]] std::string IoErrorMessage(int code);

/// Throws std::system_error with IoErrorCode(errnoValue, path) in IoCategory().
[[noreturn]] void ThrowIoError(int errnoValue, std::string_view path = {});
