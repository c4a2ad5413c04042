/*
 * Shows river crossings as an animation, either playing back a given list of states or letting the
 * user build that list crossing by crossing. Both modes share States and Current: a step moves
 * Current first and then animates from From to State(), so a running crossing already counts.
 * Landing draws the rest frame, and during autoplay it starts the next step. In play, Chosen holds
 * the passengers aboard until Task accepts or refuses them. Handlers that depend on the boat being
 * at a bank call FinishCrossing before they read or change anything.
 */
#include "app/CrossingForm.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVariantAnimation>
#include <array>

#include "app/Artwork.h"
#include "app/Dialogs.h"
#include "app/SpeedButton.h"
#include "app/Storyboard.h"

namespace {

constexpr int FormWidth = 900;
constexpr int FormHeight = 560;
constexpr int NormalCrossing = 1000;  ///< milliseconds per crossing at normal speed

struct TSpeed {
    const char* Text;
    double Factor;
};
constexpr std::array<TSpeed, 6> Speeds{{
    {"×0,5", 0.5},
    {"×1", 1},
    {"×2", 2},
    {"×4", 4},
    {"×8", 8},
    {"×32", 32},
}};
// An index into Speeds, not a factor: entry 1 is "×1".
constexpr int NormalSpeed = 1;

const QColor FormColor(153, 176, 128);
const QColor TitleColor(160, 144, 96);

QFont TimesBold(int pixels) {
    QFont font("Times New Roman");
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// Entry 0 belongs to the boat and is left alone. Nothing stops a count from going below zero, so
// the load must come from this bank.
std::vector<int64_t> Minus(std::vector<int64_t> bank, const std::vector<int64_t>& load) {
    for (size_t k = 1; k < bank.size() && k < load.size(); ++k) bank[k] -= load[k];
    return bank;
}

// The Russian forms follow the last digits; one crossing alone is told apart so that a
// language with a singular and a plural only can translate both Russian forms it shares.
QString CrossingsWord(int n) {
    // The teens are tested before the last digit: 112 gives tens = 12 and takes the form for many,
    // although its last digit is 2. 22 gives tens = 22 and ones = 2 and takes the form for a few.
    const int tens = n % 100;
    const int ones = n % 10;
    if (tens >= 11 && tens <= 14) return TfrmCrossing::tr("переправ", "5 or more");
    if (n == 1) return TfrmCrossing::tr("переправа", "exactly 1");
    if (ones == 1) return TfrmCrossing::tr("переправа", "21, 31 and so on");
    if (ones >= 2 && ones <= 4) return TfrmCrossing::tr("переправы", "2 to 4, 22 to 24 and so on");
    return TfrmCrossing::tr("переправ", "5 or more");
}

}  // namespace

QString StepText(int crossing, int count) {
    return TfrmCrossing::tr("Ход %1 из %2").arg(crossing).arg(count);
}

// The control pointers have no value until CreateControls has run, so the handlers can be
// connected only after it.
TfrmCrossing::TfrmCrossing(QWidget* parent)
    : QWidget(parent, Qt::Window), Animation(new QVariantAnimation(this)) {
    setObjectName("frmCrossing");
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(tr("Переправа"));
    setFixedSize(FormWidth, FormHeight);
    DressAsForm(*this, FormColor);
    CreateControls();
    ConnectHandlers();
}

void TfrmCrossing::CreateControls() {
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(0, 0, FormWidth, 40);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette titleColors = lblTitle->palette();
    titleColors.setColor(QPalette::Window, TitleColor);
    titleColors.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(titleColors);
    lblTitle->setFont(TimesBold(27));

    // The crossings on paper, at the right end of the title strip.
    btnPicture = new TSpeedButton(this);
    btnPicture->setObjectName("btnPicture");
    btnPicture->setGeometry(FormWidth - 250, 9, 160, 22);
    btnPicture->setText(tr("Сохранить картинку…"));
    btnPicture->setToolTip(tr("Эти переправы по картинке на каждую в PDF, SVG или PNG (Ctrl+S)"));
    btnPrint = new TSpeedButton(this);
    btnPrint->setObjectName("btnPrint");
    btnPrint->setGeometry(FormWidth - 84, 9, 72, 22);
    btnPrint->setText(tr("Печать…"));
    btnPrint->setToolTip(tr("Напечатать эти переправы, сначала посмотрев страницы (Ctrl+P)"));
    dlgPicture = new TFileDialog(TFileDialog::TKind::Save, this);
    PrepareStoryboardDialog(*dlgPicture);

    imgScene = new TRiverScene(this);
    imgScene->setGeometry(12, 52, FormWidth - 24, 400);

    const auto button = [this](const char* name, const QImage& glyph, const QString& hint,
                               QRect bounds) {
        auto* control = new TSpeedButton(this);
        control->setObjectName(name);
        control->SetGlyph(glyph, 2);
        control->setToolTip(hint);
        control->setGeometry(bounds);
        return control;
    };
    // Both modes use this one row, and their controls overlap: btnCross covers x from 766 to 888,
    // cmbSpeed from 788 to 888. Begin shows one set and hides the other, so a control added here
    // must be shown and hidden there too.
    constexpr int row = 462;
    btnStart = button("btnStart", PlayerGlyph(TPlayerGlyph::ToStart), tr("К началу (Home)"),
                      QRect(12, row, 30, 28));
    btnBack =
        button("btnBack", PlayerGlyph(TPlayerGlyph::Back), tr("Назад (←)"), QRect(44, row, 30, 28));
    btnPlay = button("btnPlay", PlayerGlyph(TPlayerGlyph::Play), tr("Пуск и пауза (пробел)"),
                     QRect(76, row, 30, 28));
    btnForward = button("btnForward", PlayerGlyph(TPlayerGlyph::Forward), tr("Вперёд (→)"),
                        QRect(108, row, 30, 28));
    btnEnd = button("btnEnd", PlayerGlyph(TPlayerGlyph::ToEnd), tr("К концу (End)"),
                    QRect(140, row, 30, 28));

    lblStep = new QLabel(this);
    lblStep->setObjectName("lblStep");
    lblStep->setGeometry(188, row, 260, 28);
    lblStep->setFont(TimesBold(19));
    lblStep->setStyleSheet("color: rgb(102, 102, 64);");

    btnUndo = button("btnUndo", PlayerGlyph(TPlayerGlyph::Back), tr("Отменить переправу (Ctrl+Z)"),
                     QRect(450, row, 100, 28));
    btnUndo->setText(tr("Отменить"));
    btnRedo = button("btnRedo", PlayerGlyph(TPlayerGlyph::Forward),
                     tr("Вернуть переправу (Ctrl+Y)"), QRect(552, row, 100, 28));
    btnRedo->setText(tr("Вернуть"));
    btnHint = button("btnHint", PlayerGlyph(TPlayerGlyph::Hint), tr("Лучшая следующая переправа"),
                     QRect(654, row, 110, 28));
    btnHint->setText(tr("Подсказка"));
    btnCross = button("btnCross", PlayerGlyph(TPlayerGlyph::Play),
                      tr("Переправить тех, кто в лодке (Enter)"), QRect(766, row, 122, 28));
    btnCross->setText(tr("Плыть"));

    lblSpeed = new QLabel(tr("Скорость:"), this);
    lblSpeed->setObjectName("lblSpeed");
    lblSpeed->setGeometry(700, row, 80, 28);
    lblSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbSpeed = new QComboBox(this);
    cmbSpeed->setObjectName("cmbSpeed");
    cmbSpeed->setGeometry(788, row + 2, 100, 24);
    // Without focus the box cannot take the arrows, Home and End, which keyPressEvent needs.
    cmbSpeed->setFocusPolicy(Qt::NoFocus);
    // Items are added in the order of Speeds, because CrossingTime uses the item's index to look
    // up the factor.
    for (const TSpeed& speed : Speeds) cmbSpeed->addItem(QString::fromUtf8(speed.Text));
    cmbSpeed->setCurrentIndex(NormalSpeed);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setGeometry(12, 500, FormWidth - 24, 50);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setFont(TimesBold(17));
    lblMessage->setStyleSheet("color: rgb(64, 48, 16);");
}

void TfrmCrossing::ConnectHandlers() {
    connect(btnStart, &TSpeedButton::clicked, this, &TfrmCrossing::btnStartClick);
    connect(btnBack, &TSpeedButton::clicked, this, &TfrmCrossing::btnBackClick);
    connect(btnPlay, &TSpeedButton::clicked, this, &TfrmCrossing::btnPlayClick);
    connect(btnForward, &TSpeedButton::clicked, this, &TfrmCrossing::btnForwardClick);
    connect(btnEnd, &TSpeedButton::clicked, this, &TfrmCrossing::btnEndClick);
    connect(btnUndo, &TSpeedButton::clicked, this, &TfrmCrossing::btnUndoClick);
    connect(btnRedo, &TSpeedButton::clicked, this, &TfrmCrossing::btnRedoClick);
    connect(btnHint, &TSpeedButton::clicked, this, &TfrmCrossing::btnHintClick);
    connect(btnCross, &TSpeedButton::clicked, this, &TfrmCrossing::btnCrossClick);
    connect(btnPicture, &TSpeedButton::clicked, this, &TfrmCrossing::btnPictureClick);
    connect(btnPrint, &TSpeedButton::clicked, this, &TfrmCrossing::btnPrintClick);
    connect(imgScene, &TRiverScene::TokenClicked, this, &TfrmCrossing::TokenClick);
    connect(imgScene, &TRiverScene::BoatClicked, this, &TfrmCrossing::btnCrossClick);
    // StepTo has already moved Current, so State() is the destination here and From the origin.
    connect(Animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        imgScene->SetFrame(CrossingFrame(From, State(), value.toDouble()));
    });
    // Qt emits finished only when the animation reaches its end, not when stop() cuts it short.
    // Code that stops a crossing early must therefore do the landing itself, as FinishCrossing
    // does, or set the rest frame, as GoTo does.
    connect(Animation, &QVariantAnimation::finished, this, &TfrmCrossing::CrossingEnded);
}

