/*
 * Checks how the texts of the grids turn into the code page 1251 cells of a task sheet and back.
 * Single cells go through SheetCell and CellText, with the conversion by way of UTF-8 as the
 * yardstick. Whole tables go through GridTextsOf and SheetOf, as flat lists of texts read row
 * after row. A conversion that fails returns no value and reports the character, and for tables
 * also the table, that stopped it.
 */
#include <QTest>

#include "app/grid/TaskText.h"
#include "solver/CodePage.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"

class TaskTextTest : public QObject {
    Q_OBJECT
private slots:
    void EveryUnitConvertsAsThroughUtf8() {
        // The counter is wider than 16 bits because a char16_t would wrap from 0xFFFF to 0 and the
        // loop would never end.
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            // Half of a surrogate pair is no character by itself and has no UTF-8 form to compare
            // with.
            if (unit >= 0xD800 && unit < 0xE000) continue;
            const QString text = QStringLiteral("a") + QChar(static_cast<char16_t>(unit)) + "b";
            const QByteArray utf8 = text.toUtf8();
            char32_t expectedMissing = 0;
            // The size is passed along because unit 0 puts a zero byte inside the text, where a
            // plain C string would end.
            const std::optional<std::string> expected =
                CodePageFromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())),
                                 TCodePage::Cp1251, &expectedMissing);
            char32_t missing = 0;
            const std::optional<std::string> bytes = SheetCell(text, &missing);
            if (bytes != expected || missing != expectedMissing) {
                QFAIL(qPrintable(QString("U+%1").arg(uint(unit), 4, 16, QChar('0'))));
            }
        }
    }

    void CellsConvertBothWays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("missing");
        QTest::newRow("Russian") << "Волк x Коза : Ёж №1"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        // The emoji takes two QChars, yet it has to be reported as one whole code point.
        QTest::newRow("outside the page") << "Кот 😀"
                                          << "😀";
    }
    void CellsConvertBothWays() {
        QFETCH(QString, text);
        QFETCH(QString, missing);
        char32_t unencodable = 0;
        const std::optional<std::string> bytes = SheetCell(text, &unencodable);
        // An empty second column means the text must convert. An empty text converts too: it gives
        // an empty string, not a missing value.
        QCOMPARE(bytes.has_value(), missing.isEmpty());
        if (bytes) {
            QCOMPARE(CellText(*bytes), text);
        } else {
            QCOMPARE(QString::fromUcs4(&unencodable, 1), missing);
        }
    }

    // A boat line keeps every seat it writes: the table takes as many seat columns as its
    // widest row, and the sheet made of the table holds them all again.
    void BoatRowsKeepEverySeat() {
        // Two blanks in a row stand for an empty seat between them, while blanks at the end of a
        // line add no seat. The boatman is recognised with and without brackets.
        const QString file = QStringLiteral(
            "# список персонажей\r\nВолк\r\n# кто может плыть в лодке\r\n* * * * *\r\n"
            "(лодочник) Волк\r\nВолк  Волк Волк\r\nВолк Волк Волк  \r\nлодочник Волк Волк "
            "Волк\r\n# список ограничений\r\nВолк x Волк\r\n");
        const std::string bytes = Cp1251(file.toStdString());
        TLineReader reader(bytes);
        TTaskSheet sheet;
        ReadTaskLines(reader, sheet);
        const std::optional<TGridTexts> texts = GridTextsOf(sheet);
        QVERIFY(texts);
        // The row of five stars is the widest, so the shorter rows are filled up to five with
        // empty texts.
        QCOMPARE(texts->BoatSeats, 5);
        const QStringList any(5, "(любой)");
        const QStringList expected = any + QStringList{"(лодочник)", "Волк", "", "", ""} +
                                     QStringList{"Волк", "", "Волк", "Волк", ""} +
                                     QStringList{"Волк", "Волк", "Волк", "", ""} +
                                     QStringList{"(лодочник)", "Волк", "Волк", "Волк", ""};
        QCOMPARE(texts->Boat, expected);
        const TSheetOfTexts back = SheetOf(*texts, TShownSeats());
        QVERIFY(back.Sheet);
        QCOMPARE(back.Sheet->Boat.size(), size_t(5));
        for (const TTaskSheet::TBoatRow& row : back.Sheet->Boat) QCOMPARE(row.size(), size_t(5));
        // Comparing the two as written files shows that the added empty seats do not change what
        // is saved.
        QCOMPARE(FormatTaskFile(*back.Sheet), FormatTaskFile(sheet));
    }

    void TablesBecomeASheetOrNameTheCellThatFails() {
        TGridTexts texts;
        // Two texts make a character row, three a boat row here and four a rule row.
        texts.Characters = {"Волк", "1", "Коза", ""};
        texts.Boat = {"(лодочник)", " (любой) ", ""};
        texts.Rules = {"Волк", "x", "Коза", ""};
        // The shown seat words are English here, so the Russian one counts as ordinary text and
        // keeps its blanks.
        TSheetOfTexts converted = SheetOf(texts, TShownSeats{"(boatman)", "(any)"});
        QVERIFY(converted.Sheet);
        QCOMPARE(converted.Sheet->Characters.size(), size_t{2});
        QCOMPARE(CellText(converted.Sheet->Characters[1][0]), QString("Коза"));
        QCOMPARE(CellText(converted.Sheet->Boat[0][1]), QString(" (любой) "));
        // Seat words shown in another language are written as a file holds them.
        texts.Boat = {"(boatman)", " (any) ", "Волк"};
        converted = SheetOf(texts, TShownSeats{"(boatman)", "(any)"});
        QVERIFY(converted.Sheet);
        QCOMPARE(CellText(converted.Sheet->Boat[0][0]), QString("(лодочник)"));
        QCOMPARE(CellText(converted.Sheet->Boat[0][1]), QString("(любой)"));
        QCOMPARE(CellText(converted.Sheet->Boat[0][2]), QString("Волк"));
        texts.Rules[2] = "Коза 😀";
        converted = SheetOf(texts, TShownSeats{});
        QVERIFY(!converted.Sheet);
        // Tables count from 0, so 2 is the rules.
        QCOMPARE(converted.Table, 2);
        QCOMPARE(converted.Unencodable, char32_t{0x1F600});
        TStopSource stop;
        stop.RequestStop();
        // The text is made convertible again, so only the stop request can be why no sheet comes
        // back; table -1 tells this apart from a bad cell.
        texts.Rules[2] = "Коза";
        converted = SheetOf(texts, TShownSeats{}, stop.Token());
        QVERIFY(!converted.Sheet);
        QCOMPARE(converted.Table, -1);
    }
};

QTEST_MAIN(TaskTextTest)
#include "TaskTextTest.moc"
