/*
 * Turns the command line into a TConsoleOptions and supplies the texts about it. One table,
 * Options, drives the work: its rows become the two descriptions getopt_long reads, a code it
 * returns leads back to the row whose Apply stores the value, and the help is printed from the
 * same rows. The first refusal ends the parse with the action UsageError and a message, while
 * checks on options taken together wait until the loop is over. IgnoredWarning and TerminalTrap
 * judge the finished result, so they come after ParseOptions. getopt keeps its place in global
 * variables, so two parses must not overlap.
 */
#include "console/ConsoleOptions.h"

#include <getopt.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "console/ConsoleTask.h"
#include "console/Messages.h"
#include "solver/CodePage.h"

namespace {

// LongOptionTable and ShortOptionSpelling each translate these into getopt's own notation.
// Optional takes a value only when it is joined on, as in "--all=5"; a separate word is left for
// the task file.
enum class TArgument { None, Required, Optional };

// A message with its one "%s" replaced by `value`, whose control characters are made visible.
std::string WithValue(std::string_view message, std::string_view value) {
    std::string text(message);
    const std::string shown = IsValidUtf8(value)
                                  ? ShownName(value, TConsoleEncoding::Utf8, true)
                                  : ShownName(value, TConsoleEncoding::Oem866Terminal, true);
    // Only the first "%s" is filled, so a message with two of them goes through two nested calls,
    // in the order of the places. A message without one comes back unchanged.
    if (const size_t at = text.find("%s"); at != text.npos) text.replace(at, 2, shown);
    return text;
}

// What an option does with its value (null when it has none): sets the options, or tells in one
// line of UTF-8 why the value will not do.
using TApply = std::string (*)(TConsoleOptions& options, const char* value);

// A row is all that an option needs in order to be parsed, listed in the help and offered for an
// abbreviation. ArgumentName and Help are handed to Translate through data(), which carries no
// length, so they must view whole string literals.
struct TOption {
    std::string_view Long;  ///< without the leading "--"
    char Short;             ///< 0 when the option has no one-letter form
    TArgument Argument;
    std::string_view ArgumentName;  ///< how --help names the value, e.g. "ФАЙЛ"
    std::string_view Help;          ///< its line in --help, UTF-8
    TApply Apply;
};

// A number of solutions: decimal digits only, at least 1.
std::string ApplyAlternatives(TConsoleOptions& options, const char* value) {
    // Null means a bare "--all". "--all=" arrives as an empty string instead and is refused below.
    if (value == nullptr) {
        options.Alternatives = DefaultAlternatives;
        return {};
    }
    const std::string_view text(value);
    uint64_t count = 0;
    // For an unsigned type from_chars takes neither a sign nor leading blanks, and it stops at the
    // first character that is no digit. Comparing `end` with the end of the text therefore refuses
    // "10x", where 10 was read, and a number beyond 64 bits comes back as an error. Leading zeros
    // pass: "007" is 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || count == 0) {
        return WithValue(
            Translate(
                "параметру --all нужно целое число от 1 до 18446744073709551615, а не \"%s\""),
            text);
    }
    options.Alternatives = count;
    return {};
}

// The bound is spelled out in a translated message, so a new MaxThreads needs a new text here and
// in the translations.
static_assert(MaxThreads == 1024, "the message below names the bound");

// A number of threads: decimal digits only, 1 to MaxThreads.
std::string ApplyThreads(TConsoleOptions& options, const char* value) {
    // The row says Required, so getopt_long never gets here without a value; a string_view could
    // not be made from null.
    const std::string_view text(value);
    unsigned threads = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || threads == 0 ||
        threads > MaxThreads) {
        return WithValue(
            Translate("параметру --threads нужно целое число от 1 до 1024, а не \"%s\""), text);
    }
    options.Threads = threads;
    return {};
}

