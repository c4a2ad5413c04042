/*
 * Converts text between UTF-8 and two single-byte code pages, and tests, measures and cuts UTF-8.
 * Both pages share their lower half with ASCII, so each table covers just bytes 0x80 to 0xFF, and
 * encoding searches the same table backwards. UTF-8 is read through one strict decoder, either
 * directly, where the first bad sequence settles the answer, or through a wrapper that resumes one
 * byte later, where the whole text must be walked. The streaming check keeps state between calls:
 * a sticky verdict and up to three bytes of an unfinished sequence.
 */
#include "solver/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using TUpperHalf = std::array<char16_t, 128>;

// Byte 0x98 is unassigned in 1251; it round-trips through U+0098 as Windows maps it.
constexpr TUpperHalf Cp1251Table = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Entry i stands for byte 0x80 + i. The small Cyrillic letters are not contiguous here:
// box-drawing characters split them, so U+043F is byte 0xAF while U+0440 is byte 0xE0 (entry 96).
constexpr TUpperHalf Cp866Table = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
static_assert(Cp1251Table.size() == 128 && Cp866Table.size() == 128);

const TUpperHalf& TableOf(TCodePage page) {
    return page == TCodePage::Cp1251 ? Cp1251Table : Cp866Table;
}

// Does not check `c`, so the caller must pass a real character; table entries are 16-bit and take
// at most three bytes. Example: U+0410 gives 0xC0 | 0x10 and 0x80 | 0x10, the bytes D0 90.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Larger than a char16_t and not below 0x80, so it matches no table entry and never passes for
// ASCII: the encoders handle it as one more character without a byte.
constexpr char32_t Invalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at `pos` and advances past it; rejects overlong forms,
// surrogates and values above U+10FFFF.
char32_t DecodeUtf8(std::string_view s, size_t& pos) noexcept {
    // `pos` must be inside `s`. The cast matters where char is signed: a byte above 0x7F would
    // otherwise turn negative and pass as ASCII.
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t c;
    char32_t least;
    // `least` is the smallest value that needs this many bytes. A stray continuation byte (0x80 to
    // 0xBF) matches none of the three patterns and is invalid as a lead.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return Invalid;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return Invalid;
        const auto next = static_cast<unsigned char>(s[pos]);
        // `pos` stays on the byte that broke the sequence, since that byte may itself start a
        // character.
        if ((next & 0xC0) != 0x80) return Invalid;
        c = (c << 6) | (next & 0x3F);
        ++pos;
    }
    // Example: C0 80 decodes to 0, below its `least` of 0x80, and F4 90 80 80 gives 0x110000, so
    // both are refused.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Invalid;
    return c;
}

// As DecodeUtf8, but an invalid sequence gives Invalid for its first byte alone, the next
// decoding starting at the byte after it.
char32_t DecodeUtf8OrByte(std::string_view s, size_t& pos) noexcept {
    const size_t start = pos;
    const char32_t c = DecodeUtf8(s, pos);
    // Example: for E2 82 41 the strict decoder stops at 41; going back to 82 makes E2 and 82 count
    // as one invalid byte each before 41 is read as "A".
    if (c == Invalid) pos = start + 1;
    return c;
}

// The byte of `c` in the upper half of a page, or 0 when the page has none.
char ByteOf(const TUpperHalf& table, char32_t c) noexcept {
    // Found bytes are 0x80 or more, so 0 cannot be mistaken for one. Callers deal with ASCII
    // first, as the table does not hold it.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == c) return static_cast<char>(0x80 + i);
    }
    return 0;
}

}  // namespace

std::string Utf8FromCodePage(std::string_view bytes, TCodePage page) {
    const TUpperHalf& table = TableOf(page);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        AppendUtf8(out, u < 0x80 ? char32_t{u} : char32_t{table[u - 0x80]});
    }
    return out;
}

std::optional<std::string> CodePageFromUtf8(std::string_view utf8, TCodePage page,
                                            char32_t* unencodable) {
    const TUpperHalf& table = TableOf(page);
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, pos);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const char byte = ByteOf(table, c);
        if (byte == 0) {
            // Encoding ends at the first failure and drops the partial output; on success
            // `*unencodable` is left untouched.
            if (unencodable) *unencodable = c == Invalid ? U'\uFFFD' : c;
            return std::nullopt;
        }
        out += byte;
    }
    return out;
}

