/*
 * Draws a solved crossing as A4 pages of captioned pictures and sends them to a print preview, a
 * PDF, an SVG or PNG files. Titles, captions and the panels of a page come from the
 * TStoryboardPages held in Pages; PaintPage lays a page out in fixed units and calls PaintPicture
 * per panel. Paint, Print and Save differ in the device and the scaling they put under PaintPage,
 * so the outputs share one layout. Printing goes through RunQtPrintPreview, which calls Print from
 * the preview's signal; saving goes through SaveStoryboardAs, which asks Files for the names
 * before Save writes them.
 */
#include "app/print/Storyboard.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QSvgGenerator>
#include <QTextLayout>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/common/Dialogs.h"
#include "app/common/GrowingForm.h"
#include "app/common/Language.h"
#include "app/common/WholeFile.h"
#include "app/grid/TaskText.h"
#include "app/main/Questions.h"
#include "core/CrossingTask.h"

// The print command's seam: a variable that starts out as the Qt preview, so another runner can be
// put in its place.
TPrintRunner RunPrintPreview = RunQtPrintPreview;

namespace {

// These lengths are in the painting's units, not device pixels; the callers of PaintPage scale
// them. The panels start at 40 + 44 = 84 from the top of the page.
constexpr double Margin = 40;
constexpr double HeaderHeight = 44;
constexpr double Gutter = 16;
constexpr int Columns = TStoryboardPages::Columns;
constexpr int Rows = TStoryboardPages::Rows;
// PNG pages are drawn at twice the painting's units, so that printed they stay sharp.
constexpr double PngScale = 2;

const QColor BankColor(190, 214, 160);
const QColor RiverColor(150, 190, 230);
const QColor HullColor(150, 96, 48);
const QColor Ink(30, 30, 20);

// Sized in pixels, not points: a point size would follow the device's resolution, and text would
// grow against the shapes on a 300 dpi PDF. In pixels it scales with the painter like everything
// else.
QFont Font(double pixels, bool bold = false) {
    QFont font("DejaVu Sans");
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

// Text laid out in lines `width` wide, broken between words or, for a word wider than a line,
// inside it: nothing is cut off.
class TWrappedText {
public:
    TWrappedText(const QString& text, const QFont& font, double width) : Layout(text, font) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        Layout.setTextOption(option);
        Layout.beginLayout();
        for (QTextLine line = Layout.createLine(); line.isValid(); line = Layout.createLine()) {
            // The width must be set before the height is read, since setting it is what breaks the
            // text into this line. Total is then both the line's top and the height so far.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, Total));
            Total += line.height();
        }
        Layout.endLayout();
    }
    [[nodiscard]] double Height() const noexcept { return Total; }
    void Draw(QPainter& painter, QPointF at) const { Layout.draw(&painter, at); }

private:
    QTextLayout Layout;
    double Total = 0;
};

// The smallest text a printed page is read at, in the painting's units (about 5 points).
constexpr int LeastPixels = 7;
// What no page goes below: a text that holds that little is still there to zoom into.
constexpr int LastPixels = 3;

// The height of `texts` laid out one under another at `pixels`.
double TextsHeight(const QStringList& texts, int pixels, bool bold, double width) {
    // Stacks the texts with no gap, exactly as DrawTexts does; the two must stay alike, or a size
    // that was measured to fit would not fit when drawn.
    double used = 0;
    for (const QString& text : texts)
        used += TWrappedText(text, Font(pixels, bold), width).Height();
    return used;
}

// The largest font from `largest` down to `least` pixels at which `texts` fit `height`, or
// std::nullopt when even `least` is too large.
std::optional<int> FittingPixels(const QStringList& texts, double width, double height, int largest,
                                 int least, bool bold = false) {
    // Each size is laid out anew because wrapping changes with the font, so the height cannot be
    // scaled from another size. An empty list has height 0 and gets `largest`.
    for (int pixels = largest; pixels >= least; --pixels) {
        if (TextsHeight(texts, pixels, bold, width) <= height) return pixels;
    }
    return std::nullopt;
}

// Draws `texts` one under another from `at`'s top at `pixels`.
void DrawTexts(QPainter& painter, const QStringList& texts, const QRectF& at, int pixels,
               bool bold = false) {
    // The layouts are built again with the same font and width as in TextsHeight, so the lines
    // break where they did when measured.
    double top = at.top();
    for (const QString& text : texts) {
        const TWrappedText wrapped(text, Font(pixels, bold), at.width());
        wrapped.Draw(painter, QPointF(at.left(), top));
        top += wrapped.Height();
    }
}

}  // namespace

