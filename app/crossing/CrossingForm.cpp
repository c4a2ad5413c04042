/*
 * Shows the crossings of a river puzzle as an animated scene, either stepping through a ready
 * solution or letting the user make the crossings by hand. ShowSolution and StartPlay build a
 * session and pass it to Begin, which sets up the controls for that mode. A step moves the session
 * to its new position first and then animates the scene from the remembered state `From` to the
 * session's current one, so position and state already name the far end while the boat is under
 * way. Buttons, scene clicks and keys lead to the same handlers, and the handlers for play land a
 * running crossing before they touch the session.
 */
#include "app/crossing/CrossingForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <array>

#include "app/common/Artwork.h"
#include "app/common/Dialogs.h"
#include "app/common/GrowingForm.h"
#include "app/common/SpeedButton.h"
#include "app/crossing/EasedMotion.h"
#include "app/grid/TaskText.h"
#include "app/main/Questions.h"
#include "app/print/Storyboard.h"
#include "core/CrossingPace.h"
#include "core/Words.h"

namespace {

// The designed size, against which the positions in CreateControls are given and from which
// resizeEvent measures how far the window has grown.
constexpr int FormWidth = 900;
constexpr int FormHeight = 560;
// The least width at which the title strip's buttons clear the title and each row's controls
// clear each other; a screen narrower than the design still holds the window.
constexpr int LeastWidth = 800;

}  // namespace

// The order matters: the handlers connect to controls that must exist by then, and UseTimer needs
// the timer that CreateControls makes.
TfrmCrossing::TfrmCrossing(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmCrossing");
    // Keys reach it from every control; Tab goes among the controls only.
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(tr("Переправа"));
    // The window opens at the designed size where the screen holds it; it may grow and be
    // maximised, and narrow down to what its controls need.
    setMinimumSize(LeastWidth, FormHeight);
    // The window is not visible yet, so Qt holds the resize event back until it is shown; by then
    // the controls that resizeEvent moves exist.
    resize(FormWidth, FormHeight);
    DressAsForm(*this, WindowGreen);
    CreateControls();
    ConnectHandlers();
    UseTimer(*tmrCrossing);
    // The search takes in nested children but finds just those that exist now, so it follows
    // CreateControls. A control created later needs the filter installed separately, or it will
    // keep the crossing's keys to itself while it has the focus.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
}

// Motion is a member and so goes before the base class deletes the child controls, tmrCrossing
// among them: the queue's timer is still alive when the queue is destroyed. A timer passed to
// UseTimer from elsewhere must likewise outlive the queue.
TfrmCrossing::~TfrmCrossing() = default;

// Binds the animations to `timer`, which must be disabled, as TTimerQueue asks. A crossing under
// way on the former queue lands first, because its remaining steps go with that queue. The timer
// finds its queue through Tag, so the callback captures nothing and does nothing while Tag is
// null.
void TfrmCrossing::UseTimer(TTimer& timer) {
    if (Motion) FinishCrossing();
    Motion = std::make_unique<TTimerQueue>(timer);
    timer.OnTimer = [](TTimer& fired) {
        if (TTimerQueue* queue = fired.Tag) queue->Tick();
    };
}

