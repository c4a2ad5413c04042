// The storyboard of a solution: pages, the files it writes, and the commands of the result and
// crossing windows that write and print it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "ExampleTasks.h"
#include "FileSizeLimit.h"
#include "app/common/Dialogs.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/CrossingForm.h"
#include "app/grid/TaskText.h"
#include "app/main/Questions.h"
#include "app/print/Storyboard.h"
#include "app/result/ResultForm.h"
#include "core/CrossingTask.h"
#include "solver/CodePage.h"
#include "solver/SolveTask.h"
#include "solver/TaskModel.h"

namespace {

// Two kinds of `each` that cross one at a time while the boat comes back empty: 4 × each - 1
// crossings.
TTaskSheet OneAtATime(int each) {
    // The seats allow one passenger of either kind or the boatman alone, so each passenger costs a
    // trip out, and all but the last a trip back. With `each` at 3 there are 6 passengers, hence 6
    // crossings out and 5 back, 11 in all.
    TTaskSheet sheet;
    sheet.Characters = {{"A", std::to_string(each)}, {"B", std::to_string(each)}};
    sheet.Boat = {{"*", "", ""}, {BoatmanSeat(), "", ""}};
    return sheet;
}

TStoryboard BoardOf(const std::shared_ptr<TCrossingTask>& task) {
    return TStoryboard::OfSolution(task);
}

// A file that can't be opened reads as empty, the same as an empty file, so the checks below look
// for particular bytes or a size rather than for emptiness.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name and
// `_data`. Several tests replace RunFileDialog, RunQuestion, RunMessageBox or RunPrintPreview,
// variables that outlive the test, with lambdas that capture its locals; the RunQt functions must
// be put back, or a later test would call into dead locals.
class StoryboardTest : public QObject {
    Q_OBJECT
private slots:
    void PagesHoldTheStartAndSevenCrossingsThenEight_data() {
        QTest::addColumn<int>("each");
        QTest::addColumn<int>("crossings");
        QTest::addColumn<int>("pages");
        QTest::newRow("one crossing pair") << 1 << 3 << 1;
        QTest::newRow("seven crossings") << 2 << 7 << 1;
        QTest::newRow("eleven") << 3 << 11 << 2;
        // The first page takes 7 crossings beside the start and the later ones 8 each: 599 - 7 =
        // 592 crossings fill 74 further pages, 75 in all. The 11 crossings of the row above leave
        // 4 for a second page.
        QTest::newRow("599 crossings") << 150 << 599 << 75;
    }
    void PagesHoldTheStartAndSevenCrossingsThenEight() {
        QFETCH(int, each);
        QFETCH(int, crossings);
        QFETCH(int, pages);
        const TStoryboard board = BoardOf(Solved(OneAtATime(each)));
        QCOMPARE(board.CrossingCount(), crossings);
        QCOMPARE(board.PageCount(), pages);
    }

    void PdfHasOnePagePerSheet() {
        QTemporaryDir folder;
        const TStoryboard board = BoardOf(Solved(OneAtATime(150)));
        const QString path = folder.filePath("long.pdf");
        // A PDF holds all its pages in one file, so the list returned has the chosen path alone,
        // however many pages there are.
        QCOMPARE(board.Save(path), QStringList{path});
        const QByteArray pdf = Contents(path);
        QVERIFY(pdf.startsWith("%PDF"));
        // The page tree of a PDF states its number of pages as /Count, which is searched for in
        // the raw bytes.
        QVERIFY(pdf.contains("/Count 75"));
    }