int TfrmCrossing::CrossingCount() const noexcept {
    // States includes the starting state, so 8 states mean 7 crossings.
    return States.empty() ? 0 : static_cast<int>(States.size()) - 1;
}

bool TfrmCrossing::Animating() const { return Animation->state() == QAbstractAnimation::Running; }

// With no task loaded this gives 0, which is also the solved state, so callers that must tell the
// two apart test Task as well.
int32_t TfrmCrossing::State() const {
    return States.empty() ? 0 : States[static_cast<size_t>(Current)];
}

int TfrmCrossing::CrossingTime() const {
    // A combo box without a selection reports -1, which the clamp turns into the first speed. The
    // result is cut to whole milliseconds: "×0,5" gives 2000, "×32" gives 31.
    const int index = std::clamp(cmbSpeed->currentIndex(), 0, static_cast<int>(Speeds.size()) - 1);
    return static_cast<int>(NormalCrossing / Speeds[static_cast<size_t>(index)].Factor);
}

void TfrmCrossing::ShowSolution(std::shared_ptr<const TCrossingTask> task,
                                std::vector<int32_t> moves) {
    // The states are worked out before task is moved into Begin, which leaves the pointer empty.
    std::vector<int32_t> states = task->StatesAlong(moves);
    Begin(std::move(task), std::move(states), false);
}

