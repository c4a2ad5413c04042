#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "console/ConsoleTask.h"
#include "console/Messages.h"
#include "console/Platform.h"
#include "solver/IoError.h"
#include "solver/TextFile.h"
#include "solver/WindowsText.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // set by the linker

// The English catalogue (console/po/en.po as msgfmt compiles it), built into the program.
extern const unsigned char EnglishCatalogue[];
extern const size_t EnglishCatalogueSize;

namespace {

constexpr wchar_t EraseLine[] = L"\r\x1b[K";

// The console window whose line Ctrl+C erases, null for none; read on the handler's thread.
std::atomic<HANDLE> LineOnConsole{nullptr};

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// Ctrl+C and Ctrl+Break end the process with the status Windows' own handler gives them, here,
// for a console that passes them on (wine's) may end it with 0, as if it had succeeded; the
// other events (closing the window, logging off) go on to that handler.
BOOL WINAPI EraseAndEnd(DWORD event) {
    if (const HANDLE console = LineOnConsole.load()) {
        DWORD written = 0;
        WriteConsoleW(console, EraseLine, static_cast<DWORD>(std::size(EraseLine) - 1), &written,
                      nullptr);
    }
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
    return FALSE;
}

// A catalogue in gettext's .mo form, read in place: the texts stay in the program's data.
class TCatalogue {
public:
    TCatalogue(const unsigned char* bytes, size_t size) {
        if (size < 28 || Word(bytes, 0) != 0x950412de) return;
        const uint32_t count = Word(bytes, 8);
        const uint32_t originals = Word(bytes, 12);
        const uint32_t translations = Word(bytes, 16);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t original = Word(bytes, originals + 8 * i + 4);
            const uint32_t translation = Word(bytes, translations + 8 * i + 4);
            Texts.emplace(reinterpret_cast<const char*>(bytes + original),
                          reinterpret_cast<const char*>(bytes + translation));
        }
    }

    [[nodiscard]] const char* Find(const char* text) const {
        const auto found = Texts.find(text);
        return found == Texts.end() ? text : found->second;
    }

private:
    static uint32_t Word(const unsigned char* bytes, size_t at) {
        return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
               uint32_t{bytes[at + 3]} << 24;
    }

    std::unordered_map<std::string_view, const char*> Texts;
};

const TCatalogue* Catalogue = nullptr;

}  // namespace

uintptr_t ImageStart() noexcept { return reinterpret_cast<uintptr_t>(&__ImageBase); }

// A console window takes the line controls of the progress line once asked to (Windows 10 on).
void StartConsole() {
    for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = GetStdHandle(stream);
        DWORD mode = 0;
        if (IsConsole(handle) && GetConsoleMode(handle, &mode)) {
            SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
    SetConsoleCtrlHandler(EraseAndEnd, TRUE);
}

std::vector<std::string> CommandLine(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool IsTerminal(int fd) { return IsConsole(HandleOf(fd)); }

bool TakesUtf8(int fd) { return IsTerminal(fd); }

void WriteText(int fd, std::string_view text) {
    const HANDLE handle = HandleOf(fd);
    if (!IsConsole(handle)) return WriteAll(fd, text);
    while (!text.empty()) {
        // Whole characters only: a piece never ends inside a UTF-8 sequence.
        size_t piece = std::min<size_t>(text.size(), 1 << 16);
        while (piece < text.size() && piece > 0 && (text[piece] & 0xC0) == 0x80) --piece;
        if (piece == 0) piece = std::min<size_t>(text.size(), 1 << 16);
        const int size = static_cast<int>(piece);
        std::wstring wide(
            static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
            L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(),
                            static_cast<int>(wide.size()));
        std::wstring_view rest = wide;
        while (!rest.empty()) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &written,
                               nullptr) ||
                written == 0) {
                ThrowIoError(static_cast<int>(GetLastError()));
            }
            rest.remove_prefix(written);
        }
        text.remove_prefix(piece);
    }
}

bool InForeground(int) { return true; }

size_t TerminalColumns(int fd) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(HandleOf(fd), &info)) return 80;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? static_cast<size_t>(columns) : 80;
}

std::string_view EndOfInputKeys() noexcept { return "Ctrl+Z, Enter"; }

void EraseLineOnInterrupt(int fd, bool drawn) noexcept {
    LineOnConsole = drawn ? HandleOf(fd) : nullptr;
}

// As on Linux, the texts are Russian unless the user's language is English: the user interface
// language of Windows, for a program has no locale of its own there.
void StartTranslations() {
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_ENGLISH) return;
    static const TCatalogue english(EnglishCatalogue, EnglishCatalogueSize);
    Catalogue = &english;
}

const char* Translate(const char* text) { return Catalogue ? Catalogue->Find(text) : text; }