// The language is read once, here, and handed to the pages.
TStoryboard::TStoryboard(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> states)
    : Pages(std::move(task), std::move(states), ShownLanguage()) {}

TStoryboard::TStoryboard(TStoryboardPages pages) : Pages(std::move(pages)) {}

TStoryboard TStoryboard::OfSolution(std::shared_ptr<const TCrossingTask> task) {
    return TStoryboard(TStoryboardPages::OfSolution(std::move(task), ShownLanguage()));
}

int TStoryboard::CrossingCount() const noexcept { return Pages.CrossingCount(); }

int TStoryboard::PageCount() const noexcept { return Pages.PageCount(); }

// Paints one panel inside `at`: the frame, the caption, then the scene in whatever height the
// caption leaves. The painter's state is saved and restored, so pens and brushes do not leak into
// the next panel.
void TStoryboard::PaintPicture(QPainter& painter, const QRectF& at,
                               const TStoryPanel& panel) const {
    painter.save();
    painter.setPen(QPen(QColor(120, 120, 100), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(at, 8, 8);

    // The caption: the number, the direction and who crossed.
    const QString caption = Shown(panel.Caption);
    // Wrapped and, where it must, smaller: every passenger of the crossing is named.
    const double captionWidth = at.width() - 20;
    // Tries 15 down to 7 pixels for a caption within 30% of the panel, for example 60 units of a
    // panel 200 high. If even 7 is too tall, 7 is used anyway and the caption takes more than its
    // share.
    const int captionPixels =
        FittingPixels({caption}, captionWidth, at.height() * 0.3, 15, LeastPixels, true)
            .value_or(LeastPixels);
    // Never below 26, so panels with short captions have their scenes start at the same height; a
    // taller caption pushes the scene down instead of running into it.
    const double captionHeight =
        std::max(26.0, TextsHeight({caption}, captionPixels, true, captionWidth));
    const QRectF captionRect(at.left() + 10, at.top() + 6, captionWidth, captionHeight);
    painter.setPen(Ink);
    // Centres a short caption in its strip: text 18 high in 26 starts 4 lower. When the text
    // itself set the strip's height, the offset is 0.
    const double captionTop =
        captionRect.top() +
        std::max(0.0,
                 (captionHeight - TextsHeight({caption}, captionPixels, true, captionWidth)) / 2);
    DrawTexts(painter, {caption},
              QRectF(captionRect.left(), captionTop, captionWidth, captionHeight), captionPixels,
              true);

    // The river: two banks with who stands there, the boat at the bank it lies at.
    const QRectF scene(at.left() + 10, captionRect.bottom() + 4, at.width() - 20,
                       at.bottom() - captionRect.bottom() - 14);
    // The banks share equally what the river leaves: a scene 300 wide has a river of 66 between
    // two banks of 117.
    const double riverWidth = scene.width() * 0.22;
    const double bankWidth = (scene.width() - riverWidth) / 2;
    const QRectF left(scene.left(), scene.top(), bankWidth, scene.height());
    const QRectF river(left.right(), scene.top(), riverWidth, scene.height());
    const QRectF right(river.right(), scene.top(), bankWidth, scene.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(BankColor);
    painter.drawRect(left);
    painter.drawRect(right);
    painter.setBrush(RiverColor);
    painter.drawRect(river);

    const bool boatAtStart = panel.BoatAtStart;
    // The hull takes 70% of the river's width and lies 3 units off the bank it is at. In a river
    // 66 wide it is 46.2 long, so the open water on its other side shows which bank it has left.
    const QRectF hull(boatAtStart ? river.left() + 3 : river.right() - riverWidth * 0.7 - 3,
                      river.center().y() - 8, riverWidth * 0.7, 16);
    // A trapezoid: the bottom is 6 units shorter than the deck at each end.
    QPainterPath boat;
    boat.moveTo(hull.topLeft());
    boat.lineTo(hull.topRight());
    boat.lineTo(hull.right() - 6, hull.bottom());
    boat.lineTo(hull.left() + 6, hull.bottom());
    boat.closeSubpath();
    painter.setBrush(HullColor);
    painter.drawPath(boat);

    for (const bool farBank : {false, true}) {
        // The inset keeps the names off the bank's edges, and the fitting below measures against
        // this smaller rectangle.
        const QRectF bank = (farBank ? right : left).adjusted(6, 4, -6, -4);
        // Every name with its count: a line each as large as the bank allows; where that
        // would be too small to read, one paragraph; and only where even that cannot hold
        // them, smaller still.
        QStringList lines = TextsOf(farBank ? panel.FarBank : panel.StartBank);
        std::optional<int> pixels =
            FittingPixels(lines, bank.width(), bank.height(), 13, LeastPixels);
        // A single text is not joined, since it would come out the same and fail again. Joining
        // saves height because short names then share lines.
        if (!pixels && lines.size() > 1) {
            lines = QStringList{lines.join(QStringLiteral(", "))};
            pixels = FittingPixels(lines, bank.width(), bank.height(), 13, LeastPixels);
        }
        if (!pixels) {
            // Starts at 6, since 7 has just failed, and goes down to 3.
            pixels = FittingPixels(lines, bank.width(), bank.height(), LeastPixels - 1, LastPixels)
                         .value_or(LastPixels);
        }
        painter.setPen(Ink);
        DrawTexts(painter, lines, bank, *pixels);
    }
    painter.restore();
}

// Paints one page, counted from 0, in units of PageWidth by PageHeight. The caller sets the
// transform first; save and restore hand it back unchanged along with the font and pen.
void TStoryboard::PaintPage(QPainter& painter, int page) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, PageWidth, PageHeight), Qt::white);
    painter.setPen(Ink);
    painter.setFont(Font(20, true));
    // Title and page title share this rectangle, one aligned left and one right. It runs from 30
    // to 64, which leaves 20 units before the panels.
    const QRectF header(Margin, Margin - 10, PageWidth - 2 * Margin, HeaderHeight - 10);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, Shown(Pages.Title()));
    painter.setFont(Font(13));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, Shown(Pages.PageTitle(page)));
    // Between n columns lie n - 1 gutters; what remains after them and the margins is divided
    // evenly, and the rows work the same way. Column and Row count from 0, so column 0 starts at
    // the margin.
    const double cellWidth = (PageWidth - 2 * Margin - (Columns - 1) * Gutter) / Columns;
    const double top = Margin + HeaderHeight;
    const double cellHeight = (PageHeight - top - Margin - (Rows - 1) * Gutter) / Rows;
    for (const TStoryPanel& panel : Pages.Panels(page)) {
        PaintPicture(painter,
                     QRectF(Margin + panel.Column * (cellWidth + Gutter),
                            top + panel.Row * (cellHeight + Gutter), cellWidth, cellHeight),
                     panel);
    }
    painter.restore();
}

