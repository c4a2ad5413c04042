#pragma once

// Conversions between UTF-8 and the two single-byte Cyrillic code pages Ferrywise meets:
// Windows 1251, in which task files and the task sheet hold their text, and OEM 866, in which
// ferrywise-con writes its own messages to a pipe or a file.

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class TCodePage { Cp1251, Cp866 };

/// Every byte decodes: bytes below 128 are ASCII, the upper half comes from the page's table.
[[nodiscard]] std::string Utf8FromCodePage(std::string_view bytes, TCodePage page);

/// Encodes UTF-8 text; std::nullopt when a character has no byte in the page, which is then
/// stored in *unencodable (if given). Invalid UTF-8 is treated as unencodable (U+FFFD).
[[nodiscard]] std::optional<std::string> CodePageFromUtf8(std::string_view utf8, TCodePage page,
                                                          char32_t* unencodable = nullptr);

/// Encodes UTF-8 text, every character the page lacks and every byte of an invalid sequence
/// written as `replacement`.
[[nodiscard]] std::string CodePageFromUtf8Lossy(std::string_view utf8, TCodePage page,
                                                char replacement = '?');

/// The characters of UTF-8 text; each byte of an invalid sequence gives U+FFFD.
[[nodiscard]] std::u32string Utf32FromUtf8(std::string_view utf8);
/// How many characters UTF-8 text holds (each byte of an invalid sequence counting as one).
[[nodiscard]] size_t Utf8Length(std::string_view utf8) noexcept;
/// The first `characters` characters of UTF-8 text, counted as Utf8Length counts them.
[[nodiscard]] std::string_view Utf8Head(std::string_view utf8, size_t characters) noexcept;

/// Whether a C1 control (U+0080 to U+009F, the bytes C2 80 to C2 9F) starts at `pos` of UTF-8
/// text, whose second byte then gives the control's code.
[[nodiscard]] bool C1ControlAt(std::string_view utf8, size_t pos) noexcept;

/// The same for texts that are known to be encodable, such as Ferrywise's own messages.
[[nodiscard]] std::string Cp1251(std::string_view utf8);
[[nodiscard]] std::string Cp866(std::string_view utf8);

[[nodiscard]] bool IsValidUtf8(std::string_view bytes) noexcept;

/// Whether a text given in consecutive pieces is valid UTF-8, without holding the text: a
/// sequence may be split between pieces.
class TUtf8Check {
public:
    void Add(std::string_view piece);
    [[nodiscard]] bool Valid() const noexcept { return Good && CarrySize == 0; }

private:
    bool Good = true;
    std::array<char, 3> Carry{};  ///< the start of a sequence that the next piece may complete
    size_t CarrySize = 0;
};
/// Names as UTF-8 wherever they are shown in UTF-8: bytes that are valid UTF-8 stay as they are,
/// any others are read in code page 1251. The one place that decides a name's encoding by itself.
[[nodiscard]] std::string Utf8OrCp1251(std::string_view bytes);
/// Appends `byte` as two lower-case hexadecimal digits: the digits of every escape of a name.
void AppendHexByte(std::string& out, unsigned char byte);
/// The mark some editors put before UTF-8 text.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
/// True when the bytes are valid UTF-8 and hold at least one multi-byte sequence: such a file
/// was typed in UTF-8 rather than in code page 1251.
[[nodiscard]] bool LooksLikeUtf8(std::string_view bytes) noexcept;
/// A task file's bytes in code page 1251, as the desktop program's and the page's Open read
/// them: a file typed in UTF-8 (LooksLikeUtf8) is converted, without the byte-order mark that an
/// editor may put first; any other file is code page 1251 already. std::nullopt when a character
/// has no byte in the page, which is then stored in *unencodable (if given).
[[nodiscard]] std::optional<std::string> TaskBytesInCp1251(std::string bytes,
                                                           char32_t* unencodable = nullptr);