std::string CodePageFromUtf8Lossy(std::string_view utf8, TCodePage page, char replacement) {
    const TUpperHalf& table = TableOf(page);
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8OrByte(utf8, pos);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const char byte = ByteOf(table, c);
        out += byte == 0 ? replacement : byte;
    }
    return out;
}

std::u32string Utf32FromUtf8(std::string_view utf8) {
    std::u32string text;
    text.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8OrByte(utf8, pos);
        text += c == Invalid ? U'\uFFFD' : c;
    }
    return text;
}

size_t Utf8Length(std::string_view utf8) noexcept {
    size_t length = 0;
    for (size_t pos = 0; pos < utf8.size(); ++length) DecodeUtf8OrByte(utf8, pos);
    return length;
}

std::string_view Utf8Head(std::string_view utf8, size_t characters) noexcept {
    size_t pos = 0;
    for (size_t n = 0; n < characters && pos < utf8.size(); ++n) DecodeUtf8OrByte(utf8, pos);
    // `pos` stands between characters and never exceeds the size, so the cut splits no valid
    // sequence. The result points into the caller's text and must not outlive it.
    return utf8.substr(0, pos);
}

bool C1ControlAt(std::string_view utf8, size_t pos) noexcept {
    // `pos` must be inside the text. Just the upper bound of the second byte is tested, because in
    // valid UTF-8 a byte after C2 is at least 0x80.
    return static_cast<unsigned char>(utf8[pos]) == 0xC2 && pos + 1 < utf8.size() &&
           static_cast<unsigned char>(utf8[pos + 1]) < 0xA0;
}

std::string Cp1251(std::string_view utf8) {
    // value() throws std::bad_optional_access if a character has no byte in the page.
    return CodePageFromUtf8(utf8, TCodePage::Cp1251).value();
}

std::string Cp866(std::string_view utf8) {
    return CodePageFromUtf8(utf8, TCodePage::Cp866).value();
}

bool IsValidUtf8(std::string_view bytes) noexcept {
    for (size_t pos = 0; pos < bytes.size();) {
        if (DecodeUtf8(bytes, pos) == Invalid) return false;
    }
    return true;
}

// After one bad piece the verdict is final and later pieces are ignored. An empty piece leaves the
// carried bytes waiting.
void TUtf8Check::Add(std::string_view piece) {
    if (!Good || piece.empty()) return;
    std::string text(CarrySize + piece.size(), '\0');
    // The inner copy puts the carried bytes first and returns where they end, which is where the
    // new piece goes.
    std::copy(piece.begin(), piece.end(), std::copy_n(Carry.begin(), CarrySize, text.begin()));
    CarrySize = 0;
    // A lead byte among the last three whose sequence runs past the end waits for the next piece.
    size_t whole = text.size();
    // Example: a text ending in E2 82 skips 82, finds E2 at back = 2 with length 3, and carries
    // both bytes. With D0 90 the length equals `back`, so nothing is carried. A carry is shorter
    // than its sequence of at most four bytes, so it fits `Carry`.
    for (size_t back = 1; back <= std::min<size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if (byte < 0x80) break;
        if (byte < 0xC0) continue;
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (length > back) {
            whole -= back;
            CarrySize = back;
            std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(whole), back, Carry.begin());
        }
        break;
    }
    Good = IsValidUtf8(std::string_view(text).substr(0, whole));
}

bool LooksLikeUtf8(std::string_view bytes) noexcept {
    bool multiByte = false;
    for (size_t pos = 0; pos < bytes.size();) {
        const char32_t c = DecodeUtf8(bytes, pos);
        if (c == Invalid) return false;
        multiByte |= c >= 0x80;
    }
    return multiByte;
}

std::optional<std::string> TaskBytesInCp1251(std::string bytes, char32_t* unencodable) {
    if (!LooksLikeUtf8(bytes)) return bytes;
    std::string_view text = bytes;
    // The mark has no byte in 1251, so leaving it in would make the conversion fail.
    if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
    return CodePageFromUtf8(text, TCodePage::Cp1251, unencodable);
}

std::string Utf8OrCp1251(std::string_view bytes) {
    // Valid UTF-8 wins when both readings are possible: D0 90 stays as it is, while a lone C0 is
    // invalid and becomes U+0410.
    return IsValidUtf8(bytes) ? std::string(bytes) : Utf8FromCodePage(bytes, TCodePage::Cp1251);
}

void AppendHexByte(std::string& out, unsigned char byte) {
    constexpr std::string_view Digits = "0123456789abcdef";
    out += Digits[byte >> 4];
    out += Digits[byte & 15];
}
