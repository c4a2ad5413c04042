#include "app/TaskText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "solver/CodePage.h"
#include "solver/IoError.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

namespace {

// The whole content of a regular file, read without moving its offset, so the task reader can
// go on to read the same open file from its start.
std::string ReadAllAt(int fd, const std::string& path) {
    std::string bytes;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowIoError(errno, path);
        }
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
}

std::string JoinedCells(const TTaskSheet& sheet) {
    std::string all;
    const auto add = [&all](const auto& rows) {
        for (const auto& row : rows) {
            for (const std::string& cell : row) (all += cell) += '\n';
        }
    };
    add(sheet.Characters);
    add(sheet.Boat);
    add(sheet.Rules);
    return all;
}

}  // namespace

TLoadedTask LoadTaskFile(const std::string& path) {
    TLoadedTask task;
    TFileHandle file = OpenForReading(path);
    struct stat info {};
    const bool regular = fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode);
    // The header lines decide as well as the names, so a regular file is judged whole; a pipe
    // can be read only once and is judged by its cells.
    std::string bytes;
    if (regular) bytes = ReadAllAt(file.Get(), path);
    TLineReader reader(file.Get(), path);
    ReadTaskLines(reader, task.Sheet);
    file.Close();
    task.Utf8 = LooksLikeUtf8(regular ? bytes : JoinedCells(task.Sheet));
    return task;
}

QString CellText(const std::string& bytes, bool utf8) {
    if (utf8) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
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