void TfrmCrossing::StartPlay(std::shared_ptr<const TCrossingTask> task,
                             std::optional<int32_t> from) {
    // The list begins with a single state and grows with each accepted crossing. `from` is not
    // checked here, so the caller must pass a legal state of this task.
    std::vector<int32_t> states{from.value_or(task->Start())};
    Begin(std::move(task), std::move(states), true);
    // Said after Begin, because Begin clears the message.
    Say(
        tr("Щёлкайте по персонажам, чтобы посадить их в лодку или высадить, "
           "затем по лодке или Enter, чтобы плыть."));
}

// Replaces everything a former task left behind, in either mode. The animation is stopped first,
// since its frames read Task and States. PositionChanged comes last, so a listener that asks for
// the position or state gets those of the new task.
void TfrmCrossing::Begin(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> states,
                         bool play) {
    Animation->stop();
    Autoplay = false;
    Task = std::move(task);
    States = std::move(states);
    Current = 0;
    Playing = play;
    // One entry for each character from 1 up, plus entry 0, which stands for the boat and stays 0.
    // This matches the layout of the bank vectors, so the two can be subtracted index by index.
    Chosen.assign(static_cast<size_t>(Task->CharacterCount()) + 1, 0);
    imgScene->SetNames(Task->Names());
    lblTitle->setText(play ? tr("Переправьте всех сами") : tr("Переправа"));
    for (QWidget* control : {static_cast<QWidget*>(btnPlay), static_cast<QWidget*>(btnStart),
                             static_cast<QWidget*>(btnEnd), static_cast<QWidget*>(lblSpeed),
                             static_cast<QWidget*>(cmbSpeed)}) {
        control->setVisible(!play);
    }
    for (QWidget* control : {btnUndo, btnRedo, btnHint, btnCross}) control->setVisible(play);
    btnBack->setVisible(!play);
    btnForward->setVisible(!play);
    // In play the start button is hidden and the label takes its place at the left edge. Otherwise
    // it returns to 188, to the right of the playback buttons.
    lblStep->move(play ? btnStart->x() : 188, lblStep->y());
    lblMessage->clear();
    ShowRest();
    emit PositionChanged(Current);
}

