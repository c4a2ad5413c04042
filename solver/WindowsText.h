#pragma once

// Text between the UTF-8 that Ferrywise holds and the UTF-16 of Windows' wide API; Windows only.

#include <string>
#include <string_view>

[[nodiscard]] std::wstring Wide(std::string_view utf8);
[[nodiscard]] std::string Utf8(std::wstring_view wide);
