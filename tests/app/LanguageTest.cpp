#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <map>

#include "AppFixture.h"
#include "app/common/Dialogs.h"
#include "app/common/Language.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/main/Questions.h"
#include "app/warnings/CellWarnings.h"
#include "core/Words.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"

namespace {

// One character from U+0400 to U+04FF is enough, so a single untranslated word inside an English
// sentence is caught. Quotes, dashes and no-break spaces lie outside the range and pass.
bool HasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// A file that cannot be opened gives a marker instead of empty bytes, so a failed save is not
// mistaken for a file saved empty.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every text a window shows of its own: titles, labels, button words and tooltips, the header
// rows of the task grids and the column headers of tables.
QStringList VisibleTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren returns descendants only, so the window itself is added for its own tooltip and
    // accessible name.
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        // Only row 0 is read, because the rows below hold what the user typed, which no
        // translation touches.
        if (auto* grid = qobject_cast<TEditGrid*>(widget)) {
            for (int col = 0; col < grid->ColCount(); ++col) texts << grid->Cells(col, 0);
        }
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int col = 0; col < table->columnCount(); ++col) {
                // A column without a header item of its own gives null here and is skipped.
                if (auto* header = table->horizontalHeaderItem(col)) texts << header->text();
            }
        }
    }
    // A null QString compares equal to an empty one, so this drops both unset and empty texts.
    texts.removeAll(QString());
    return texts;
}

// Takes out the translators owned by the application object, so that the next StartIn begins with
// none left from an earlier language. findChildren returns a list of its own, which stays valid
// while the loop deletes the children it names.
void RemoveTranslations() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

struct TShownMessage {
    QString Caption;
    QString Text;
    QString Action;  ///< the box's second button, empty for a box with OK alone
};

}  // namespace

