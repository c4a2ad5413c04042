#include "console/ConsoleOptions.h"

#include <getopt.h>
#include <sys/stat.h>

#include <array>
#include <vector>

#include "console/Messages.h"

namespace {

enum class TArgument { None, Required, Optional };

struct TOption {
    std::string_view Long;  ///< without the leading "--"
    char Short;             ///< 0 when the option has no one-letter form
    TArgument Argument;
    std::string_view ArgumentName;  ///< how --help names the value, e.g. "ФАЙЛ"
    std::string_view Help;          ///< its line in --help, UTF-8
    void (*Apply)(TConsoleOptions& options, const char* value);  ///< value null when absent
};

constexpr std::array Options{
    TOption{"help", 'h', TArgument::None, "", Untranslated("эта справка"),
            [](TConsoleOptions& options, const char*) { options.Action = TConsoleAction::Help; }},
    TOption{
        "version", 0, TArgument::None, "", Untranslated("версия программы"),
        [](TConsoleOptions& options, const char*) { options.Action = TConsoleAction::Version; }},
};

// getopt_long reports an option by its letter, or by this plus its row when it has none.
constexpr int FirstRowCode = 256;

std::string ShortOptionSpelling() {
    // "+": options end at the first argument that is none, which is the task file; ":": a
    // missing value is told apart from an unknown option.
    std::string spelling = "+:";
    for (const TOption& option : Options) {
        if (option.Short == 0) continue;
        spelling += option.Short;
        if (option.Argument == TArgument::Required) spelling += ":";
        if (option.Argument == TArgument::Optional) spelling += "::";
    }
    return spelling;
}

std::vector<option> LongOptionTable(std::vector<std::string>& names) {
    std::vector<option> table;
    names.reserve(Options.size());
    for (size_t row = 0; row < Options.size(); ++row) {
        const TOption& entry = Options[row];
        names.emplace_back(entry.Long);
        const int hasArgument = entry.Argument == TArgument::None       ? no_argument
                                : entry.Argument == TArgument::Required ? required_argument
                                                                        : optional_argument;
        table.push_back({names.back().c_str(), hasArgument, nullptr,
                         entry.Short != 0 ? entry.Short : FirstRowCode + static_cast<int>(row)});
    }
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

const TOption* OptionWithCode(int code) {
    for (size_t row = 0; row < Options.size(); ++row) {
        const TOption& entry = Options[row];
        if (code == (entry.Short != 0 ? entry.Short : FirstRowCode + static_cast<int>(row))) {
            return &entry;
        }
    }
    return nullptr;
}

// The option as the user wrote it: "-v" for a letter, "--name" (without any "=value") else.
std::string Spelling(std::string_view argument, int letter) {
    if (argument.starts_with("--")) return std::string(argument.substr(0, argument.find('=')));
    return std::string("-") + static_cast<char>(letter);
}

// A message with its one "%s" replaced by the option's spelling.
std::string WithValue(std::string_view message, std::string_view value) {
    std::string text(message);
    if (const size_t at = text.find("%s"); at != text.npos) text.replace(at, 2, value);
    return text;
}

bool FileExists(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0;
}

}  // namespace

TConsoleOptions ParseOptions(int argc, char* const* argv) {
    TConsoleOptions options;
    std::vector<std::string> names;
    const std::vector<option> longOptions = LongOptionTable(names);
    const std::string shortOptions = ShortOptionSpelling();
    optind = 0;  // glibc starts afresh, so the arguments can be parsed more than once
    opterr = 0;  // the messages are our own
    for (;;) {
        const int at = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1) break;
        if (const TOption* entry = OptionWithCode(code)) {
            entry->Apply(options, optarg);
            continue;
        }
        const std::string_view argument = at < argc ? argv[at] : "";
        if (code == '?' && at < argc && FileExists(argv[at])) {
            options.Path = argv[at];
            return options;
        }
        const std::string spelling = Spelling(argument, optopt);
        options.Action = TConsoleAction::UsageError;
        const char* message = code == ':' ? Translate("параметру %s нужно значение")
                              : argument.starts_with("--") && argument.find('=') != argument.npos &&
                                      OptionWithCode(optopt) != nullptr
                                  ? Translate("параметр %s не принимает значения")
                                  : Translate("неизвестный параметр %s");
        options.Error = WithValue(message, spelling);
        return options;
    }
    if (optind < argc) options.Path = argv[optind];
    return options;
}

std::string_view UsageLine() {
    return Translate("Использование: ferrywise-con [ПАРАМЕТР]... [--] [ФАЙЛ.tsk]");
}

std::string HelpText() {
    std::string text = std::string(UsageLine()) + "\n" +
                       Translate(
                           "Решает задачу на переправу из файла (или со стандартного ввода)\n"
                           "и печатает кратчайшую последовательность переправ.\n") +
                       "\n" + Translate("Параметры:\n");
    for (const TOption& option : Options) {
        std::string spelling =
            option.Short != 0 ? std::string("  -") + option.Short + ", " : std::string("      ");
        spelling += "--";
        spelling += option.Long;
        if (option.Argument == TArgument::Required) {
            spelling.append("=").append(option.ArgumentName);
        } else if (option.Argument == TArgument::Optional) {
            spelling.append("[=").append(option.ArgumentName).append("]");
        }
        // Columns count characters, and each Cyrillic letter is two bytes of UTF-8.
        size_t width = 0;
        for (const char c : spelling) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        text += spelling + std::string(width < 20 ? 20 - width : 1, ' ') +
                Translate(option.Help.data()) + "\n";
    }
    text += "\n";
    text += Translate(
        "Файл задачи - текст в кодировке 1251. Первая строка пропускается, за ней\n"
        "три раздела; раздел кончается пустой строкой или строкой, начинающейся с #:\n"
        "  # список персонажей         имя и число: Волк, Каннибал 3\n"
        "  # кто может плыть в лодке   места через пробел: имя, * (любой),\n"
        "                              (лодочник)\n"
        "  # список ограничений        А x Б - А и Б не остаются вместе без лодки;\n"
        "                              А x Б : В - не остаются вместе без В;\n"
        "                              А >= Б - где есть А, Б не больше, чем А\n");
    text += "\n";
    text += Translate(
        "Код завершения: 0 - решение напечатано или его нет; 1 - задача слишком\n"
        "велика или не помещается в памяти; 2 - неверный параметр; иначе - код\n"
        "ошибки ввода-вывода из строки \"Runtime error\" (2 - нет файла, 3 - нет\n"
        "папки, 5 - нет доступа, 9 - вывод закрыт, 32 - канал закрыт,\n"
        "101 - диск полон).\n");
    text += "\n";
    text += Translate(
        "Вывод в канал или файл - байт в байт: тексты программы в кодировке 866,\n"
        "имена как в файле, строки кончаются CR LF. В терминал с UTF-8 - в UTF-8,\n"
        "в терминал управляющие символы имён выводятся видимыми (\\x1b). Эта справка\n"
        "и сообщения о неверных параметрах - в кодировке локали.\n");
    return text;
}