// Controls are placed in two ways. Those given to SetDesigned are moved by FollowGrowth; those
// placed with setGeometry alone are placed again by resizeEvent, which repeats their numbers, so a
// change to such a position must be made in both places.
void TfrmCrossing::CreateControls() {
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(0, 0, FormWidth, 40);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette titleColors = lblTitle->palette();
    titleColors.setColor(QPalette::Window, TitleBrown);
    titleColors.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(titleColors);
    lblTitle->setFont(TimesBold(27));

    // The crossings on paper, at the right end of the title strip.
    btnPicture = new TSpeedButton(this);
    btnPicture->setObjectName("btnPicture");
    // From 650 to 810 at the designed width; btnPrint then runs from 816 to 888, which leaves the
    // same margin of 12 as the scene has.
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
        SetDesigned(*control, bounds);
        return control;
    };
    // The scene ends at 52 + 400 = 452, so the row begins 10 below it; at a height of 28 it ends
    // at 490, above the message at 500.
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
    SetDesigned(*lblStep, QRect(188, row, 260, 28));
    lblStep->setFont(TimesBold(19));
    lblStep->setStyleSheet("color: rgb(102, 102, 64);");

    // These four buttons share the right of the row with the speed label and list, which they
    // overlap: btnCross covers 766 to 888 and cmbSpeed 788 to 888. Begin shows one set and hides
    // the other.
    btnUndo = button("btnUndo", PlayerGlyph(TPlayerGlyph::Back), tr("Отменить переправу (Ctrl+Z)"),
                     QRect(450, row, 100, 28));
    btnUndo->setText(tr("Отменить"));
    btnRedo = button("btnRedo", PlayerGlyph(TPlayerGlyph::Forward),
                     tr("Вернуть переправу (Ctrl+Y)"), QRect(552, row, 100, 28));
    btnRedo->setText(tr("Вернуть"));
    btnHint = button("btnHint", PlayerGlyph(TPlayerGlyph::Hint),
                     tr("Лучшая следующая переправа (H)"), QRect(654, row, 110, 28));
    btnHint->setText(tr("Подсказка"));
    btnCross = button("btnCross", PlayerGlyph(TPlayerGlyph::Play),
                      tr("Переправить тех, кто в лодке (Enter)"), QRect(766, row, 122, 28));
    btnCross->setText(tr("Плыть"));

    lblSpeed = new QLabel(tr("Скорость:"), this);
    lblSpeed->setObjectName("lblSpeed");
    SetDesigned(*lblSpeed, QRect(700, row, 80, 28));
    lblSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbSpeed = new QComboBox(this);
    cmbSpeed->setObjectName("cmbSpeed");
    SetDesigned(*cmbSpeed, QRect(788, row + 2, 100, 24));
    // Tab reaches the list and Up and Down then pick a speed; a click leaves the keyboard where
    // it was. The crossing's own keys never reach it.
    cmbSpeed->setFocusPolicy(Qt::TabFocus);
    // The items are added in the order of the speed numbers, so the list's current index is itself
    // the speed that CrossingTime passes on.
    for (int speed = 0; speed < static_cast<int>(SpeedFactors.size()); ++speed) {
        cmbSpeed->addItem(Shown(SpeedName(speed, ShownLanguage())));
    }
    cmbSpeed->setCurrentIndex(NormalSpeed);
    cmbSpeed->setToolTip(tr("Скорость переправ (+ и −)"));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setGeometry(12, 500, FormWidth - 24, 50);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setFont(TimesBold(17));
    lblMessage->setStyleSheet("color: rgb(64, 48, 16);");

    tmrCrossing = new TQtTimer(this);
    tmrCrossing->setObjectName("tmrCrossing");
    // Tab goes as the eye reads: the title strip's buttons, then the row below the river.
    SetTabChain({btnPicture, btnPrint, btnStart, btnBack, btnPlay, btnForward, btnEnd, btnUndo,
                 btnRedo, btnHint, btnCross, cmbSpeed});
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
    // A click on the boat sails just as btnCross does; the connection ignores the handler's bool
    // result.
    connect(imgScene, &TRiverScene::BoatClicked, this, &TfrmCrossing::btnCrossClick);
}

// Motion is null until the constructor has called UseTimer, which itself asks for it, hence the
// test.
bool TfrmCrossing::Animating() const noexcept { return Motion && !Motion->Empty(); }

// Read once as a crossing starts, to fix its number of frames; a speed picked during a crossing
// takes effect from the next one.
int TfrmCrossing::CrossingTime() const { return CrossingMilliseconds(cmbSpeed->currentIndex()); }

// The index is held within the list, so a further step past the slowest or fastest entry changes
// nothing.
void TfrmCrossing::ChangeSpeed(int step) {
    cmbSpeed->setCurrentIndex(
        std::clamp(cmbSpeed->currentIndex() + step, 0, cmbSpeed->count() - 1));
}

// The session is built in a statement of its own because `task` is moved from in the call to
// Begin, and the order in which a call's arguments are evaluated is not fixed.
void TfrmCrossing::ShowSolution(std::shared_ptr<const TCrossingTask> task,
                                std::vector<int32_t> moves) {
    TPlaySession session = TPlaySession::Watch(task->SharedModel(), moves);
    Begin(std::move(task), std::move(session));
}