// Builds the scene with the boat moored: BoatAt is 0 at the start bank and 1 at the far one.
TSceneFrame TfrmCrossing::RestFrame(int32_t state) const {
    TSceneFrame frame;
    frame.Start = Task->StartBank(state);
    frame.Far = Task->FarBank(state);
    frame.Boat.assign(frame.Start.size(), 0);
    frame.BoatAt = TCrossingTask::BoatAtStart(state) ? 0 : 1;
    if (Playing) {
        // Those chosen sit in the boat until it leaves.
        std::vector<int64_t>& bank = TCrossingTask::BoatAtStart(state) ? frame.Start : frame.Far;
        // Those aboard are taken off the bank, or they would be drawn twice.
        bank = Minus(bank, Chosen);
        frame.Boat = Chosen;
    }
    return frame;
}

// Builds one moment of a crossing in either direction, including one being taken back. The boat
// carries the difference between the two states, taken so that it is positive: a trip out lowers
// the state, a trip back raises it. Progress runs from 0 to 1 in both cases, so at 0.25 the boat
// is at 0.25 going out and at 0.75 coming back.
TSceneFrame TfrmCrossing::CrossingFrame(int32_t from, int32_t to, double progress) const {
    const bool outwards = TCrossingTask::BoatAtStart(from);
    const std::vector<int64_t> load = Task->Passengers(outwards ? from - to : to - from);
    TSceneFrame frame;
    frame.Start = Task->StartBank(from);
    frame.Far = Task->FarBank(from);
    std::vector<int64_t>& bank = outwards ? frame.Start : frame.Far;
    // Passengers leave their bank at once but do not appear on the other until the rest frame is
    // drawn on landing.
    bank = Minus(bank, load);
    frame.Boat = load;
    // Digit 0 of a move is the boat itself, not a passenger.
    frame.Boat[0] = 0;
    frame.BoatAt = outwards ? progress : 1 - progress;
    return frame;
}