// The order of rows is the order of the help and of the candidates for an abbreviation. It also
// settles the codes of options without a letter, but these are computed wherever they are needed,
// so rows may be added or moved freely. Figures quoted in the texts are tied to constants by hand:
// the 5000 of --dot to MaxDotStates, the 10 of --all to DefaultAlternatives.
constexpr std::array Options{
    TOption{"count", 0, TArgument::None, "",
            Untranslated("после решения - число кратчайших решений"),
            [](TConsoleOptions& options, const char*) {
                options.Count = true;
                return std::string();
            }},
    TOption{"all", 0, TArgument::Optional, "K",
            Untranslated("первые K кратчайших решений, по номерам (без K - 10)"),
            ApplyAlternatives},
    TOption{"check", 0, TArgument::Required, Untranslated("ФАЙЛ"),
            Untranslated("проверить переправы из ФАЙЛА вместо решения"),
            [](TConsoleOptions& options, const char* value) {
                // Both "--check=" and a separate empty argument end up here.
                if (*value == '\0')
                    return std::string(Translate("параметру --check нужно имя файла"));
                options.CheckPath = value;
                return std::string();
            }},
    TOption{"explain", 0, TArgument::None, "", Untranslated("если решения нет - объяснить почему"),
            [](TConsoleOptions& options, const char*) {
                options.Explain = true;
                return std::string();
            }},
    TOption{"lint", 0, TArgument::None, "", Untranslated("перед решением - замечания о задаче"),
            [](TConsoleOptions& options, const char*) {
                options.Lint = true;
                return std::string();
            }},
    TOption{"json", 0, TArgument::None, "",
            Untranslated("вывести всё одним документом JSON (UTF-8)"),
            [](TConsoleOptions& options, const char*) {
                options.Json = true;
                return std::string();
            }},
    TOption{"dot", 0, TArgument::None, "",
            Untranslated("граф состояний для Graphviz (UTF-8, до 5000 состояний)"),
            [](TConsoleOptions& options, const char*) {
                options.Dot = true;
                return std::string();
            }},
    TOption{"threads", 0, TArgument::Required, "N",
            Untranslated("искать в N потоков (без параметра - на всех ядрах)"), ApplyThreads},
    TOption{"quiet", 0, TArgument::None, "",
            Untranslated("без строки хода поиска на терминале (stderr)"),
            [](TConsoleOptions& options, const char*) {
                options.Quiet = true;
                return std::string();
            }},
    TOption{"help", 'h', TArgument::None, "", Untranslated("эта справка"),
            [](TConsoleOptions& options, const char*) {
                // Parsing goes on after this, so a later --version replaces the help, and a later
                // unknown option still turns the run into a usage error.
                options.Action = TConsoleAction::Help;
                return std::string();
            }},
    TOption{"version", 0, TArgument::None, "", Untranslated("версия программы"),
            [](TConsoleOptions& options, const char*) {
                options.Action = TConsoleAction::Version;
                return std::string();
            }},
};

// The graph is a document of its own, and --check shows the verdict in place of the solutions
// that --all would list.
std::string Conflict(const TConsoleOptions& options) {
    if (options.Dot) {
        const std::pair<bool, const char*> others[] = {
            {options.Count, "--count"},
            {options.Alternatives.has_value(), "--all"},
            {options.CheckPath.has_value(), "--check"},
            {options.Explain, "--explain"},
            {options.Lint, "--lint"},
            {options.Json, "--json"},
        };
        // The first clash in the order of the list is the one reported: "--dot --json --count"
        // names --count. The thread count and --quiet are absent from the list because they go
        // together with a graph.
        for (const auto& [given, spelling] : others) {
            if (given) return WithValue(Translate("параметр --dot не сочетается с %s"), spelling);
        }
    }
    if (options.CheckPath && options.Alternatives)
        return Translate("параметр --check не сочетается с --all");
    return {};
}

// getopt_long reports an option by its letter, or by this plus its row when it has none.
constexpr int FirstRowCode = 256;

// Builds getopt's string of letters; with "h" as the only letter in the table it is "+:h".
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

// Builds the rows for getopt_long. They point into `names`, which the caller must therefore keep
// alive and unchanged for as long as the table is used.
std::vector<option> LongOptionTable(std::vector<std::string>& names) {
    std::vector<option> table;
    // Without room for all the names, a later emplace_back could move the strings and leave the
    // c_str() pointers already stored dangling.
    names.reserve(Options.size());
    for (size_t row = 0; row < Options.size(); ++row) {
        const TOption& entry = Options[row];
        names.emplace_back(entry.Long);
        const int hasArgument = entry.Argument == TArgument::None       ? no_argument
                                : entry.Argument == TArgument::Required ? required_argument
                                                                        : optional_argument;
        // The null third member makes getopt_long return the code itself rather than store it
        // somewhere. "count" in row 0 gets 256, "all" in row 1 gets 257, and "help" gets its
        // letter 'h'.
        table.push_back({names.back().c_str(), hasArgument, nullptr,
                         entry.Short != 0 ? entry.Short : FirstRowCode + static_cast<int>(row)});
    }
    // getopt_long finds the end of the table by this row of zeros.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// Inverts the codes given out by LongOptionTable, so both must use the same formula. Null for '?'
// and ':', by which getopt_long reports a failure, and for 0, which is no option's code.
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
    // "--foo=5" gives "--foo"; without "=" find returns npos and substr keeps the whole argument.
    if (argument.starts_with("--")) return std::string(argument.substr(0, argument.find('=')));
    return std::string("-") + static_cast<char>(letter);
}