// Without `start` the game begins at the task's own start. The callback for the distances holds
// its own copy of the shared pointer, so it still has the task after `task` is moved into Begin.
void TfrmCrossing::StartPlay(std::shared_ptr<const TCrossingTask> task,
                             std::optional<int32_t> start) {
    TPlaySession session = TPlaySession::Play(task->SharedModel(), start.value_or(task->Start()),
                                              [task] { return task->Distances(); });
    Begin(std::move(task), std::move(session));
    // The guide comes after Begin, which clears the message. From here on the member Task must be
    // used, since `task` has been moved from.
    QString guide =
        tr("Щёлкайте по персонажам или нажимайте их цифры, чтобы посадить их в лодку или "
           "высадить, затем по лодке или Enter, чтобы плыть. Backspace высаживает всех, "
           "H подсказывает.");
    // Past the tenth character the digits run out; the arrows reach every one.
    if (Task->CharacterCount() > 10)
        guide += QLatin1Char(' ') + tr("↑ и ↓ выбирают персонажа, пробел сажает его.");
    Say(guide);
}

// Replaces whatever was shown before. A crossing under way is dropped, not landed, because it
// belongs to the old session: its callbacks read Session and must not run on the new one.
// Listeners hear the new position last, when the window is already set up.
void TfrmCrossing::Begin(std::shared_ptr<const TCrossingTask> task, TPlaySession session) {
    Motion->Clear();
    Autoplay = false;
    Task = std::move(task);
    Session.emplace(std::move(session));
    const bool play = Session->Playing();
    FitInScreen(*this);
    imgScene->SetNames(TextsOf(Task->Names()));
    imgScene->ShowKeys(play);
    imgScene->SetChosen(0);
    lblTitle->setText(play ? tr("Переправьте всех сами") : tr("Переправа"));
    for (QWidget* control : std::initializer_list<QWidget*>{btnPlay, btnStart, btnEnd, btnBack,
                                                            btnForward, lblSpeed, cmbSpeed}) {
        control->setVisible(!play);
    }
    for (QWidget* control : {btnUndo, btnRedo, btnHint, btnCross}) control->setVisible(play);
    // In play the five player buttons are hidden and the step count takes their place at the left
    // edge; when watching it stands at 188, past btnEnd, which ends at 170. The height is kept as
    // it is because resizeEvent may have moved the row.
    lblStep->move(play ? btnStart->x() : 188, lblStep->y());
    lblMessage->clear();
    ShowRest();
    // The window itself has the keyboard as it opens, so Enter sails until Tab takes it to a
    // button, whose focus frame then shows that Enter presses it.
    setFocus(Qt::OtherFocusReason);
    emit PositionChanged(Position());
}

// Draws the session at rest, without a crossing in progress. Before the first Begin there is no
// session, and just the controls are brought up to date.
void TfrmCrossing::ShowRest() {
    if (Session) imgScene->SetFrame(Session->Frame());
    UpdateControls();
}

void TfrmCrossing::ShowCrossing(double progress) {
    imgScene->SetFrame(Session->CrossingFrame(From, State(), progress));
}

// Sets the buttons of both modes, hidden ones included, from the position and Autoplay, so it must
// run after a change to either. At position 0 of 7, for example, the ways back are disabled and
// the ways forward enabled; at 7 of 7 it is the reverse.
void TfrmCrossing::UpdateControls() {
    const int count = CrossingCount();
    const int at = Position();
    lblStep->setText(PlayMode() ? tr("Переправ: %1").arg(at)
                                : Shown(StepText(at, count, ShownLanguage())));
    btnStart->setEnabled(at > 0);
    btnBack->setEnabled(at > 0);
    btnForward->setEnabled(at < count);
    btnEnd->setEnabled(at < count);
    // The glyph shows what a click would do: pause while Autoplay is on, play otherwise.
    btnPlay->SetGlyph(PlayerGlyph(Autoplay ? TPlayerGlyph::Pause : TPlayerGlyph::Play), 2);
    btnPlay->setEnabled(count > 0);
    btnUndo->setEnabled(at > 0);
    btnRedo->setEnabled(at < count);
    btnHint->setEnabled(Session && !Session->AtGoal());
    btnCross->setEnabled(Session && !Session->AtGoal());
}

void TfrmCrossing::Say(const QString& text) { lblMessage->setText(text); }

// Puts a running crossing at its far end at once. The session was moved before the animation
// began, so just the drawing has to catch up. Clear drops the motion without notice, so
// CrossingEnded does not run and Autoplay starts no further crossing from here.
void TfrmCrossing::FinishCrossing() {
    if (!Animating()) return;
    Motion->Clear();
    Landed();
}

