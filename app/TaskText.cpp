#include "app/TaskText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "solver/CodePage.h"
#include "solver/IoError.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

namespace {

std::string ReadAll(int fd, const std::string& path) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowIoError(errno, path);
        }
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// The task reader reads lines from a file descriptor; an anonymous memory file hands it bytes
// that were converted in memory.
TTaskSheet ReadTaskBytes(std::string_view bytes, const std::string& path) {
    const int fd = ::memfd_create("ferrywise-task", MFD_CLOEXEC);
    if (fd < 0) ThrowIoError(errno, path);
    TFileHandle file(fd);
    WriteAll(fd, bytes, path);
    if (::lseek(fd, 0, SEEK_SET) != 0) ThrowIoError(errno, path);
    TTaskSheet sheet;
    TLineReader reader(fd, path);
    ReadTaskLines(reader, sheet);
    return sheet;
}

}  // namespace

TUnencodableFile::TUnencodableFile(char32_t character)
    : std::runtime_error(
          QStringLiteral("В файле есть символ %1, которого нет в кодовой странице Windows-1251 "
                         "файлов задач: задача не открыта.")
              .arg(DescribeCharacter(character))
              .toStdString()),
      Character(character) {}

TTaskSheet LoadTaskFile(const std::string& path) {
    TFileHandle file = OpenForReading(path);
    std::string bytes = ReadAll(file.Get(), path);
    file.Close();
    if (LooksLikeUtf8(bytes)) {
        char32_t unencodable = 0;
        std::optional<std::string> converted =
            CodePageFromUtf8(bytes, TCodePage::Cp1251, &unencodable);
        if (!converted) throw TUnencodableFile(unencodable);
        bytes = std::move(*converted);
    }
    return ReadTaskBytes(bytes, path);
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
    return QStringLiteral("«%1» (U+%2)")
        .arg(QString::fromUcs4(&character, 1), hex.rightJustified(4, QLatin1Char('0')));
}