    // Names of thirty letters: the panels still name every passenger of every crossing and
    // every character on each bank with its count, as the PDF's own text shows.
    void PdfNamesEveryPassengerAndCount_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("three and three") << "missionaries-cannibals.tsk";
        QTest::newRow("five and five") << "missionaries-cannibals-5.tsk";
    }
    // Replays the solution beside the PDF: for the start and for each crossing it builds the text
    // the panel must hold, in reading order, and looks for it in the text that pdftotext extracts.
    void PdfNamesEveryPassengerAndCount() {
        QFETCH(QString, file);
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils, scripts/install-deps) is missing");
        const std::string suffix = Cp1251("_из_Северной_Провинции");
        TTaskSheet sheet = Example(file);
        // The same suffix goes on a name wherever it stands, so that seats and rules still refer
        // to the lengthened characters. Empty cells, the two special seats and the signs ">=" and
        // "x" stay as they are, since a suffix would turn them into unknown names.
        const auto lengthen = [&suffix](std::string& cell) {
            const std::string_view name = Trim(cell);
            if (!name.empty() && cell != AnySeat() && cell != BoatmanSeat() && name != ">=" &&
                name != "x") {
                cell = std::string(name) + suffix;
            }
        };
        // Only the first cell of a character's row is a name; the second is its count and must
        // stay a number.
        for (auto& row : sheet.Characters) lengthen(row[0]);
        for (auto& row : sheet.Boat) std::for_each(row.begin(), row.end(), lengthen);
        for (auto& row : sheet.Rules) std::for_each(row.begin(), row.end(), lengthen);
        const auto task = Solved(sheet);
        const TStoryboard board = BoardOf(task);
        // Eleven crossings need a second page, so the text is checked across a page break too.
        QVERIFY(board.CrossingCount() >= 11);
        QTemporaryDir folder;
        const QString path = folder.filePath("long.pdf");
        QCOMPARE(board.Save(path), QStringList{path});
        QProcess text;
        // -raw keeps the text in the order it was drawn, so that a panel stays in one piece
        // instead of being mixed with its neighbours on the page; the final "-" sends the text to
        // standard output.
        text.start(pdftotext, {"-raw", "-enc", "UTF-8", path, "-"});
        QVERIFY(text.waitForFinished(120000));
        QCOMPARE(text.exitCode(), 0);
        // Lines break where the text wraps; blanks and commas aside, a panel reads as written.
        const auto bare = [](QString words) {
            return words.remove(QRegularExpression(QStringLiteral("[\\s,]")));
        };
        const QString pdf = bare(QString::fromUtf8(text.readAllStandardOutput()));
        const TTaskModel& model = task->TaskModel();
        const std::vector<int32_t> moves = task->SolutionMoves();
        int32_t state = task->Start();
        // Round 0 is the panel of the start, which has no caption and no load; round n applies
        // moves[n - 1], hence the bound includes moves.size().
        for (size_t crossing = 0; crossing <= moves.size(); ++crossing) {
            QString panel;
            if (crossing > 0) {
                // The direction has to be read before the state changes, as the move itself flips
                // the boat's side. A crossing outwards subtracts the move from the state of the
                // starting bank, and one back adds it.
                const bool outwards = TTaskModel::BoatAtStart(state);
                state += outwards ? -moves[crossing - 1] : moves[crossing - 1];
                panel = QString("%1.%2").arg(crossing).arg(outwards ? "→" : "←") +
                        QString::fromStdString(task->LoadText(moves[crossing - 1]));
            }
            // What is not on the starting bank is on the other, so the second bank is the
            // difference from the start state. The starting bank must come first: the panel is
            // searched for as one unbroken string.
            for (const int64_t bank : {int64_t{state}, int64_t{model.StartState()} - state}) {
                const std::vector<int64_t> digits = model.Digits(bank);
                // Digit 0 belongs to no character, so the count starts at 1. A kind absent from
                // the bank is left out, a single one shows as its bare name, and three of a kind
                // as the name and ×3.
                for (int k = 1; k <= task->CharacterCount(); ++k) {
                    const int64_t count = digits[static_cast<size_t>(k)];
                    if (count == 0) continue;
                    panel += QString::fromStdString(task->Names()[static_cast<size_t>(k)]);
                    if (count > 1) panel += QString("×%1").arg(count);
                }
            }
            // Caption, load and both banks must follow each other without a gap, so a name that is
            // missing, cut short or out of order fails the search.
            QVERIFY2(pdf.contains(bare(panel)),
                     qPrintable(QString("%1: %2").arg(crossing).arg(panel)));
        }
    }

    void SvgNamesEachCrossing() {
        QTemporaryDir folder;
        const TStoryboard board = BoardOf(Solved(Example("wolf-goat-cabbage.tsk")));
        const QString path = folder.filePath("wolf.svg");
        QCOMPARE(board.Save(path), QStringList{path});
        const QString svg = QString::fromUtf8(Contents(path));
        QVERIFY(svg.contains("<svg"));
        // One caption for the start, one for a loaded crossing, one for an empty boat and one for
        // the last crossing. Seven crossings just fill the first page, which is why a single file
        // is expected above.
        for (const char* caption : {"Начало", "1. → Коза", "2. ← лодка пустая", "7. → Коза"}) {
            QVERIFY2(svg.contains(QString::fromUtf8(caption)), caption);
        }
    }

    void PngWritesAFilePerPage() {
        QTemporaryDir folder;
        const TStoryboard board = BoardOf(Solved(Example("missionaries-cannibals.tsk")));
        const QStringList written = board.Save(folder.filePath("mc.png"));
        // The eleven crossings take two pages: the first goes to the chosen name and the second to
        // that name with -2 before the extension.
        QCOMPARE(written, QStringList({folder.filePath("mc.png"), folder.filePath("mc-2.png")}));
        for (const QString& file : written) {
            const QImage page(file);
            // The second page holds only four crossings, yet its picture has the full size of a
            // page.
            QCOMPARE(page.size(), QSize(2 * 794, 2 * 1123));
        }
        // Failure shows as an empty list, both for a folder that does not exist and for an
        // extension that names no known form.
        QVERIFY(board.Save(folder.filePath("missing/mc.png")).isEmpty());
        QVERIFY(board.Save(folder.filePath("mc.txt")).isEmpty());
    }

    // Every form is far larger than the limit: the write fails half-way, as on a full disk.
    void AFailedWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf") << "old.pdf";
        QTest::newRow("svg") << "old.svg";
        QTest::newRow("png") << "old.png";
    }
    void AFailedWriteKeepsTheOldFile() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        const TStoryboard board = BoardOf(Solved(Example("missionaries-cannibals.tsk")));
        QStringList written;
        {
            // The limit lasts as long as this block, so that the second Save below can write the
            // whole file.
            const TFileSizeLimit limit(2000);
            written = board.Save(path);
        }
        QCOMPARE(written, QStringList());
        QCOMPARE(Contents(path), QByteArray("old picture"));
        // Hidden files are listed as well, so that a partly written temporary file left behind
        // would be noticed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // A PNG returns two paths here, so only the first is compared; value(0) gives an empty
        // string for an empty list, which fails the comparison instead of the program.
        QCOMPARE(board.Save(path).value(0), path);
        // A size above 2000 bytes also proves that the limit did stand in the way of the first
        // attempt.
        QVERIFY(Contents(path).size() > 2000);
    }

    // The dialog asks before it replaces the file chosen; the files that the further pages of a
    // PNG go to are asked about before any file is written.
    void FurtherPagesReplaceTheirFilesOnlyWhenAllowed_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        QTest::newRow("no file of a further page there")
            << false << TAnswer::Cancel << false << true;
        QTest::newRow("the second page's file kept") << true << TAnswer::Cancel << true << false;
        QTest::newRow("the second page's file replaced")
            << true << TAnswer::Discard << true << true;
    }
    void FurtherPagesReplaceTheirFilesOnlyWhenAllowed() {
        QFETCH(bool, present);
        QFETCH(TAnswer, answer);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        QTemporaryDir folder;
        const QString first = folder.filePath("mc.png");
        const QString second = folder.filePath("mc-2.png");
        if (present) {
            // The file is closed at the end of this block, so its bytes are on disk before the
            // storyboard is saved.
            QFile photo(second);
            QVERIFY(photo.open(QIODevice::WriteOnly));
            photo.write("holiday photo");
        }
        RunFileDialog = [&first](QWidget*, const TFileDialog&) { return first; };
        QStringList questions;
        RunQuestion = [&](QWidget*, const QString&, const QString& text, bool, const QString&) {
            questions << text;
            return answer;
        };
        int messages = 0;
        RunMessageBox = [&messages](QWidget*, TMessageIcon, const QString&, const QString&) {
            ++messages;
        };
        TFileDialog dialog(TFileDialog::TKind::Save, nullptr);
        PrepareStoryboardDialog(dialog);
        SaveStoryboardAs(nullptr, dialog, BoardOf(Solved(Example("missionaries-cannibals.tsk"))));
        // The real dialogs come back before the first check, because a failed QCOMPARE leaves the
        // test at once.
        RunFileDialog = RunQtFileDialog;
        RunQuestion = RunQtQuestion;
        RunMessageBox = RunQtMessageBox;
        // A refusal by the user is no error, so no message may follow it.
        QCOMPARE(messages, 0);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) QVERIFY2(questions[0].contains("mc-2.png"), qPrintable(questions[0]));
        // Cancelling over the second page's file must leave the first page unwritten too, so no
        // half of a storyboard appears.
        QCOMPARE(QFile::exists(first), written);
        // In the first row there was no photo: the comparison is false while `written` is true, so
        // the check holds there as well.
        QCOMPARE(Contents(second) == "holiday photo", !written);
        QCOMPARE(QImage(second).isNull(), !written);
    }

    // The print preview's Print paints on the printer the user chose; a printout to a file
    // that cannot be written whole is reported, not taken for a print.
    void APrintThatFailsIsReported_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("messages");
        QTest::newRow("written whole") << qint64(0) << 0;
        QTest::newRow("cut short, as on a full disk") << qint64(2000) << 1;
    }
    void APrintThatFailsIsReported() {
        QFETCH(qint64, limit);
        QFETCH(int, messages);
        QTemporaryDir folder;
        const QString path = folder.filePath("printed.pdf");
        QStringList shown;
        RunMessageBox = [&shown](QWidget*, TMessageIcon, const QString& caption,
                                 const QString& text) { shown << caption + '\n' + text; };
        bool printed = false;
        QTimer poll;
        // RunQtPrintPreview does not return until its dialog closes, so the test acts from a timer
        // that fires in the dialog's own event loop.
        connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            // Ticks may come before the preview is open or after it has been served; `printed`
            // keeps the painting to one time.
            if (!preview || printed) return;
            printed = true;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            {
                // A limit of 0 means none, so the optional stays empty. Otherwise the limit covers
                // just the painting and is lifted before the dialog closes.
                std::optional<TFileSizeLimit> cut;
                if (limit > 0) cut.emplace(static_cast<rlim_t>(limit));
                emit preview->paintRequested(&printer);
            }
            // Closing the dialog lets RunQtPrintPreview return, and with it the test go on.
            preview->accept();
        });
        poll.start(10);
        RunQtPrintPreview(nullptr, BoardOf(Solved(Example("missionaries-cannibals.tsk"))));
        RunMessageBox = RunQtMessageBox;
        // Without this check, the row that expects no message would pass even if nothing had been
        // printed.
        QVERIFY(printed);
        QCOMPARE(shown.size(), messages);
        if (messages > 0) {
            QVERIFY2(shown[0].contains(path), qPrintable(shown[0]));
        } else {
            QVERIFY(Contents(path).contains("/Count 2"));
        }
    }

    void WindowsSaveAndPrintTheirCrossings() {
        QTemporaryDir folder;
        QString asked;
        RunFileDialog = [&](QWidget*, const TFileDialog& dialog) {
            asked = dialog.Title;
            return folder.filePath("saved.pdf");
        };
        // -1 stands for a preview never asked for, since 0 could be the count of a real
        // storyboard.
        int printed = -1;
        RunPrintPreview = [&](QWidget*, const TStoryboard& board) {
            printed = board.CrossingCount();
        };
        const TTaskSheet sheet = Example("missionaries-cannibals.tsk");
        TfrmResult result;
        result.FillOutcome(SolveTask(sheet), Solved(sheet));
        result.show();
        QTest::keyClick(&result, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!asked.isEmpty());
        // All eleven crossings of the solution make two pages.
        QVERIFY(Contents(folder.filePath("saved.pdf")).contains("/Count 2"));
        QTest::keyClick(&result, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed, 11);

        // The crossing window in play hands out the crossings made so far.
        result.btnShowClick();
        TfrmCrossing* crossing = result.CrossingWindow();
        QVERIFY(crossing);
        crossing->StartPlay(Solved(sheet));
        crossing->btnHintClick();
        QVERIFY(crossing->btnCrossClick());
        crossing->FinishCrossing();
        // The result window's file has the same path and must go first, or it could be taken for
        // the crossing window's picture.
        QFile::remove(folder.filePath("saved.pdf"));
        crossing->btnPictureClick();
        QVERIFY(Contents(folder.filePath("saved.pdf")).contains("/Count 1"));
        crossing->btnPrintClick();
        // One crossing has been finished in play, so the count differs from the 11 left here by
        // the result window.
        QCOMPARE(printed, 1);
        RunFileDialog = RunQtFileDialog;
        RunPrintPreview = RunQtPrintPreview;
    }
};

// Supplies main with a QApplication, which the windows need. The .moc file is included after the
// class because Q_OBJECT stands in a source file, not in a header.
QTEST_MAIN(StoryboardTest)
#include "StoryboardTest.moc"