// The session must already stand at the new state; `from` is the state it left. The new position
// is announced as the boat departs, not when it lands.
void TfrmCrossing::Animate(int32_t from) {
    From = from;
    emit PositionChanged(Position());
    UpdateControls();
    // The first frame is drawn here because the motion's first step comes only with a timer event;
    // until then the scene would keep its former picture.
    imgScene->SetFrame(Session->CrossingFrame(From, State(), 0));
    Motion->Add(std::make_unique<TEasedMotion>(
        *Motion, MotionInterval, CrossingFrames(CrossingTime()),
        [this](double progress) { ShowCrossing(progress); }, [this] { CrossingEnded(); }));
}

// Targets outside 0 to CrossingCount() are ignored, so callers may pass Position() - 1 or + 1
// unchecked. If Forward is pressed while crossing 2 to 3 is shown, Position() is already 3: that
// crossing lands at once and 3 to 4 begins.
void TfrmCrossing::StepTo(int target) {
    FinishCrossing();
    if (!Session || target < 0 || target > CrossingCount() || target == Position()) return;
    // Must be read before GoTo, which changes the state; the animation starts from the old one.
    const int32_t from = State();
    Session->GoTo(target);
    Animate(from);
}

// Shared by a crossing that runs to its end and one cut short by FinishCrossing, so the message
// for a solved game appears either way.
void TfrmCrossing::Landed() {
    ShowRest();
    if (PlayMode() && Session->AtGoal()) {
        const int made = Position();
        const int shortest = Session->Shortest();
        Say(Shown(SolvedText(made, shortest, ShownLanguage())));
    }
}

// Runs when a motion reaches its own end, and here Autoplay goes on: each landing starts the next
// crossing. After the last one it switches itself off and the play button gets its first glyph
// back.
void TfrmCrossing::CrossingEnded() {
    Landed();
    if (!Autoplay) return;
    if (Position() < CrossingCount()) {
        StepTo(Position() + 1);
    } else {
        Autoplay = false;
        UpdateControls();
    }
}

// Jumps without animation. A crossing under way is dropped instead of landed, since the scene is
// redrawn at the new position anyway, and Autoplay ends.
void TfrmCrossing::GoTo(int crossing) {
    Motion->Clear();
    Autoplay = false;
    if (!Session) return;
    Session->GoTo(crossing);
    ShowRest();
    emit PositionChanged(Position());
}

void TfrmCrossing::btnStartClick() { GoTo(0); }

void TfrmCrossing::btnEndClick() { GoTo(CrossingCount()); }

// Autoplay is cleared before the step so that the crossing's end does not start another one
// forward. StepTo returns early at the first position without refreshing the controls, hence the
// call after it.
void TfrmCrossing::btnBackClick() {
    Autoplay = false;
    StepTo(Position() - 1);
    UpdateControls();
}

void TfrmCrossing::btnForwardClick() {
    Autoplay = false;
    StepTo(Position() + 1);
    UpdateControls();
}

void TfrmCrossing::btnPlayClick() {
    if (PlayMode() || CrossingCount() == 0) return;
    if (Autoplay) {
        // The crossing under way still lands; only the next one does not start.
        Autoplay = false;
        UpdateControls();
        return;
    }
    // At rest after the last crossing, play starts over: from 7 of 7 the scene jumps to 0 and then
    // sails to 1. GoTo clears Autoplay, so this must come before it is set.
    if (Position() == CrossingCount() && !Animating()) GoTo(0);
    Autoplay = true;
    // If a crossing is already under way, setting the flag is enough: CrossingEnded sees it and
    // carries on from there.
    if (!Animating()) StepTo(Position() + 1);
    UpdateControls();
}

// The boat must have landed before anyone boards, so a running crossing is finished first. A
// character on the other bank gets an explanation; a change that succeeds clears the old message
// and redraws the scene.
void TfrmCrossing::TokenClick(TTokenPlace place, int character) {
    if (!PlayMode()) return;
    FinishCrossing();
    const TBoarding boarding = Session->Board(place, character);
    if (boarding == TBoarding::NotPlaying) return;
    if (boarding == TBoarding::OtherBank)
        return Say(Shown(BoardingText(boarding, ShownLanguage())));
    lblMessage->clear();
    ShowRest();
}