// The options an abbreviated "--name" could be, when more than one: "--count, --check".
std::string Candidates(std::string_view spelling) {
    if (!spelling.starts_with("--") || spelling.size() == 2) return {};
    const std::string_view prefix = spelling.substr(2);
    std::string list;
    int found = 0;
    for (const TOption& option : Options) {
        // A full name is never ambiguous, even if a longer option begins with it.
        if (option.Long == prefix) return {};
        if (!option.Long.starts_with(prefix)) continue;
        if (found++ > 0) list += ", ";
        list.append("--").append(option.Long);
    }
    // A single match is no ambiguity, since getopt_long accepts a unique abbreviation by itself.
    // "--c" fits count and check, "--co" only count.
    return found > 1 ? list : std::string();
}

// Anything stat can reach counts, a directory included; a path it cannot reach counts as absent.
bool FileExists(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0;
}

}  // namespace

// Takes options up to the first other word, which becomes the task file. `argv` must end with a
// null pointer after its `argc` entries, as main's does.
TConsoleOptions ParseOptions(int argc, char* const* argv) {
    TConsoleOptions options;
    std::vector<std::string> names;
    const std::vector<option> longOptions = LongOptionTable(names);
    const std::string shortOptions = ShortOptionSpelling();
    optind = 0;  // glibc starts afresh, so the arguments can be parsed more than once
    opterr = 0;  // the messages are our own
    for (;;) {
        // getopt_long moves optind on, so the place of the argument is noted before the call for
        // use in the messages. A fresh start leaves optind at 0 while the first argument is at 1.
        // The "+" in the letters matters here too: no words are skipped, so argv[at] is the one
        // being read.
        const int at = optind == 0 ? 1 : optind;
        const int code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1) break;
        if (const TOption* entry = OptionWithCode(code)) {
            // A value given after "=" lies inside its argument; one given apart is the next.
            if (entry->Long == "check") options.CheckPathApart = optarg == argv[optind - 1];
            std::string error = entry->Apply(options, optarg);
            if (error.empty()) continue;
            options.Action = TConsoleAction::UsageError;
            options.Error = std::move(error);
            return options;
        }
        const std::string_view argument = at < argc ? argv[at] : "";
        // A task file may have a name that begins with a dash: "-task.tsk" is reported as the
        // unknown letter "t", but if such a file exists it is taken as the task.
        if (code == '?' && at < argc && FileExists(argv[at])) {
            options.Path = argv[at];
            return options;
        }
        const std::string spelling = Spelling(argument, optopt);
        options.Action = TConsoleAction::UsageError;
        // This comes before the other messages, because getopt_long reports an ambiguous
        // abbreviation with the same '?' as an unknown option. The spelling filled in first cannot
        // contain a "%s" that would catch the second value, since it is the beginning of option
        // names.
        if (const std::string candidates = Candidates(spelling); !candidates.empty()) {
            options.Error =
                WithValue(WithValue(Translate("параметр %s неоднозначен: подходят %s"), spelling),
                          candidates);
            return options;
        }
        // A final "--threads" gives ':'. For "--count=5" getopt_long leaves the option's code,
        // 256, in optopt, so the option is known and only its value is unwanted. For "--foo=5"
        // optopt is 0, no row matches, and the option is unknown.
        const char* message = code == ':' ? Translate("параметру %s нужно значение")
                              : argument.starts_with("--") && argument.find('=') != argument.npos &&
                                      OptionWithCode(optopt) != nullptr
                                  ? Translate("параметр %s не принимает значения")
                                  : Translate("неизвестный параметр %s");
        options.Error = WithValue(message, spelling);
        return options;
    }
    if (optind < argc) options.Path = argv[optind];
    // Options after the task file land here as well, since parsing stopped at that file: in "a.tsk
    // --json" the word --json is ignored.
    for (int word = optind + 1; word < argc; ++word) options.Ignored.emplace_back(argv[word]);
    // Catches "--all 5 a.tsk", where 5 would be taken for the task and a.tsk ignored. It is
    // refused only when --all stands right before a word made of digits, another word follows, and
    // no file has that name; a task file really called "5" is still read.
    if (options.Action == TConsoleAction::Solve && options.Path && !options.Path->empty() &&
        optind + 1 < argc && options.Alternatives &&
        std::string_view(argv[optind - 1]) == "--all" &&
        options.Path->find_first_not_of("0123456789") == std::string::npos &&
        !FileExists(options.Path->c_str())) {
        options.Action = TConsoleAction::UsageError;
        options.Error = WithValue(
            Translate("число для --all пишется через \"=\": --all=%s (файла задачи с таким "
                      "именем нет)"),
            *options.Path);
        return options;
    }
    // Help and version win over clashes between options, so "--help --dot --json" still prints the
    // help.
    if (options.Action == TConsoleAction::Solve) {
        if (std::string conflict = Conflict(options); !conflict.empty()) {
            options.Action = TConsoleAction::UsageError;
            options.Error = std::move(conflict);
        }
    }
    return options;
}

