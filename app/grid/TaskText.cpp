/*
 * Carries a task between the bytes of its file, in code page Windows-1251, and the texts of the
 * grids. LoadTaskFile brings a file to that code page and reads it into a sheet, GridTextsOf lays
 * the sheet out as flat lists of cells, row after row, and SheetOf turns such lists back into a
 * sheet. The cells are converted by CellText and SheetCell, each with a lookup table built once on
 * first use; SheetCell's table is built from CellText's results. Both whole-table conversions look
 * at a stop token as they go and give no sheet or texts when stopped.
 */
#include "app/grid/TaskText.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "solver/CodePage.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

// Keeps the character itself beside the finished message, so a handler need not parse it out of
// the text.
TUnencodableFile::TUnencodableFile(char32_t character)
    : std::runtime_error(
          QCoreApplication::translate("TaskText",
                                      "В файле есть символ %1, которого нет в кодовой странице "
                                      "Windows-1251 файлов задач: задача не открыта.")
              .arg(DescribeCharacter(character))
              .toStdString()),
      Character(character) {}

TTaskSheet LoadTaskFile(const std::string& path) {
    char32_t unencodable = 0;
    // The whole file is converted before any line is read, so the reader works on code page bytes
    // only. An empty result means a character did not fit, and unencodable names it.
    const std::optional<std::string> bytes = TaskBytesInCp1251(ReadWholeFile(path), &unencodable);
    if (!bytes) throw TUnencodableFile(unencodable);
    TTaskSheet sheet;
    TLineReader reader(*bytes);
    try {
        ReadTaskLines(reader, sheet);
    } catch (const TLineTooLong& error) {
        // Turns the reader's error into a message with the line number for the user; other errors
        // pass through as they are.
        throw std::runtime_error(
            QCoreApplication::translate("TaskText",
                                        "Строка %1 файла длиннее %2 байт: задача не открыта.")
                .arg(error.Line)
                .arg(MaxLineBytes)
                .toStdString());
    }
    return sheet;
}

std::optional<TGridTexts> GridTextsOf(const TTaskSheet& sheet, const TStopToken& stop) {
    TGridTexts texts;
    for (const TTaskSheet::TBoatRow& row : sheet.Boat) {
        // The widest row sets the seat count, which must be known before the boat's rows are
        // converted below.
        texts.BoatSeats = std::max(texts.BoatSeats, static_cast<int>(row.size()));
    }
    // Every row as wide as its table: the boat's as wide as its widest row, one column a seat.
    const auto convert = [&stop](const auto& rows, QStringList& cells, size_t width) {
        cells.reserve(static_cast<qsizetype>(rows.size() * width));
        for (size_t row = 0; row < rows.size(); ++row) {
            // Checked at row 0 and then every 4096 rows, so a stop is noticed early in each
            // non-empty table without a check per row.
            if (row % 4096 == 0 && stop.StopRequested()) return false;
            for (const std::string& cell : rows[row]) cells << CellText(cell);
            // Padding keeps each cell at row * width + col. Boat rows of 2 and 3 seats both take 3
            // cells, the first ending in an empty one.
            for (size_t col = rows[row].size(); col < width; ++col) cells << QString();
        }
        return true;
    };
    // The chain ends at the first table that was stopped, and no half-filled texts are returned.
    if (convert(sheet.Characters, texts.Characters, 2) &&
        convert(sheet.Boat, texts.Boat, static_cast<size_t>(texts.BoatSeats)) &&
        convert(sheet.Rules, texts.Rules, 4)) {
        return texts;
    }
    return std::nullopt;
}