// Sails with those aboard; true when a crossing has begun, false when it was refused or the window
// is just showing a solution.
bool TfrmCrossing::btnCrossClick() {
    if (!PlayMode()) return false;
    FinishCrossing();
    // Both values are taken before Cross, which may change the session: `empty` goes into the text
    // of a refusal, `from` is where the animation starts.
    const bool empty = !Session->AnyoneAboard();
    const int32_t from = State();
    const TPlayVerdict verdict = Session->Cross();
    switch (verdict.Refusal) {
        case TRefusal::None:
            break;
        // Nothing to explain here, so these two stay silent; the refusals below tell the player
        // why the boat did not sail.
        case TRefusal::AtGoal:
        case TRefusal::Watching:
            return false;
        case TRefusal::NotOnBank:
        case TRefusal::Load:
        case TRefusal::Rule:
            // A refusal need not come from a rule: where the verdict holds no breach, an empty
            // rule text is passed and the task is not asked.
            Say(Shown(RefusalText(verdict, empty,
                                  verdict.Breach ? Task->RuleText(verdict.Breach->Rule) : "",
                                  ShownLanguage())));
            return false;
    }
    lblMessage->clear();
    Animate(from);
    return true;
}

// Passengers chosen for a crossing not yet made are put ashore before the step back. GoTo moves
// the position and the undone crossing still counts towards CrossingCount(), which is what lets
// btnRedoClick go forward again.
void TfrmCrossing::btnUndoClick() {
    if (!PlayMode()) return;
    FinishCrossing();
    Session->Unload();
    lblMessage->clear();
    StepTo(Position() - 1);
    UpdateControls();
}

void TfrmCrossing::btnRedoClick() {
    if (!PlayMode()) return;
    FinishCrossing();
    Session->Unload();
    lblMessage->clear();
    StepTo(Position() + 1);
    UpdateControls();
}

// Says so when the goal cannot be reached from here. A hint with no move ends silently and leaves
// the message as it was.
void TfrmCrossing::btnHintClick() {
    if (!PlayMode()) return;
    FinishCrossing();
    const THint hint = Session->Hint();
    if (!hint.Reachable) {
        Say(Shown(HintText(hint, "", ShownLanguage())));
        return;
    }
    if (hint.Move == 0) return;
    ShowRest();
    // Spaces at the ends of the load's text would otherwise show inside the hint's sentence.
    const QString load = QString::fromStdString(Task->LoadText(hint.Move)).trimmed();
    Say(Shown(HintText(hint, load.toStdString(), ShownLanguage())));
}

void TfrmCrossing::btnPictureClick() {
    if (!Task || !Session) return;
    FinishCrossing();
    SaveStoryboardAs(this, *dlgPicture, TStoryboard(Task, Session->StoryStates()));
}

void TfrmCrossing::SetTaskFile(const QString& path) { dlgPicture->TaskFile = path; }

void TfrmCrossing::btnPrintClick() {
    if (!Task || !Session) return;
    FinishCrossing();
    RunPrintPreview(this, TStoryboard(Task, Session->StoryStates()));
}

// Gets the keys that the focused control lets through and those that eventFilter takes from it.
// Returning without the base class leaves the event accepted, so S, P, Z and Y without Ctrl are
// swallowed here; keys passed to QWidget go on to be ignored.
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
            if (PlayMode()) {
                // Chosen() is 0 while no character is picked with the arrows, and 0 would tell
                // TokenKey to unload the boat.
                if (imgScene->Chosen() > 0) TokenKey(imgScene->Chosen());
            } else {
                btnPlayClick();
            }
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!PlayMode()) return QWidget::keyPressEvent(event);
            ChooseCharacter(event->key() == Qt::Key_Up ? -1 : 1);
            return;
        case Qt::Key_Left:
            PlayMode() ? btnUndoClick() : btnBackClick();
            return;
        case Qt::Key_Right:
            PlayMode() ? btnRedoClick() : btnForwardClick();
            return;
        case Qt::Key_Home:
            if (!PlayMode()) btnStartClick();
            return;
        case Qt::Key_End:
            if (!PlayMode()) btnEndClick();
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
        case Qt::Key_H:
        case Qt::Key_Question:
            btnHintClick();
            return;
        case Qt::Key_Plus:
        // Plus and equals often share a key, as do minus and underscore, so the speed changes with
        // or without Shift.
        case Qt::Key_Equal:
            ChangeSpeed(1);
            return;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            ChangeSpeed(-1);
            return;
        case Qt::Key_Backspace:
            TokenKey(0);
            return;
        default:
            // Qt's codes for the digits run without a gap, which the range test and the
            // subtraction rely on. With Ctrl held a digit goes to the base class.
            if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 && !control) {
                // 1 to 9 are characters 1 to 9, 0 is the tenth.
                const int digit = event->key() - Qt::Key_0;
                TokenKey(digit == 0 ? 10 : digit);
                return;
            }
            QWidget::keyPressEvent(event);
    }
}