// Gives one line for all the ignored words, or an empty string when there is nothing to tell. The
// run goes on after this warning, unlike after TerminalTrap.
std::string IgnoredWarning(const TConsoleOptions& options) {
    if (options.Action != TConsoleAction::Solve || options.Ignored.empty()) return {};
    std::string words;
    for (const std::string& word : options.Ignored) {
        if (!words.empty()) words += ' ';
        words += word;
    }
    return WithValue(Translate("слова после файла задачи не читаются: %s"), words);
}

// Catches "--check a.tsk" typed without a second file: the only name went to --check, and the
// program would sit waiting for a task from the keyboard. With "--check=a.tsk" the user's meaning
// is plain, and with input from a pipe or a file the task can come from there, so both pass.
std::string TerminalTrap(const TConsoleOptions& options, bool inputIsTerminal) {
    if (options.Action != TConsoleAction::Solve || options.Path || !options.CheckPathApart ||
        !inputIsTerminal) {
        return {};
    }
    // CheckPath holds a value here: ParseOptions sets it along with CheckPathApart, unless the
    // value was refused, and then the action is no longer Solve.
    return WithValue(Translate("параметр --check взял \"%s\" как файл проверки, и задачу пришлось "
                               "бы вводить с терминала; пишите --check=ФАЙЛ ЗАДАЧА.tsk"),
                     *options.CheckPath);
}

std::string_view UsageLine() {
    return Translate("Использование: ferrywise-con [ПАРАМЕТР]... [--] [ФАЙЛ.tsk]");
}

// Lines end in a bare LF and the text is UTF-8; LocaleText in ConsoleMain.cpp adds the CR and
// converts where the locale calls for it.
std::string HelpText() {
    std::string text = std::string(UsageLine()) + "\n" +
                       Translate(
                           "Решает задачу на переправу из файла (или со стандартного ввода)\n"
                           "и печатает кратчайшую последовательность переправ.\n") +
                       "\n" + Translate("Параметры:\n");
    for (const TOption& option : Options) {
        // Six characters either way, so the long names line up whether or not there is a letter.
        std::string spelling =
            option.Short != 0 ? std::string("  -") + option.Short + ", " : std::string("      ");
        spelling += "--";
        spelling += option.Long;
        if (option.Argument == TArgument::Required) {
            spelling.append("=").append(Translate(option.ArgumentName.data()));
        } else if (option.Argument == TArgument::Optional) {
            spelling.append("[=").append(Translate(option.ArgumentName.data())).append("]");
        }
        // Columns count characters, and each Cyrillic letter is two bytes of UTF-8.
        const size_t width = Utf8Length(spelling);
        // Descriptions start at column 20, or one blank after a longer spelling. Untranslated, the
        // --check row takes 18 characters but 22 bytes, so counting bytes would leave one blank in
        // place of two and push its description out of line.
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
        "Файл для --check - вывод программы или текст в том же виде: строка\n"
        "\" > А Б\" - переправа туда, \" < В\" - обратно, имена через пробел, как в\n"
        "задаче (в кодировке 1251 или UTF-8); прочие строки пропускаются.\n"
        "--dot не сочетается с другими параметрами вывода, --check - с --all.\n");
    text += "\n";
    text += Translate(
        "Код завершения: 0 - решение напечатано или его нет; 1 - задача слишком\n"
        "велика или не помещается в памяти, или граф слишком велик для --dot;\n"
        "2 - неверный параметр или неверная строка файла для --check; иначе - код\n"
        "ошибки ввода-вывода из строки \"Runtime error\" (2 - нет файла, 3 - нет\n"
        "папки, 5 - нет доступа, 9 - вывод закрыт, 32 - канал закрыт,\n"
        "101 - диск полон).\n");
    text += "\n";
    text += Translate(
        "Вывод в канал или файл - байт в байт: тексты программы в кодировке 866,\n"
        "имена как в файле, строки кончаются CR LF. В терминал с UTF-8 - в UTF-8,\n"
        "в терминал управляющие символы имён выводятся видимыми (\\x1b). JSON и DOT -\n"
        "всегда в UTF-8. Эта справка и сообщения о неверных параметрах - в\n"
        "кодировке локали.\n");
    return text;
}