// The page size and margins are set before the painter begins, because the viewport read
// afterwards depends on them.
bool TStoryboard::Paint(QPagedPaintDevice& device) const {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect area = painter.viewport();
    // The smaller ratio keeps the whole page on the sheet without distorting it.
    const double scale = std::min(area.width() / PageWidth, area.height() / PageHeight);
    for (int page = 0; page < PageCount(); ++page) {
        // A device starts with its first page open, so a new one is asked for just from the second
        // on.
        if (page > 0 && !device.newPage()) return false;
        // PaintPage leaves this scale in place, so without the reset the second page would be
        // scaled twice.
        painter.resetTransform();
        painter.scale(scale, scale);
        PaintPage(painter, page);
    }
    return painter.end();
}

bool TStoryboard::PaintPdf(QPdfWriter& pdf) const {
    pdf.setTitle(Shown(Pages.Title()));
    pdf.setCreator(QStringLiteral("Ferrywise"));
    // Must come before Paint, which works out its scale from the viewport at this resolution.
    pdf.setResolution(300);
    return Paint(pdf);
}

bool TStoryboard::Print(QPrinter& printer) const {
    const QString path = printer.outputFileName();
    // The preview paints on a picture engine, whatever output the printer is set to.
    const QPaintEngine* engine = printer.paintEngine();
    // The way through memory needs a PDF format, a file name and a PDF engine together. Anything
    // else is painted straight to the printer, whose error state is checked as well as the
    // painting's result.
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty() || !engine ||
        engine->type() != QPaintEngine::Pdf) {
        return Paint(printer) && printer.printerState() != QPrinter::Error;
    }
    // The printer's own PDF engine does not tell of a write that fails half-way.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QPdfWriter pdf(&buffer);
    // Carries over the orientation chosen in page setup; Paint then sets the size to A4 and the
    // margins to 0.
    pdf.setPageLayout(printer.pageLayout());
    // Paint ends its painter, which finishes the document, so `bytes` is complete before SaveWhole
    // takes it.
    return PaintPdf(pdf) && SaveWhole(path, bytes);
}