// The English interface: chosen by the locale, complete, and writing the same task files.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the order of precedence. The locale is the first non-empty of LC_ALL,
    // LC_MESSAGES and LANG; if it is empty, C or POSIX, the answer is Russian and LANGUAGE is not
    // looked at. Otherwise the first entry of LANGUAGE that is English or Russian decides: "de:en"
    // under de_DE.UTF-8 passes over "de" and gives English. With no such entry the locale decides,
    // so "de:fr" under en_US.UTF-8 is English too.
    void WantsEnglishReadsTheLocaleAsGettextDoes_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("english");
        struct TRow {
            const char* Name;
            const char* Language;
            const char* LcAll;
            const char* LcMessages;
            const char* Lang;
            bool English;
        };
        // clang-format off
        const TRow rows[] = {
            {"nothing set",                          "",         "",            "",            "",            false},
            {"English LANG",                         "",         "",            "",            "en_US.UTF-8", true},
            {"bare en",                              "",         "",            "",            "en",          true},
            {"Russian LANG",                         "",         "",            "",            "ru_RU.UTF-8", false},
            {"German LANG",                          "",         "",            "",            "de_DE.UTF-8", false},
            {"Esperanto is not English",             "",         "",            "",            "eo",          false},
            {"C",                                    "",         "",            "",            "C",           false},
            {"C.UTF-8",                              "",         "",            "",            "C.UTF-8",     false},
            {"C ignores LANGUAGE",                   "en",       "",            "",            "C",           false},
            {"unset locale ignores LANGUAGE",        "en",       "",            "",            "",            false},
            {"C.UTF-8 heeds LANGUAGE",               "en",       "",            "",            "C.UTF-8",     true},
            {"LC_MESSAGES=C ignores LANGUAGE",       "en",       "",            "C",           "C.UTF-8",     false},
            {"POSIX ignores LANGUAGE",               "en",       "POSIX",       "",            "en_US",       false},
            {"LC_ALL over LANG",                     "",         "ru_RU.UTF-8", "",            "en_US.UTF-8", false},
            {"LC_ALL over LC_MESSAGES",              "",         "en_GB.UTF-8", "ru_RU.UTF-8", "",            true},
            {"LC_MESSAGES over LANG",                "",         "",            "en_GB.UTF-8", "ru_RU",       true},
            {"LANGUAGE over LANG",                   "en_US:ru", "",            "",            "ru_RU.UTF-8", true},
            {"LANGUAGE puts Russian first",          "ru:en",    "",            "",            "en_US.UTF-8", false},
            {"LANGUAGE skips what it cannot speak",  "de:en",    "",            "",            "de_DE.UTF-8", true},
            {"LANGUAGE of nothing known falls back", "de:fr",    "",            "",            "en_US.UTF-8", true},
        };
        // clang-format on
        for (const TRow& row : rows) {
            QTest::newRow(row.Name) << QString(row.Language) << QString(row.LcAll)
                                    << QString(row.LcMessages) << QString(row.Lang) << row.English;
        }
    }
    void WantsEnglishReadsTheLocaleAsGettextDoes() {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(bool, english);
        const std::map<std::string, QString> variables{
            {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
        // The lookup replaces the process environment, so the result does not depend on the
        // machine running the test. All four variables are in the map, so one that a row leaves
        // out reads as an empty string.
        const TEnvironment environment = [&variables](const char* name) {
            const auto found = variables.find(name);
            return found == variables.end() ? QString() : found->second;
        };
        QCOMPARE(WantsEnglish(environment), english);
    }

    void init() {
        Messages.clear();
        RunMessageBox = [this](QWidget*, TMessageIcon, const QString& caption,
                               const QString& text) {
            Messages.push_back({caption, text, {}});
        };
        RunActionBox = [this](QWidget*, TMessageIcon, const QString& caption, const QString& text,
                              const QString& action) {
            Messages.push_back({caption, text, action});
            return false;
        };
        RunFileDialog = [](QWidget*, const TFileDialog&) { return QString(); };
        RunQuestion = [](QWidget*, const QString&, const QString&, bool, const QString&) {
            return TAnswer::Discard;
        };
    }
    void cleanup() {
        App.reset();
        RemoveTranslations();
        RunQuestion = RunQtQuestion;
        RunMessageBox = RunQtMessageBox;
        RunActionBox = RunQtActionBox;
        RunFileDialog = RunQtFileDialog;
    }

    void NoTextOfTheWindowsIsLeftInRussian() {
        StartIn(true);
        const QStringList mainTexts = VisibleTexts(*App->Main);
        QVERIFY(mainTexts.contains("River-crossing puzzle solver"));
        QVERIFY(mainTexts.contains("Solve!"));
        QVERIFY(mainTexts.contains("Seat 1"));
        // The pick list is asked for directly, since VisibleTexts reads no more of a grid than its
        // header row.
        QStringList pickList;
        App->Main->grdDriversGetPickListItems(0, 1, pickList);
        QCOMPARE(pickList, QStringList({"(boatman)", "(any)"}));
        for (TFileDialog* dialog : {App->Main->dlgOpen, App->Main->dlgSave}) {
            QVERIFY(!dialog->Title.isEmpty());
            for (const QString& text : {dialog->Title, dialog->Filter}) {
                QVERIFY2(!HasCyrillic(text), qPrintable(text));
            }
        }
        for (const QString& text : mainTexts) QVERIFY2(!HasCyrillic(text), qPrintable(text));

        EnterWolfGoatCabbage();
        QStringList resultTexts;
        // The watch has to exist before Solve is pressed: the texts are checked as soon as
        // btnSolveClick returns, so they must be gathered while the result window is up. The
        // callback then presses OK to close it.
        const TResultWatch watch([&resultTexts] {
            resultTexts = VisibleTexts(*frmResult);
            frmResult->btnOK->click();
        });
        App->Main->btnSolveClick();
        QVERIFY(Messages.empty());
        // Seven is the shortest solution: goat over, back alone, wolf over, goat back, cabbage
        // over, back alone, goat over. Finding these exact texts also proves that the list was
        // filled, as the loop below would pass on an empty one.
        QVERIFY(resultTexts.contains("Number of crossings = 7"));
        QVERIFY(resultTexts.contains("In the boat"));
        for (const QString& text : resultTexts) QVERIFY2(!HasCyrillic(text), qPrintable(text));

        App->Main->btnPlayClick();
        QVERIFY(Messages.empty());
        const QStringList playTexts = VisibleTexts(*App->Main->frmPlay);
        QVERIFY(playTexts.contains("Take everyone across yourself"));
        for (const QString& text : playTexts) QVERIFY2(!HasCyrillic(text), qPrintable(text));
        App->Main->frmPlay->close();
    }

    // The first row keeps one of each character but empties the boat, which leaves the puzzle
    // without a solution. The other two keep the boat and raise the counts until the task is
    // refused for its size.
    void WarningsAreInEnglish_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("noBoat");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no solution") << "1" << true << "No solution found";
        QTest::newRow("too many states") << "2000000000" << false << "The task is too big";
        QTest::newRow("beyond 2^62 states") << "2147483647" << false << "The task is too big";
    }
    void WarningsAreInEnglish() {
        QFETCH(QString, count);
        QFETCH(bool, noBoat);
        QFETCH(QString, caption);
        StartIn(true);
        EnterWolfGoatCabbage();
        if (noBoat) App->Main->ClearGrid(*App->Main->grdDrivers);
        // Overwrites the counts of 1 just entered, so it must come after EnterWolfGoatCabbage.
        // Rows 1 to 3 are the three characters; row 0 is the header.
        for (int row = 1; row <= 3; ++row) App->Main->grdCharacters->SetCells(1, row, count);
        App->Main->btnSolveClick();
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Caption, caption);
        QVERIFY2(!HasCyrillic(Messages[0].Text), qPrintable(Messages[0].Text));
        // The exact comparison also checks that a task refused for its size gets a box with no
        // second button.
        QCOMPARE(Messages[0].Action, QString(noBoat ? "State graph" : ""));
    }

    // In Russian the window shows the core's words of the outcome, its digits grouped.
    void RussianWarningsAreTheCoresWords_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("too many states") << "2000000000";
        QTest::newRow("beyond 2^62 states") << "2147483647";
    }
    void RussianWarningsAreTheCoresWords() {
        QFETCH(QString, count);
        StartIn(false);
        EnterWolfGoatCabbage();
        for (int row = 1; row <= 3; ++row) App->Main->grdCharacters->SetCells(1, row, count);
        App->Main->btnSolveClick();
        // The same counts are solved without the window. The names differ and there are no seats
        // or rules, so the texts agree only as long as the wording depends on the counts alone.
        TTaskSheet sheet;
        for (const char* name : {"a", "b", "c"}) {
            sheet.Characters.push_back({name, count.toStdString()});
        }
        const TSolveResult result = SolveSheet(sheet).Result;
        QCOMPARE(int(Messages.size()), 1);
        QCOMPARE(Messages[0].Caption,
                 QString::fromStdString(WarningTitle(result, TLanguage::Russian)));
        const QString grouped = Messages[0].Text;
        // 2^62 is 4 611 686 018 427 387 904, and these are its leading groups. Looking for U+00A0
        // between them proves that the digits are grouped with no-break spaces, which the
        // comparison below would not show if both sides lacked them.
        QVERIFY2(grouped.contains(QString("4") + QChar(0xA0) + "611" + QChar(0xA0) + "686"),
                 qPrintable(grouped));
        QCOMPARE(grouped, QString::fromStdString(WarningText(result, TLanguage::Russian)));
    }

    // The cells' warnings are the core's words in the chosen language.
    void CellWarningsAreInTheChosenLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("duplicate");
        QTest::newRow("English") << true
                                 << "“cabbage” is not in the characters table; did you mean "
                                    "“Cabbage”?"
                                 << "“Goat” is already listed above: this is another character of "
                                    "the same name; only “(any)” seats take it aboard, and the "
                                    "name in boat rows and rules means the first one.";
        QTest::newRow("Russian") << false
                                 << "«cabbage» нет в таблице персонажей; может быть, «Cabbage»?"
                                 << "«Goat» уже есть выше: это ещё один персонаж с тем же именем; "
                                    "в лодку его сажают только места «(любой)», а это имя в "
                                    "лодке и в правилах означает первого.";
    }
    void CellWarningsAreInTheChosenLanguage() {
        QFETCH(bool, english);
        QFETCH(QString, unknown);
        QFETCH(QString, duplicate);
        StartIn(english);
        EnterWolfGoatCabbage();
        TfrmMain& form = *App->Main;
        // This becomes rule row 3, after the two rules already entered, and differs from the
        // listed "Cabbage" only in case. The second Goat becomes character row 4, which is why the
        // checks below look at those cells.
        AppendRow(*form.grdRules, {"Wolf", "x", "cabbage", ""});
        AppendRow(*form.grdCharacters, {"Goat", "1"});
        // The warnings need not be there as soon as the rows are added, so both checks keep the
        // event loop running and retry for up to 15 seconds. Once the duplicate's warning has
        // appeared, its text is compared without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!CellWarning(*form.grdCharacters, 0, 4).isEmpty(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(CellWarning(*form.grdRules, 2, 3), unknown, 15000);
        QCOMPARE(CellWarning(*form.grdCharacters, 0, 4), duplicate);
    }

    // Three failures in turn, each adding one message: saving a name that Windows-1251 cannot
    // hold, opening a file written in UTF-8, and opening a file that does not exist.
    void RefusedCharactersAreReportedInEnglish() {
        StartIn(true);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        AppendRow(*App->Main->grdCharacters, {QStringLiteral("Wolf\u4e00"), "1"});
        QVERIFY(!App->Main->SaveTaskFile(folder.filePath("refused.tsk")));
        const QString utf8File = folder.filePath("utf8.tsk");
        QFile file(utf8File);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("# список персонажей\nWolf\u4e00\n").toUtf8());
        // Closing writes out the buffered bytes, so the program opens the complete file.
        file.close();
        App->Main->OpenStartupFile(utf8File);
        App->Main->OpenStartupFile(folder.filePath("missing.tsk"));
        QCOMPARE(int(Messages.size()), 3);
        for (const TShownMessage& message : Messages) {
            QVERIFY2(!HasCyrillic(message.Caption + message.Text), qPrintable(message.Text));
        }
        QVERIFY(Messages[0].Text.contains("the task was not saved."));
        QVERIFY(Messages[1].Text.contains("the task was not opened."));
    }

    // The seat tokens are shown in the interface's language and saved as the file's own.
    void ATaskTypedInEnglishSavesTheSameBytes() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString russian = folder.filePath("russian.tsk");
        const QString english = folder.filePath("english.tsk");
        const QString reopened = folder.filePath("reopened.tsk");
        StartIn(false);
        EnterWolfGoatCabbage();
        QVERIFY(App->Main->SaveTaskFile(russian));
        // cleanup runs only after the whole test, so the Russian windows and translators are
        // removed by hand before the English ones are made.
        App.reset();
        RemoveTranslations();

        StartIn(true);
        EnterWolfGoatCabbage();
        QVERIFY(App->Main->SaveTaskFile(english));
        QVERIFY(Messages.empty());
        QCOMPARE(ReadBytes(english), ReadBytes(russian));
        // Equal files could still agree on wrong bytes, so the Russian token is looked for in its
        // Windows-1251 form. It shows that the "(boatman)" picked in the English grid was turned
        // back on saving.
        QVERIFY(ReadBytes(english).contains(QByteArray::fromStdString(Cp1251("(лодочник)"))));

        // The way back: the Russian file opened in the English window shows English tokens, and
        // saving it again must give the same bytes.
        App->Main->OpenTaskFile(russian);
        QCOMPARE(GridRows(*App->Main->grdDrivers),
                 QStringList({"(boatman)||", "(boatman)|(any)|", "||"}));
        QVERIFY(App->Main->SaveTaskFile(reopened));
        QCOMPARE(ReadBytes(reopened), ReadBytes(russian));
    }