void TfrmCrossing::ShowRest() {
    imgScene->SetFrame(RestFrame(State()));
    UpdateControls();
}

// Derives the state of every button from Current, the number of crossings and Autoplay, for both
// modes at once. It must be called after a change to any of them.
void TfrmCrossing::UpdateControls() {
    const int count = CrossingCount();
    lblStep->setText(Playing ? tr("Переправ: %1").arg(Current) : StepText(Current, count));
    btnStart->setEnabled(Current > 0);
    btnBack->setEnabled(Current > 0);
    btnForward->setEnabled(Current < count);
    btnEnd->setEnabled(Current < count);
    btnPlay->SetGlyph(PlayerGlyph(Autoplay ? TPlayerGlyph::Pause : TPlayerGlyph::Play), 2);
    btnPlay->setEnabled(count > 0);
    btnUndo->setEnabled(Current > 0);
    btnRedo->setEnabled(Current < count);
    // State 0 is the goal, where there is nothing left to hint at or to cross.
    btnHint->setEnabled(Task && State() != 0);
    btnCross->setEnabled(Task && State() != 0);
}

void TfrmCrossing::Say(const QString& text) { lblMessage->setText(text); }

// Current has counted this crossing since it began, so only the picture and the landing message
// remain to be brought up to date. With no crossing under way it does nothing.
void TfrmCrossing::FinishCrossing() {
    if (!Animating()) return;
    Animation->stop();
    Landed();
}

void TfrmCrossing::StepTo(int target) {
    // This leaves Current as it was, so a target the caller computed from it still holds.
    FinishCrossing();
    if (!Task || target < 0 || target > CrossingCount() || target == Current) return;
    // From must be read before Current moves, since State() depends on Current.
    From = State();
    Current = target;
    emit PositionChanged(Current);
    UpdateControls();
    Animation->setStartValue(0.0);
    Animation->setEndValue(1.0);
    Animation->setEasingCurve(QEasingCurve::InOutSine);
    Animation->setDuration(CrossingTime());
    // Puts the passengers in the boat at once instead of leaving the rest frame up until the first
    // tick.
    imgScene->SetFrame(CrossingFrame(From, State(), 0));
    Animation->start();
}

void TfrmCrossing::Landed() {
    ShowRest();
    // Reaching the goal by redo counts too, so the message appears again then.
    if (Playing && State() == 0) {
        const int shortest = Task->Shortest();
        Say(tr("Решено за %1 %2. Самое короткое решение — %3 %4.")
                .arg(Current)
                .arg(CrossingsWord(Current))
                .arg(shortest)
                .arg(CrossingsWord(shortest)));
    }
}

// Runs only when a crossing plays to its end. During autoplay each landing starts the next
// crossing, so the chain goes on until Current equals CrossingCount(); then Autoplay is dropped
// and the button shows the play sign again.
void TfrmCrossing::CrossingEnded() {
    Landed();
    if (!Autoplay) return;
    if (Current < CrossingCount()) {
        StepTo(Current + 1);
    } else {
        Autoplay = false;
        UpdateControls();
    }
}

// Jumps without landing, so a crossing cut short here brings no message. Positions out of range
// are clamped: with 7 crossings, GoTo(9) rests at 7.
void TfrmCrossing::GoTo(int crossing) {
    Animation->stop();
    Autoplay = false;
    if (!Task) return;
    Current = std::clamp(crossing, 0, CrossingCount());
    ShowRest();
    emit PositionChanged(Current);
}

void TfrmCrossing::btnStartClick() { GoTo(0); }

void TfrmCrossing::btnEndClick() { GoTo(CrossingCount()); }