// The suffix alone, in either case, picks the format. The result lists the files written; an empty
// list means failure, which includes a suffix other than these three.
QStringList TStoryboard::Save(const QString& path) const {
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    // Each file is made in memory and written whole, so a failed write leaves no torn file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    if (suffix == QLatin1String("pdf")) {
        QPdfWriter pdf(&buffer);
        if (!PaintPdf(pdf) || !SaveWhole(path, bytes)) return {};
        return {path};
    }
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // The SVG is one tall picture with the pages stacked: three pages give a height of 3 *
        // PageHeight, the last one starting at 2 * PageHeight.
        const QSizeF size(PageWidth, PageHeight * PageCount());
        svg.setSize(size.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        QPainter painter;
        if (!painter.begin(&svg)) return {};
        for (int page = 0; page < PageCount(); ++page) {
            painter.resetTransform();
            painter.translate(0, page * PageHeight);
            PaintPage(painter, page);
        }
        if (!painter.end() || !SaveWhole(path, bytes)) return {};
        return {path};
    }
    if (suffix == QLatin1String("png")) {
        QStringList written;
        const QStringList names = Files(path);
        for (int page = 0; page < PageCount(); ++page) {
            const QString& name = names[page];
            // The image starts with undefined pixels; PaintPage's white fill covers them.
            QImage image(QSize(static_cast<int>(PageWidth * PngScale),
                               static_cast<int>(PageHeight * PngScale)),
                         QImage::Format_RGB32);
            {
                // The inner block ends the painter before the image is saved.
                QPainter painter(&image);
                painter.scale(PngScale, PngScale);
                PaintPage(painter, page);
            }
            if (!SavePngWhole(name, image)) return {};
            written << name;
        }
        return written;
    }
    return {};
}

// The names Save writes for `path`. PDF and SVG hold all pages in one file; PNG needs one each,
// the first under the chosen name: "trip.png" with three pages gives "trip.png", "trip-2.png" and
// "trip-3.png". Save and SaveStoryboardAs both rely on this list.
QStringList TStoryboard::Files(const QString& path) const {
    const QFileInfo file(path);
    if (file.suffix().toLower() != QLatin1String("png")) return {path};
    QStringList names{path};
    for (int page = 1; page < PageCount(); ++page) {
        names << file.dir().filePath(QStringLiteral("%1-%2.%3")
                                         .arg(file.completeBaseName())
                                         .arg(page + 1)
                                         .arg(file.suffix()));
    }
    return names;
}