// The result holds a sheet only if all three tables converted. A cell that does not fit the code
// page sets Table (0 characters, 1 boat, 2 rules) and Unencodable; a stop sets neither.
TSheetOfTexts SheetOf(const TGridTexts& texts, const TShownSeats& seats, const TStopToken& stop) {
    TSheetOfTexts result;
    TTaskSheet sheet;
    const auto convert = [&](int table, const QStringList& cells, auto& rows) {
        using TRow = typename std::remove_reference_t<decltype(rows)>::value_type;
        qsizetype cols = texts.BoatSeats;
        // Characters and rules have rows of fixed size, known from their type; a boat row is sized
        // at run time, so its width comes from BoatSeats and this line must not be compiled for
        // it.
        if constexpr (!std::is_same_v<TRow, TTaskSheet::TBoatRow>) cols = std::tuple_size_v<TRow>;
        rows.resize(static_cast<size_t>(cells.size() / cols));
        for (size_t row = 0; row < rows.size(); ++row) {
            if constexpr (std::is_same_v<TRow, TTaskSheet::TBoatRow>) {
                rows[row].resize(static_cast<size_t>(cols));
            }
            if (row % 4096 == 0 && stop.StopRequested()) return false;
            for (qsizetype col = 0; col < cols; ++col) {
                const QString& cell = cells[static_cast<qsizetype>(row) * cols + col];
                // Only boat cells go through the seats' own translation for the file; the other
                // tables are written as shown.
                std::optional<std::string> bytes =
                    SheetCell(table == 1 ? seats.ForFile(cell) : cell, &result.Unencodable);
                if (!bytes) {
                    result.Table = table;
                    return false;
                }
                rows[row][static_cast<size_t>(col)] = std::move(*bytes);
            }
        }
        return true;
    };
    if (convert(0, texts.Characters, sheet.Characters) && convert(1, texts.Boat, sheet.Boat) &&
        convert(2, texts.Rules, sheet.Rules)) {
        result.Sheet = std::move(sheet);
    }
    return result;
}

QString CellText(const std::string& bytes) {
    // Every byte of the page is one UTF-16 unit; a table of them converts large files quickly.
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> table{};
        for (size_t byte = 0; byte < table.size(); ++byte) {
            const std::string utf8 =
                Utf8FromCodePage(std::string(1, static_cast<char>(byte)), TCodePage::Cp1251);
            // Takes just the first unit, which suffices because each byte of this page becomes a
            // single UTF-16 unit.
            table[byte] =
                QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).at(0).unicode();
        }
        return table;
    }();
    if (bytes.empty()) return {};
    // The characters start out uninitialised, so the loop below has to write every one: one unit
    // per byte.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // char may be signed, and byte 0xC0 would then index at -64; the cast makes it 192, the entry
    // for U+0410.
    for (const char byte : bytes) *out++ = units[static_cast<unsigned char>(byte)];
    return text;
}
QStringList TextsOf(const std::vector<std::string>& utf8) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(utf8.size()));
    for (const std::string& text : utf8) texts << QString::fromStdString(text);
    return texts;
}

namespace {

// The slow way through UTF-8, used to build the table below and for texts the table cannot
// convert.
std::optional<std::string> SheetCellByUtf8(const QString& text, char32_t* unencodable) {
    const QByteArray utf8 = text.toUtf8();
    return CodePageFromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                            TCodePage::Cp1251, unencodable);
}

// The page's byte for each UTF-16 unit that the conversion through UTF-8 gives one byte, -1
// for the rest; a table of them converts large tables quickly.
const std::vector<int16_t>& PageBytes() {
    static const std::vector<int16_t> bytes = [] {
        // One entry for every possible UTF-16 unit, so SheetCell can index it without a range
        // check.
        std::vector<int16_t> table(0x10000, -1);
        for (int byte = 0; byte < 256; ++byte) {
            const QString unit = CellText(std::string(1, static_cast<char>(byte)));
            // A byte is entered only if its character converts back to that same byte, so the
            // quick way and the slow way agree.
            if (SheetCellByUtf8(unit, nullptr) == std::string(1, static_cast<char>(byte))) {
                table[unit.at(0).unicode()] = static_cast<int16_t>(byte);
            }
        }
        return table;
    }();
    return bytes;
}

}  // namespace

std::optional<std::string> SheetCell(const QString& text, char32_t* unencodable) {
    const std::vector<int16_t>& page = PageBytes();
    std::string bytes(static_cast<size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One missing unit sends the whole text the slow way, and the bytes gathered so far are
        // dropped.
        const int16_t byte = page[text.at(i).unicode()];
        // Anything the table lacks (surrogates included) takes the long way, which names it.
        if (byte < 0) return SheetCellByUtf8(text, unencodable);
        bytes[static_cast<size_t>(i)] = static_cast<char>(byte);
    }
    return bytes;
}

QString GroupedNumber(uint64_t number) {
    // The language of the texts picks the digit grouping, not the user's locale.
    return Shown(GroupedNumber(number, ShownLanguage()));
}

QString DescribeCharacter(char32_t character) {
    // The code is padded to four digits but never cut: U+41 is shown as 0041, while 1F600 keeps
    // its five.
    const QString hex = QString::number(static_cast<uint>(character), 16).toUpper();
    return QCoreApplication::translate("TaskText", "«%1» (U+%2)")
        .arg(QString::fromUcs4(&character, 1), hex.rightJustified(4, QLatin1Char('0')));
}
