// The code pages both ways, and the readings of UTF-8 that take each byte of an invalid
// sequence as one character.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "solver/CodePage.h"

// The round trip has to be lossless for all 256 bytes, even 0x98, which Windows-1251 leaves
// unassigned, so no two bytes of a page may share a character.
TEST(CodePage, EveryByteComesBackFromItsCharacter) {
    for (const TCodePage page : {TCodePage::Cp1251, TCodePage::Cp866}) {
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(std::to_string(static_cast<int>(page)) + ": byte " + std::to_string(b));
            // The count-and-character constructor keeps byte 0 as a string of length one, where a
            // C string would come out empty.
            const std::string byte(1, static_cast<char>(b));
            const std::string utf8 = Utf8FromCodePage(byte, page);
            EXPECT_EQ(CodePageFromUtf8(utf8, page), byte);
            EXPECT_EQ(CodePageFromUtf8Lossy(utf8, page), byte);
            EXPECT_EQ(Utf8Length(utf8), 1u);
        }
    }
}

TEST(CodePage, EncodesCyrillicAndNamesWhatAPageLacks) {
    EXPECT_EQ(CodePageFromUtf8("Волк ёЁ№", TCodePage::Cp1251), "\xC2\xEE\xEB\xEA \xB8\xA8\xB9");
    EXPECT_EQ(CodePageFromUtf8("Волк ёЁ№", TCodePage::Cp866), "\x82\xAE\xAB\xAA \xF1\xF0\xFC");
    char32_t lacking = 0;
    EXPECT_EQ(CodePageFromUtf8("Волк €", TCodePage::Cp866, &lacking), std::nullopt);
    EXPECT_EQ(lacking, U'€');
    // The cut-short lead byte reads as U+FFFD, which the page lacks, so the strict conversion
    // fails and names it. The variable still holds the euro sign here, so the call must overwrite
    // it.
    EXPECT_EQ(CodePageFromUtf8("A\xD0", TCodePage::Cp1251, &lacking), std::nullopt);
    EXPECT_EQ(lacking, U'\uFFFD');
}

TEST(CodePage, EachByteOfAnInvalidSequenceIsOneCharacter) {
    struct TRow {
        const char* Name;
        std::string Utf8;
        std::u32string Characters;
        std::string Lossy866;
    };
    const TRow rows[] = {
        {"valid", "Ок €", U"Ок €", "\x8E\xAA ?"},
        {"a lead byte cut short",
         "\xD0"
         "A",
         U"\uFFFDA", "?A"},
        {"a three-byte sequence cut short", "\xE2\x82x", U"\uFFFD\uFFFDx", "??x"},
        {"an overlong form", "\xC0\x80", U"\uFFFD\uFFFD", "??"},
        {"a surrogate", "\xED\xA0\x80!", U"\uFFFD\uFFFD\uFFFD!", "\?\?\?!"},
        {"empty", "", U"", ""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Utf32FromUtf8(row.Utf8), row.Characters);
        EXPECT_EQ(Utf8Length(row.Utf8), row.Characters.size());
        EXPECT_EQ(CodePageFromUtf8Lossy(row.Utf8, TCodePage::Cp866), row.Lossy866);
        // Every head of the text holds as many characters as it is asked for, and no more.
        for (size_t n = 0; n <= row.Characters.size() + 1; ++n) {
            // For E2 82 x a head of 1 is the byte E2 alone, while for "Ок €" a head of 4 takes all
            // 8 bytes. The last n asks for one character more than there is and must give the
            // whole text.
            const std::string_view head = Utf8Head(row.Utf8, n);
            EXPECT_TRUE(std::string_view(row.Utf8).starts_with(head));
            EXPECT_EQ(Utf32FromUtf8(head), row.Characters.substr(0, n)) << n;
        }
    }
}

TEST(CodePage, C1ControlsAreFoundByTheirTwoBytes) {
    struct TRow {
        std::string Utf8;
        size_t Pos;
        bool Control;
    };
    // U+0080 to U+009F encode as C2 and then 80 to 9F, so C2 A0 is just past the range. A lone C2
    // must give false, as no second byte follows it.
    const TRow rows[] = {
        {"\xC2\x80", 0, true},   {"\xC2\x9F", 0, true},  {"a\xC2\x85", 1, true},
        {"a\xC2\x85", 0, false}, {"\xC2\xA0", 0, false}, {"\xC2", 0, false},
        {"\xD0\x9F", 0, false},  // "П": a second byte below A0 after another first byte
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(C1ControlAt(row.Utf8, row.Pos), row.Control) << row.Utf8.size() << " " << row.Pos;
    }
}

TEST(CodePage, Utf8GivenInPiecesIsJudgedAsTheWhole) {
    for (const std::string& text :
         {std::string("Коза 🐐 x"), std::string("\xD0"), std::string("\xE2\x82"),
          std::string("a\xF0\x9F\x90"), std::string("\xC0\xAF"), std::string("ok\xFF"),
          std::string("\xF4\x90\x80\x80"), std::string()}) {
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            // Pieces may be empty: the two bytes E2 82 are split in six ways, from (0, 0) to (2,
            // 2).
            for (size_t second = cut; second <= text.size(); ++second) {
                SCOPED_TRACE(testing::Message() << text << " cut at " << cut << ", " << second);
                // The check carries an unfinished sequence from one Add to the next, so a split
                // must not inherit the state of the one before.
                TUtf8Check check;
                check.Add(std::string_view(text).substr(0, cut));
                check.Add(std::string_view(text).substr(cut, second - cut));
                check.Add(std::string_view(text).substr(second));
                EXPECT_EQ(check.Valid(), IsValidUtf8(text));
            }
        }
    }
}
