// ferrywise-con's words to people follow the locale as gettext reads it; its solutions never do.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "console/ConsoleOptions.h"
#include "solver/CodePage.h"
#include "support/Examples.h"
#include "support/TestText.h"

namespace {

// What one run of the program left behind: both streams as raw bytes, and the exit status, which
// stays -1 unless the command exited normally.
struct TRun {
    std::string Output;
    std::string Errors;
    int Status = -1;
};

// Each run writes its streams to "out" and "err" in the test's temporary folder. The next run
// overwrites them, so Run returns their contents rather than their paths.
class ConsoleLanguage : public TTempFolderTest {
protected:
    // Runs the program in an environment of only `environment` ("NAME=value ...").
    TRun Run(const std::string& environment, const std::string& arguments) const {
        // "env -i" drops the caller's environment, so the locale of whoever runs the tests cannot
        // change the result. `environment` and `arguments` go into the shell command unquoted and
        // are split at blanks; a path among them has to go through Quoted first.
        const std::string command = "env -i " + environment + " '" + FERRYWISE_CON + "' " +
                                    arguments + " > '" + PathOf("out") + "' 2> '" + PathOf("err") +
                                    "'";
        // std::system returns a wait status, not an exit code, hence the macros below.
        const int status = std::system(command.c_str());
        return {Get("out"), Get("err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
};

// Makes a path one word for the shell, even with blanks in it. The path must not contain a single
// quote itself.
std::string Quoted(std::string path) {
    path.insert(path.begin(), '\'');
    path.push_back('\'');
    return path;
}

// The file's own tokens stay Russian in any language; nothing else may.
bool HasRussianBeyondFileTokens(std::string text) {
    for (const std::string token : {"# список персонажей", "# кто может плыть в лодке",
                                    "# список ограничений", "(лодочник)"}) {
        // Searches from the start again after each removal until the token is gone. `text` is a
        // copy, so the caller's output stays whole for the failure message.
        for (size_t at = text.find(token); at != text.npos; at = text.find(token)) {
            text.erase(at, token.size());
        }
    }
    // Every Cyrillic letter in UTF-8 starts with one of these two bytes.
    return text.find('\xD0') != text.npos || text.find('\xD1') != text.npos;
}

}  // namespace

TEST_F(ConsoleLanguage, EnglishHelpWhereTheLocaleAsksForEnglish) {
    const TRun english = Run("LANG=C.UTF-8 LANGUAGE=en", "--help");
    EXPECT_EQ(english.Status, 0);
    EXPECT_TRUE(english.Output.starts_with("Usage: ferrywise-con [OPTION]... [--] [FILE.tsk]\n"));
    EXPECT_FALSE(HasRussianBeyondFileTokens(english.Output)) << english.Output;
    // The same options, spelt the same.
    const TRun russian = Run("LANG=C.UTF-8", "--help");
    // The blanks around each spelling pin its column and its end, so a longer option name would
    // not match.
    for (const std::string option : {"  -h, --help  ", "      --version  "}) {
        EXPECT_NE(russian.Output.find(option), std::string::npos) << option;
        EXPECT_NE(english.Output.find(option), std::string::npos) << option;
    }
}

TEST_F(ConsoleLanguage, RussianHelpEverywhereElse) {
    struct {
        const char* name;
        const char* environment;
    } rows[] = {
        {"C.UTF-8", "LANG=C.UTF-8"},
        {"LANGUAGE asks for Russian first", "LANG=C.UTF-8 LANGUAGE=ru:en"},
        {"LANGUAGE of languages without texts", "LANG=C.UTF-8 LANGUAGE=de"},
        {"LC_MESSAGES=C ignores LANGUAGE", "LANG=C.UTF-8 LC_MESSAGES=C LANGUAGE=en"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TRun run = Run(row.environment, "--help");
        EXPECT_EQ(run.Status, 0);
        // HelpText is called in the test's own process and gives the Russian text, which the
        // program has to print unchanged under each of these environments.
        EXPECT_EQ(run.Output, HelpText());
    }
    // Without a UTF-8 locale the help is code page 866, as it always was.
    EXPECT_EQ(Run("LC_ALL=C LANGUAGE=en", "--help").Output, Cp866(Crlf(HelpText())));
}

TEST_F(ConsoleLanguage, WrongOptionIsToldInTheLocalesLanguage) {
    const TRun english = Run("LANG=C.UTF-8 LANGUAGE=en", "--bogus");
    EXPECT_EQ(english.Status, 2);
    // A usage error leaves standard output empty, so a script reading solutions never receives the
    // message.
    EXPECT_EQ(english.Output, "");
    EXPECT_EQ(english.Errors,
              "ferrywise-con: unknown option --bogus\n"
              "Usage: ferrywise-con [OPTION]... [--] [FILE.tsk]\n");
    const TRun needsNoValue = Run("LANG=C.UTF-8 LANGUAGE=en", "--help=1");
    EXPECT_EQ(needsNoValue.Status, 2);
    EXPECT_TRUE(needsNoValue.Errors.starts_with("ferrywise-con: option --help takes no value\n"))
        << needsNoValue.Errors;
    const TRun russian = Run("LANG=C.UTF-8", "--bogus");
    EXPECT_EQ(russian.Errors,
              "ferrywise-con: неизвестный параметр --bogus\n" + std::string(UsageLine()) + "\n");
}

TEST_F(ConsoleLanguage, SolutionsAreTheSameBytesInEveryLanguage) {
    const std::string example = Quoted(ExamplePath("missionaries-cannibals.tsk"));
    const TRun russian = Run("LANG=C.UTF-8", example);
    const TRun english = Run("LANG=C.UTF-8 LANGUAGE=en", example);
    EXPECT_EQ(russian.Status, 0);
    EXPECT_TRUE(russian.Output.starts_with(Cp866("Найдено решение из 11 ходов") + "\r\n"));
    // Compared byte for byte: the solution is in code page 866 with CR LF even though both runs
    // have a UTF-8 locale.
    EXPECT_EQ(english.Output, russian.Output);
    EXPECT_EQ(english.Status, russian.Status);
    const std::string missing = Quoted(PathOf("missing.tsk"));
    const TRun missingRussian = Run("LANG=C.UTF-8", missing);
    const TRun missingEnglish = Run("LANG=C.UTF-8 LANGUAGE=en", missing);
    // Only standard output and the status are compared for a missing file; the messages on
    // standard error may differ by language.
    EXPECT_EQ(missingEnglish.Output, missingRussian.Output);
    EXPECT_EQ(missingEnglish.Status, 2);
}
