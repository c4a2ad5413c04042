#pragma once

// A solution to hand out, painted: the storyboard's pages (core/StoryboardPages.h: which
// crossing in which panel, the lines each panel shows) on A4. The same painting serves PDF,
// printing, SVG and PNG.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/StoryboardPages.h"

class QPdfWriter;
class QPrinter;

class QPagedPaintDevice;
class QPainter;
class QRectF;
class QWidget;
class TCrossingTask;
class TFileDialog;

class TStoryboard {
    Q_DECLARE_TR_FUNCTIONS(TStoryboard)

public:
    /// Pictures per page, the start counting as one.
    static constexpr int PerPage = TStoryboardPages::PerPage;
    /// A page in the painting's own units: A4 at 96 dots per inch.
    static constexpr double PageWidth = 794;
    static constexpr double PageHeight = 1123;

    /// The crossings between consecutive `states` of `task`, the start first.
    TStoryboard(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> states);
    /// Paints `pages`.
    explicit TStoryboard(TStoryboardPages pages);
    /// The storyboard of the task's solution.
    [[nodiscard]] static TStoryboard OfSolution(std::shared_ptr<const TCrossingTask> task);

    [[nodiscard]] int CrossingCount() const noexcept;
    [[nodiscard]] int PageCount() const noexcept;
    /// Paints page `page` (from 0) into the rectangle (0, 0)–(PageWidth, PageHeight).
    void PaintPage(QPainter& painter, int page) const;

    /// Every page, one after another, on a PDF writer or a printer; false when the device
    /// cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;
    /// Every page on the printer the user chose; a printout to a PDF file is made in memory
    /// and written whole. False when nothing or not all could be printed or written.
    [[nodiscard]] bool Print(QPrinter& printer) const;
    /// Writes a PDF, an SVG (every page one under another) or PNG files (one per page: the
    /// name given for the first, "-2", "-3" and so on before the extension for the next),
    /// chosen by the extension. Returns the files written; empty when none could be.
    [[nodiscard]] QStringList Save(const QString& path) const;
    /// The files Save writes for `path`: that one, and for PNG one more per further page.
    [[nodiscard]] QStringList Files(const QString& path) const;

private:
    [[nodiscard]] bool PaintPdf(QPdfWriter& pdf) const;
    void PaintPicture(QPainter& painter, const QRectF& at, const TStoryPanel& panel) const;

    TStoryboardPages Pages;
};

/// Shows the print preview of a storyboard, from which the user prints it.
using TPrintRunner = std::function<void(QWidget* owner, const TStoryboard& storyboard)>;
extern TPrintRunner RunPrintPreview;
void RunQtPrintPreview(QWidget* owner, const TStoryboard& storyboard);

/// "Сохранить картинку…": asks for a file with `dialog` and saves the storyboard there, with a
/// message when it cannot. The dialog asks before it replaces the file chosen; the files of
/// further PNG pages that already exist are asked about here.
void SaveStoryboardAs(QWidget* owner, TFileDialog& dialog, const TStoryboard& storyboard);
/// Sets up the dialog "Сохранить картинку…" uses.
void PrepareStoryboardDialog(TFileDialog& dialog);