void RunQtPrintPreview(QWidget* owner, const TStoryboard& storyboard) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(TStoryboard::tr("Печать решения"));
    // What a print that failed went to: a file, or a printer when the file's name is empty.
    std::optional<std::pair<QString, QString>> failed;
    // Runs whenever the preview wants the pages, for its own display as well as for a real print.
    // A failure is just noted here and reported once the dialog has closed; a later failure
    // replaces an earlier one.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&storyboard, &failed](QPrinter* target) {
                         if (!storyboard.Print(*target)) {
                             failed.emplace(target->outputFileName(), target->printerName());
                         }
                     });
    if (auto* bar = preview.findChild<QToolBar*>()) {
        // Print and page setup end the bar, where a narrow screen would hide them in its
        // overflow: they lead it instead.
        QList<QAction*> actions = bar->actions();
        while (!actions.isEmpty() && actions.last()->isSeparator()) actions.removeLast();
        // The last two actions once trailing separators are gone: of 16 left, those at 14 and 15.
        // The lower bound of 0 guards a bar with fewer than two.
        const QList<QAction*> printing = actions.mid(std::max<qsizetype>(actions.size() - 2, 0));
        if (!printing.isEmpty() && !actions.isEmpty()) {
            QAction* first = actions.first();
            // Inserting an action the bar already holds moves it, so no button appears twice.
            bar->insertActions(first, printing);
            bar->insertSeparator(first);
        }
    }
    FitInScreen(preview);
    // Compared after FitInScreen, so that the width is the one the preview will be shown with.
    if (auto* bar = preview.findChild<QToolBar*>();
        bar && bar->sizeHint().width() > preview.width()) {
        // On a narrow screen smaller icons keep every button on the bar.
        const int side = bar->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, bar);
        bar->setIconSize(QSize(side, side));
    }
    preview.exec();
    if (failed) {
        const auto& [file, printerName] = *failed;
        RunMessageBox(owner, TMessageIcon::Error, TStoryboard::tr("Решение не напечатано"),
                      file.isEmpty()
                          ? TStoryboard::tr("Не удалось напечатать решение на принтере «%1».")
                                .arg(printerName)
                          : TStoryboard::tr("Не удалось записать файл «%1». Выберите файл в "
                                            "папке, куда можно писать, на диске, где есть место.")
                                .arg(file));
    }
}

void PrepareStoryboardDialog(TFileDialog& dialog) {
    dialog.Title = TStoryboard::tr("Сохранить картинку");
    dialog.Filter =
        TStoryboard::tr("Документ PDF (*.pdf);;Рисунок SVG (*.svg);;Рисунок PNG (*.png)");
    // The extension matters beyond the name, as Save chooses the format by it and not by the
    // filter picked.
    dialog.DefaultExt = QStringLiteral("pdf");
}

void SaveStoryboardAs(QWidget* owner, TFileDialog& dialog, const TStoryboard& storyboard) {
    if (!dialog.Execute(owner)) return;
    QStringList present;
    // Skips the first name, the one chosen in the dialog, and looks for the numbered pages the
    // user has not seen named. PDF and SVG have none, so they never lead to the question.
    for (const QString& name : storyboard.Files(dialog.FileName).mid(1)) {
        if (QFileInfo::exists(name)) present << QFileInfo(name).fileName();
    }
    // With offerSave false the box has two buttons, Discard worded as "replace" and Cancel.
    // Closing the box counts as Cancel, so nothing is written without a clear yes.
    if (!present.isEmpty() &&
        RunQuestion(owner, TStoryboard::tr("Сохранить картинку"),
                    TStoryboard::tr("Следующие страницы картинки пишутся в файлы рядом с ней, и "
                                    "такие файлы уже есть: %1. Заменить их?")
                        .arg(present.join(QStringLiteral(", "))),
                    false, TStoryboard::tr("Заменить")) != TAnswer::Discard) {
        return;
    }
    if (storyboard.Save(dialog.FileName).isEmpty()) {
        RunMessageBox(
            owner, TMessageIcon::Error, TStoryboard::tr("Картинка не сохранена"),
            TStoryboard::tr("Не удалось записать файл «%1». Выберите имя с расширением .pdf, "
                            ".svg или .png в папке, куда можно писать.")
                .arg(dialog.FileName));
    }
}
