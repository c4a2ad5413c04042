/*
 * Loads task files and converts text between code page 1251 and QString. LoadTaskFile settles the
 * encoding of the whole file before reading any row, so the cells of its sheet are treated as code
 * page 1251 and CellText decodes them without asking which encoding they came from.
 */
#include "app/TaskText.h"

#include <QCoreApplication>

#include "solver/CodePage.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

TUnencodableFile::TUnencodableFile(char32_t character)
    : std::runtime_error(
          QCoreApplication::translate("TaskText",
                                      "В файле есть символ %1, которого нет в кодовой странице "
                                      "Windows-1251 файлов задач: задача не открыта.")
              .arg(DescribeCharacter(character))
              .toStdString()),
      Character(character) {}

TTaskSheet LoadTaskFile(const std::string& path) {
    std::string bytes = ReadWholeFile(path);
    if (LooksLikeUtf8(bytes)) {
        char32_t unencodable = 0;
        std::optional<std::string> converted =
            CodePageFromUtf8(bytes, TCodePage::Cp1251, &unencodable);
        // One character outside the page rejects the whole file, so no name is loaded with a
        // letter missing.
        if (!converted) throw TUnencodableFile(unencodable);
        bytes = std::move(*converted);
    }
    TTaskSheet sheet;
    // Must follow the conversion: the rows are read from bytes in their final encoding.
    TLineReader reader(bytes);
    ReadTaskLines(reader, sheet);
    return sheet;
}

QString CellText(const std::string& bytes) {
    const std::string text = Utf8FromCodePage(bytes, TCodePage::Cp1251);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::optional<std::string> SheetCell(const QString& text, char32_t* unencodable) {
    const QByteArray utf8 = text.toUtf8();
    return CodePageFromUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                            TCodePage::Cp1251, unencodable);
}

QString DescribeCharacter(char32_t character) {
    const QString hex = QString::number(static_cast<uint>(character), 16).toUpper();
    // The hex is padded to four digits: 41 becomes U+0041, while 1F600 stays as it is.
    return QStringLiteral("«%1» (U+%2)")
        .arg(QString::fromUcs4(&character, 1), hex.rightJustified(4, QLatin1Char('0')));
}