void TfrmCrossing::btnBackClick() {
    // Cleared before the step, or CrossingEnded would carry on forwards from the new position.
    Autoplay = false;
    StepTo(Current - 1);
    // StepTo returns early at either end of the list, and the play button must still lose its
    // pause sign.
    UpdateControls();
}

void TfrmCrossing::btnForwardClick() {
    Autoplay = false;
    StepTo(Current + 1);
    UpdateControls();
}

// Toggles autoplay. Pressed at rest after the last crossing, it starts again from the beginning.
void TfrmCrossing::btnPlayClick() {
    if (Playing || CrossingCount() == 0) return;
    if (Autoplay) {
        // The crossing under way still lands; only the next one does not start.
        Autoplay = false;
        UpdateControls();
        return;
    }
    // During the last crossing Current already equals the count, so the animation is checked too;
    // otherwise the press would throw the boat back to the start in midstream.
    if (Current == CrossingCount() && !Animating()) GoTo(0);
    Autoplay = true;
    // If a crossing is still running, CrossingEnded will start the next one.
    if (!Animating()) StepTo(Current + 1);
    UpdateControls();
}

// Moves one passenger per click and checks only who is present; the boat's and the banks' rules
// wait for btnCrossClick. A crossing under way is finished first, so that the click is judged
// against the bank where the boat lands.
void TfrmCrossing::TokenClick(TTokenPlace place, int character) {
    if (!Playing || !Task || character < 1 || character > Task->CharacterCount()) return;
    FinishCrossing();
    const auto k = static_cast<size_t>(character);
    if (place == TTokenPlace::Boat) {
        if (Chosen[k] > 0) --Chosen[k];
    } else {
        const bool atStart = TCrossingTask::BoatAtStart(State());
        // True when the token stands on the bank without the boat.
        if ((place == TTokenPlace::Start) != atStart) {
            Say(tr("Лодка у другого берега."));
            return;
        }
        const std::vector<int64_t> bank =
            atStart ? Task->StartBank(State()) : Task->FarBank(State());
        // The bank's count still includes those already chosen, so it is the upper limit: with 3
        // on the bank, a fourth click changes nothing.
        if (Chosen[k] < bank[k]) ++Chosen[k];
    }
    lblMessage->clear();
    ShowRest();
}

// Serves the button, a click on the boat and Enter. A refusal leaves Chosen as it is, so the user
// can correct the load instead of starting over.
bool TfrmCrossing::btnCrossClick() {
    if (!Playing || !Task) return false;
    FinishCrossing();
    if (State() == 0) return false;
    const TCrossingVerdict verdict = Task->Try(State(), Chosen);
    switch (verdict.Refusal) {
        case TRefusal::None:
            break;
        case TRefusal::NotOnBank:
            Say(tr("Нельзя: в лодке тот, кого нет на этом берегу."));
            return false;
        case TRefusal::Load: {
            // The check for an empty boat starts at entry 1, past the boat's own entry.
            Say(tr("Нельзя: ни одна строка таблицы «Кто может управлять лодкой» "
                   "не позволяет плыть %1.")
                    .arg(std::all_of(Chosen.begin() + 1, Chosen.end(),
                                     [](int64_t n) { return n == 0; })
                             ? tr("пустой лодке")
                             : tr("в таком составе")));
            return false;
        }
        case TRefusal::Rule:
            Say(tr("Нельзя: на %1 берегу нарушится правило «%2».")
                    .arg(verdict.FarBank ? tr("правом") : tr("левом"), verdict.Rule));
            return false;
    }
    lblMessage->clear();
    // Drops the crossings that were taken back, so a new one replaces what redo would have
    // restored. With 5 states and Current = 2, three are kept and the new one becomes the fourth.
    States.resize(static_cast<size_t>(Current) + 1);
    States.push_back(verdict.After);
    std::fill(Chosen.begin(), Chosen.end(), 0);
    // The new state must already be in the list, because StepTo refuses a target beyond
    // CrossingCount().
    StepTo(Current + 1);
    return true;
}

