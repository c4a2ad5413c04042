/*
 * Supplies the steps that the action queue plays on the main window: the title grows, the headers
 * and river are set up, and the closing window slides down. The steps reach the window through
 * frmMain; the two animations do nothing while it is null, but DeferredSetup requires it.
 */
#include "app/main/MainAnimations.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "app/main/Main.h"

// The size rises faster in each stretch: steps 1 to 5 give 8 to 12, steps 6 to 11 give 14 to 24,
// steps 12 to 14 give 28 to 36. Other steps give 0, which TGrowTitle takes as no change.
int TitlePointSize(int step) noexcept {
    if (step >= 1 && step <= 5) return step + 7;
    if (step >= 6 && step <= 11) return 2 * step + 2;
    if (step >= 12 && step <= 14) return 4 * step - 20;
    return 0;
}

TRiverPlacement PlaceRiver(QSize client, QSize tile, int titleHeight) {
    TRiverPlacement placement;
    placement.Bounds = QRect((client.width() - tile.width()) / 2, titleHeight, tile.width(),
                             client.height() - titleHeight);
    // Tiles 50 high in bounds of 120 start at 0, 50 and 100, the last one cut off by the picture's
    // edge. The height test keeps an empty tile from looping forever.
    for (int y = 0; tile.height() > 0 && y < placement.Bounds.height(); y += tile.height()) {
        placement.TileTops.push_back(y);
    }
    return placement;
}

void TGrowTitle::Step(int step) {
    const int size = TitlePointSize(step);
    if (size == 0 || !frmMain) return;
    QFont font = frmMain->lblTitle->font();
    font.setPointSize(size);
    frmMain->lblTitle->setFont(font);
}

void TCallback::Step(int) {
    if (Proc) Proc();
}

void TCloseWindow::Start() { Delta = frmMain ? frmMain->height() / Ticks : 0; }

void TCloseWindow::Step(int step) {
    if (!frmMain) return;
    frmMain->move(frmMain->x(), step * Delta);
    if (step >= Ticks) frmMain->CloseNow();
}

void DeferredSetup() {
    TfrmMain& form = *frmMain;
    form.SetHeaderRow(*form.grdCharacters,
                      {TfrmMain::tr("Наименование"), TfrmMain::tr("Количество")});
    form.SetHeaderRow(*form.grdDrivers,
                      {TfrmMain::tr("Место 1"), TfrmMain::tr("Место 2"), TfrmMain::tr("Место 3")});
    form.SetHeaderRow(*form.grdRules, {TfrmMain::tr("Персонаж 1"), QStringLiteral("<->"),
                                       TfrmMain::tr("Персонаж 2"), TfrmMain::tr("Нейтрализатор")});
    const QSize tile = form.imgRiver->size();
    const TRiverPlacement placement = PlaceRiver(form.size(), tile, form.lblTitle->height());
    form.imgRiver->setGeometry(placement.Bounds);
    // Painted once; repainting the window only shows this picture.
    QPixmap picture(placement.Bounds.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QPixmap pattern = form.imgPattern->pixmap();
    for (const int top : placement.TileTops) {
        painter.drawPixmap(QRect(QPoint(0, top), tile), pattern, QRect(QPoint(0, 0), tile));
    }
    painter.end();
    form.imgRiver->setPixmap(picture);
    form.imgRiver->show();
}
