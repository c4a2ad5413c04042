#pragma once

// The crossing window: the river with both banks, every character as a token and the boat that
// carries them. It either plays a found solution back (step, play, pause, jump) or lets the user
// solve the task in the grids by hand, with refusals that name the rule, undo, redo and hints.
// The rules of play live in a TPlaySession; the window maps clicks and keys to it, words its
// answers and animates each crossing on its own action queue.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/common/TimerActions.h"
#include "app/crossing/RiverScene.h"
#include "core/CrossingTask.h"
#include "core/PlaySession.h"

class QComboBox;
class QLabel;
class TSpeedButton;

class TfrmCrossing : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCrossing(QWidget* parent = nullptr);
    ~TfrmCrossing() override;

    /// Shows the crossings `moves` of `task` from the start, at rest.
    void ShowSolution(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> moves);
    /// Lets the user cross `task` by hand from `start` (the task's start when none).
    void StartPlay(std::shared_ptr<const TCrossingTask> task,
                   std::optional<int32_t> start = std::nullopt);
    [[nodiscard]] bool PlayMode() const noexcept { return Session && Session->Playing(); }
    /// Whether the crossings made by hand may go: where a game has crossings and has not reached
    /// the goal, the user is asked and this is the answer; true otherwise.
    [[nodiscard]] bool MayEndGame();
    /// Plays the crossings on `timer` instead of the window's own, from the next crossing on.
    void UseTimer(TTimer& timer);

    // Watching a solution, and moving through the crossings made in play.

    /// Rest after `crossing` crossings (0 to CrossingCount()), with no animation.
    void GoTo(int crossing);
    void btnStartClick();
    void btnBackClick();
    void btnPlayClick();
    void btnForwardClick();
    void btnEndClick();
    /// Ends a running crossing at once, at its far side.
    void FinishCrossing();
    [[nodiscard]] int Position() const noexcept { return Session ? Session->Position() : 0; }
    [[nodiscard]] int CrossingCount() const noexcept { return Session ? Session->Count() : 0; }
    [[nodiscard]] bool Animating() const noexcept;
    [[nodiscard]] bool Running() const noexcept { return Autoplay; }
    /// The state at rest, or that a running crossing reaches.
    [[nodiscard]] int32_t State() const noexcept { return Session ? Session->State() : 0; }
    /// Milliseconds per crossing at the chosen speed.
    [[nodiscard]] int CrossingTime() const;
    /// One speed faster (`step` 1) or slower (−1) in the speed list, as far as the list goes.
    void ChangeSpeed(int step);

    // Play.

    /// A click on a token: a passenger on the boat's bank boards, one in the boat goes ashore.
    void TokenClick(TTokenPlace place, int character);
    /// Tries to cross with the passengers aboard; true when the crossing happens.
    bool btnCrossClick();
    void btnUndoClick();
    void btnRedoClick();
    void btnHintClick();
    /// The key of character `character`: one more of it boards from the boat's bank; when all
    /// there are aboard, they go ashore. 0 takes everybody ashore.
    void TokenKey(int character);
    /// Up (−1) or Down (1): the keyboard chooses the character before or after the one chosen,
    /// whose tokens the scene rings; Space then seats it or takes it ashore as its key does.
    void ChooseCharacter(int step);
    /// Who sits in the boat, waiting to cross ([k] for character k).
    [[nodiscard]] const std::vector<int64_t>& Aboard() const noexcept {
        return Session ? Session->Aboard() : Nobody;
    }

    QLabel* lblTitle;
    TRiverScene* imgScene;
    TSpeedButton* btnStart;
    TSpeedButton* btnBack;
    TSpeedButton* btnPlay;
    TSpeedButton* btnForward;
    TSpeedButton* btnEnd;
    QLabel* lblStep;
    QLabel* lblSpeed;
    QComboBox* cmbSpeed;
    TSpeedButton* btnCross;
    TSpeedButton* btnUndo;
    TSpeedButton* btnRedo;
    TSpeedButton* btnHint;
    QLabel* lblMessage;
    TQtTimer* tmrCrossing;
    TSpeedButton* btnPicture;
    TSpeedButton* btnPrint;
    class TFileDialog* dlgPicture;

    /// "Сохранить картинку…" (Ctrl+S) and "Печать…" (Ctrl+P): the crossings shown, or made so
    /// far in play, as a storyboard.
    void btnPictureClick();
    void btnPrintClick();
    /// The picture's Save dialog starts beside the task's file `path`.
    void SetTaskFile(const QString& path);

signals:
    /// The crossing shown changed: `crossing` made so far (0 at the start).
    void PositionChanged(int crossing);
    /// The window was closed or hidden: it stands at no state any more.
    void Hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Takes the crossing's keys from whichever control of the window has the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void Begin(std::shared_ptr<const TCrossingTask> task, TPlaySession session);
    /// Starts the animated crossing from state `from` to the session's state.
    void Animate(int32_t from);
    /// Starts the animated crossing to position `target` (Position() ± 1).
    void StepTo(int target);
    /// Shows the crossing from `From` `progress` of the way over.
    void ShowCrossing(double progress);
    /// The boat has reached the bank: the scene at rest, and the praise at the goal.
    void Landed();
    void CrossingEnded();
    void ShowRest();
    void UpdateControls();
    void Say(const QString& text);
    /// Whether `event` is a key of the crossing itself, which no control of the window keeps.
    [[nodiscard]] bool CrossingKey(const QKeyEvent& event) const;

    std::shared_ptr<const TCrossingTask> Task;
    std::optional<TPlaySession> Session;
    int32_t From = 0;  ///< where a running crossing started
    bool Autoplay = false;
    std::unique_ptr<TTimerQueue> Motion;
    static inline const std::vector<int64_t> Nobody;
};