// Steps back but leaves States whole, which is what lets redo return.
void TfrmCrossing::btnUndoClick() {
    if (!Playing) return;
    FinishCrossing();
    // Those aboard were chosen on the bank the boat is about to leave, so they are put ashore.
    std::fill(Chosen.begin(), Chosen.end(), 0);
    lblMessage->clear();
    StepTo(Current - 1);
    UpdateControls();
}

void TfrmCrossing::btnRedoClick() {
    if (!Playing) return;
    FinishCrossing();
    std::fill(Chosen.begin(), Chosen.end(), 0);
    lblMessage->clear();
    StepTo(Current + 1);
    UpdateControls();
}

// Loads the boat with the suggested passengers in place of whoever was aboard, but does not cross.
// The user confirms with the same command as for a load of their own.
void TfrmCrossing::btnHintClick() {
    if (!Playing || !Task) return;
    FinishCrossing();
    const THint hint = Task->Hint(State());
    if (!hint.Reachable) {
        // Every crossing can be undone by its mirror, so a position that cannot reach the goal
        // belongs to a task that has no solution at all.
        Say(tr("Отсюда до цели не добраться: у задачи нет решения."));
        return;
    }
    // No move to suggest, so the boat's load stays untouched.
    if (hint.Move == 0) return;
    Chosen = Task->Passengers(hint.Move);
    // The move includes the boat's digit, which Chosen keeps at 0.
    Chosen[0] = 0;
    ShowRest();
    const QString load = Task->LoadText(hint.Move).trimmed();
    Say(tr("Подсказка: %1. До цели самое меньшее %2 %3. Лодка уже загружена: "
           "нажмите Enter.")
            .arg(load.isEmpty() ? tr("плыть без пассажиров") : tr("везти %1").arg(load))
            .arg(hint.Remaining)
            .arg(CrossingsWord(hint.Remaining)));
}

void TfrmCrossing::btnPictureClick() {
    if (!Task) return;
    // Lands the boat so that the window agrees with the storyboard, which already counts the
    // running crossing.
    FinishCrossing();
    SaveStoryboardAs(this, *dlgPicture, TStoryboard(Task, VisibleStates()));
}

void TfrmCrossing::btnPrintClick() {
    if (!Task) return;
    FinishCrossing();
    RunPrintPreview(this, TStoryboard(Task, VisibleStates()));
}

std::vector<int32_t> TfrmCrossing::VisibleStates() const {
    // In play, the crossings taken back are no longer part of the story.
    if (!Playing) return States;
    // One more than Current, because the start is a state too: after 2 crossings, 3 states.
    return {States.begin(), States.begin() + Current + 1};
}

// The arrows step through a solution but undo and redo in play. Home and End do nothing in play,
// and Space and Enter rely on their handlers to ignore the wrong mode. The letter keys are
// consumed even without Ctrl.
void TfrmCrossing::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_S:
            if (control) btnPictureClick();
            return;
        case Qt::Key_P:
            if (control) btnPrintClick();
            return;
        case Qt::Key_Space:
            btnPlayClick();
            return;
        case Qt::Key_Left:
            Playing ? btnUndoClick() : btnBackClick();
            return;
        case Qt::Key_Right:
            Playing ? btnRedoClick() : btnForwardClick();
            return;
        case Qt::Key_Home:
            if (!Playing) btnStartClick();
            return;
        case Qt::Key_End:
            if (!Playing) btnEndClick();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnCrossClick();
            return;
        case Qt::Key_Z:
            if (control) btnUndoClick();
            return;
        case Qt::Key_Y:
            if (control) btnRedoClick();
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TfrmCrossing::hideEvent(QHideEvent* event) {
    // Stopping short of the end does not emit finished, so no further crossing starts and
    // PositionChanged stays quiet while the window is hidden.
    Animation->stop();
    Autoplay = false;
    QWidget::hideEvent(event);
}
