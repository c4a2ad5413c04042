#pragma once

// The crossing window: the river with both banks, every character as a token and the boat that
// carries them. It either plays a found solution back (step, play, pause, jump) or lets the user
// solve the task in the grids by hand, with refusals that name the rule, undo, redo and hints.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/CrossingTask.h"
#include "app/RiverScene.h"

class QComboBox;
class QLabel;
class QVariantAnimation;
class TSpeedButton;

class TfrmCrossing : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCrossing(QWidget* parent = nullptr);

    /// Shows the crossings `moves` of `task` from the start, at rest.
    void ShowSolution(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> moves);
    /// Lets the user cross `task` by hand from the start, or from the legal state `from`.
    void StartPlay(std::shared_ptr<const TCrossingTask> task,
                   std::optional<int32_t> from = std::nullopt);
    [[nodiscard]] bool PlayMode() const noexcept { return Playing; }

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
    [[nodiscard]] int Position() const noexcept { return Current; }
    [[nodiscard]] int CrossingCount() const noexcept;
    [[nodiscard]] bool Animating() const;
    [[nodiscard]] bool Running() const noexcept { return Autoplay; }
    /// The state at rest, or that a running crossing reaches.
    [[nodiscard]] int32_t State() const;
    /// Milliseconds per crossing at the chosen speed.
    [[nodiscard]] int CrossingTime() const;

    // Play.

    /// A click on a token: a passenger on the boat's bank boards, one in the boat goes ashore.
    void TokenClick(TTokenPlace place, int character);
    /// Tries to cross with the passengers aboard; true when the crossing happens.
    bool btnCrossClick();
    void btnUndoClick();
    void btnRedoClick();
    void btnHintClick();
    /// Who sits in the boat, waiting to cross ([k] for character k).
    [[nodiscard]] const std::vector<int64_t>& Aboard() const noexcept { return Chosen; }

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
    TSpeedButton* btnPicture;
    TSpeedButton* btnPrint;
    class TFileDialog* dlgPicture;

    /// "Сохранить картинку…" (Ctrl+S) and "Печать…" (Ctrl+P): the crossings shown, or made so
    /// far in play, as a storyboard.
    void btnPictureClick();
    void btnPrintClick();

signals:
    /// The crossing shown changed: `crossing` made so far (0 at the start).
    void PositionChanged(int crossing);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void Begin(std::shared_ptr<const TCrossingTask> task, std::vector<int32_t> states, bool play);
    [[nodiscard]] TSceneFrame RestFrame(int32_t state) const;
    [[nodiscard]] TSceneFrame CrossingFrame(int32_t from, int32_t to, double progress) const;
    /// Starts the animated crossing to position `target` (Current ± 1).
    void StepTo(int target);
    /// The boat has reached the bank: the scene at rest, and the praise at the goal.
    void Landed();
    void CrossingEnded();
    void ShowRest();
    void UpdateControls();
    void Say(const QString& text);
    [[nodiscard]] std::vector<int32_t> VisibleStates() const;

    std::shared_ptr<const TCrossingTask> Task;
    std::vector<int32_t> States;  ///< the start, then the state after each crossing
    int Current = 0;              ///< crossings made; a running crossing already counts
    int32_t From = 0;             ///< where a running crossing started
    bool Playing = false;
    bool Autoplay = false;
    std::vector<int64_t> Chosen;
    QVariantAnimation* Animation;
};

/// "Ход 3 из 7".
[[nodiscard]] QString StepText(int crossing, int count);