private:
    // The windows as the program starts them in the chosen language.
    void StartIn(bool english) {
        // The translations go in before the windows are built, so that texts looked up during
        // construction are already in the chosen language.
        QVERIFY(InstallTranslations(*qApp, english));
        App = std::make_unique<TAppWindows>();
        App->FinishQueue();
    }

    // Types the wolf, goat and cabbage, taking the boat's seats from the grid's pick list.
    void EnterWolfGoatCabbage() {
        // The seats are taken by position, 0 for the boatman and 1 for anyone, so the same steps
        // work in both languages. A change in the pick list's order would change the puzzle
        // entered here.
        TfrmMain& form = *App->Main;
        for (const QString name : {"Wolf", "Goat", "Cabbage"}) {
            AppendRow(*form.grdCharacters, {name, "1"});
        }
        QStringList seats;
        form.grdDriversGetPickListItems(0, 1, seats);
        const QString boatman = seats.at(0);
        const QString any = seats.at(1);
        // The two rows let the boatman cross alone or with one passenger. With the two rules
        // below, this is the classic puzzle.
        AppendRow(*form.grdDrivers, {boatman, "", ""});
        AppendRow(*form.grdDrivers, {boatman, any, ""});
        AppendRow(*form.grdRules, {"Wolf", "x", "Goat", ""});
        AppendRow(*form.grdRules, {"Goat", "x", "Cabbage", ""});
    }

    // Owns the windows under test. It stays null until StartIn and is null again after cleanup, so
    // tests reach the forms only after starting them.
    std::unique_ptr<TAppWindows> App;
    std::vector<TShownMessage> Messages;
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