// Names the keys that belong to the crossing even while a control has the focus. Shift is allowed
// because plus may need it, and the keypad flag because the same keys sit there. Up and Down are
// taken in play alone, which leaves them to the speed list when watching. Enter is left out, so a
// focused button still receives it.
bool TfrmCrossing::CrossingKey(const QKeyEvent& event) const {
    if (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            return PlayMode();
        case Qt::Key_Space:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return true;
        default:
            return false;
    }
}

bool TfrmCrossing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (CrossingKey(key)) {
            // Handled directly, and true keeps the event from the control: otherwise Space would
            // both start the playback and press the focused button.
            keyPressEvent(&key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Characters count from 1 and 0 means none is chosen; from none, Down picks the first and Up the
// last.
void TfrmCrossing::ChooseCharacter(int step) {
    const int count = Task ? Task->CharacterCount() : 0;
    if (!PlayMode() || count == 0) return;
    const int chosen = imgScene->Chosen();
    // The choice wraps around. With 5 characters, Down from 5 gives (4 + 1 + 5) % 5 + 1 = 1 and Up
    // from 1 gives (0 - 1 + 5) % 5 + 1 = 5. Adding `count` keeps the left side of % from going
    // negative.
    imgScene->SetChosen(chosen == 0 ? (step > 0 ? 1 : count)
                                    : (chosen - 1 + step + count) % count + 1);
}

// Moves the numbered character into or out of the boat; 0 puts everyone ashore. Unlike a click in
// the scene, a key for someone on the other bank does nothing and leaves the message standing.
void TfrmCrossing::TokenKey(int character) {
    if (!PlayMode()) return;
    FinishCrossing();
    if (character == 0) {
        Session->Unload();
    } else if (Session->Pick(character) == TBoarding::OtherBank) {
        return;
    }
    lblMessage->clear();
    ShowRest();
}

// The tests run from left to right and stop at the first that holds, so the question appears just
// for an unfinished game with crossings made. Any answer but Discard keeps the game.
bool TfrmCrossing::MayEndGame() {
    // Crossings made by hand are lost with the game, unless it was won.
    return !PlayMode() || Session->Count() == 0 || Session->AtGoal() ||
           RunQuestion(this, windowTitle(), tr("Закончить игру? Сделанные переправы пропадут."),
                       false, tr("Закончить")) == TAnswer::Discard;
}

// Escape arrives here too, through close(). An ignored event leaves the window open with the game
// as it was.
void TfrmCrossing::closeEvent(QCloseEvent* event) {
    if (!MayEndGame()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// At 1000 by 660, for example, `grownY` is 100: the scene becomes 976 by 500, the message moves to
// 600 and btnPicture to 750. The width may also fall below the design, and at 800 btnPicture
// stands at 550.
void TfrmCrossing::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scene takes what the window gains; the controls keep to the bottom, those of the
    // right half to the right edge.
    const int grownY = height() - FormHeight;
    lblTitle->setGeometry(0, 0, width(), 40);
    btnPicture->move(width() - 250, btnPicture->y());
    btnPrint->move(width() - 84, btnPrint->y());
    imgScene->setGeometry(12, 52, width() - 24, 400 + grownY);
    // The step count moves beside the play buttons in play; it keeps its left edge.
    FollowGrowth(*this, QSize(FormWidth, FormHeight), lblStep);
    lblMessage->setGeometry(12, 500 + grownY, width() - 24, 50);
}

void TfrmCrossing::hideEvent(QHideEvent* event) {
    // The session already stands at the far end of a crossing under way, so dropping the motion
    // loses none of the user's crossings.
    Motion->Clear();
    Autoplay = false;
    // The window opens again at the normal speed; minimised, it keeps the user's.
    if (!event->spontaneous()) cmbSpeed->setCurrentIndex(NormalSpeed);
    QWidget::hideEvent(event);
    // Minimising comes from the window system and counts as spontaneous, so listeners hear of the
    // window going away just when the program hides or closes it.
    if (!event->spontaneous()) emit Hidden();
}
