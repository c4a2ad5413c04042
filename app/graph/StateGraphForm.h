#pragma once

// The state graph window: every legal state the start reaches, in columns by crossings from the
// start, the start and the goal marked, the shortest solution highlighted, dead ends greyed;
// zoom, pan, fit, export as SVG or PNG. A click on a state asks for play from there, and the
// state the crossing window stands at is ringed. A graph too large to read shows its layer
// sizes as bars instead.

#include <QGraphicsView>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/StateGraphModel.h"

class QGraphicsScene;
class QGraphicsItem;
class QLabel;
class QPushButton;
class TCrossingTask;
class TFileDialog;

/// A view that zooms with the wheel (or Ctrl and the wheel) around the pointer and pans when
/// dragged.
class TGraphView : public QGraphicsView {
    Q_OBJECT
public:
    explicit TGraphView(QWidget* parent = nullptr);
    void ZoomBy(double factor);
    void Fit();
    [[nodiscard]] double Zoom() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

class TfrmStateGraph : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStateGraph(QWidget* parent = nullptr);

    /// Builds the graph of `task` (or its layer sizes) and fits it to the window. A task whose
    /// layers take long to count is counted behind a progress window; false when the user
    /// cancelled it there, and the window shows what it showed before.
    bool ShowTask(std::shared_ptr<const TCrossingTask> task,
                  uint64_t drawLimit = TStateGraphModel::DrawLimit);
    [[nodiscard]] const TStateGraphModel* Model() const noexcept { return Graph.get(); }
    /// Whether the layer sizes are shown as bars instead of the graph.
    [[nodiscard]] bool ShowsChart() const noexcept { return Graph && !Graph->Drawn(); }

    /// Rings the state the crossing window stands at; std::nullopt takes the ring away.
    void MarkState(std::optional<int32_t> state);
    [[nodiscard]] std::optional<int32_t> MarkedState() const noexcept { return Marked; }
    /// The state the keyboard has chosen (arrows in the graph, Enter plays from it).
    [[nodiscard]] std::optional<int32_t> ChosenState() const noexcept { return Chosen; }
    /// Chooses the node nearest the chosen one in the direction (`dx`, `dy`); the start's
    /// node when none is chosen yet.
    void ChooseToward(int dx, int dy);
    /// Where the node of `state` lies in the view's coordinates; std::nullopt when it is not
    /// drawn.
    [[nodiscard]] std::optional<QPoint> NodeInView(int32_t state) const;

    /// Writes what the window shows as SVG or PNG, chosen by the file's extension; false when
    /// the extension is neither or the file cannot be written.
    bool ExportPicture(const QString& path) const;

    void btnFitClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnExportClick();

    QLabel* lblSummary;
    QPushButton* btnZoomIn;
    QPushButton* btnZoomOut;
    QPushButton* btnFit;
    QPushButton* btnExport;
    TGraphView* viewGraph;
    TFileDialog* dlgExport;

signals:
    /// The user clicked the node of `state`.
    void StateClicked(int32_t state);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// Takes the arrows and Enter from the view, which would scroll with them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void DrawGraph();
    void DrawChart();

    std::shared_ptr<const TCrossingTask> Task;
    std::unique_ptr<TStateGraphModel> Graph;
    QGraphicsScene* Scene;
    std::vector<QGraphicsItem*> NodeItems;
    std::optional<int32_t> Marked;
    std::optional<int32_t> Chosen;
    bool FitPending = false;
};
