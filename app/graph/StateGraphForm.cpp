/*
 * Shows the states of a crossing task as a picture to zoom and scroll: a graph when the model has
 * drawn one, otherwise a bar chart of states per layer. ShowTask has the TStateGraphModel built as
 * long work, then replaces the scene's content and fits the view. NodeItems runs parallel to
 * Graph->Nodes and its pointers belong to the scene, so it must be emptied whenever the scene is.
 * Marked is the state ringed through MarkState and Chosen the one the arrow keys stand on; both
 * are kept as states and turned into nodes by NodeOf. A click on a node, or Enter on the chosen
 * one, ends in StateClicked, and ExportPicture renders the same scene to SVG or PNG.
 */
#include "app/graph/StateGraphForm.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/common/Artwork.h"
#include "app/common/Dialogs.h"
#include "app/common/GrowingForm.h"
#include "app/common/LongWork.h"
#include "app/common/WholeFile.h"
#include "core/CrossingTask.h"

namespace {

const QColor FormColor(255, 255, 204);
const QColor NodeFill(255, 255, 255);
const QColor PathFill(255, 224, 176);
const QColor DeadFill(214, 214, 214);
const QColor NodeLine(80, 80, 64);
const QColor PathLine(208, 64, 0);
const QColor LinkLine(150, 150, 130);
const QColor MarkRing(30, 110, 220);
const QColor LiveBar(120, 170, 90);
const QColor DeadBar(160, 160, 160);

// The biggest picture a PNG export draws; larger graphs are scaled down to it.
constexpr double MaxPngSide = 12000;
// The short side of an A4 page, 210 mm, at 150 dots an inch: the least a PNG is drawn at, so
// that it prints sharp on a page.
constexpr double PrintSide = 1240;
constexpr double ZoomStep = 1.25;

// One font, sized in pixels, serves both measuring and drawing: the model measures its labels with
// it and the items cut and paint their text in it, so the widths agree.
QFont LabelFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    return font;
}

QPointF AtOf(const TGraphNode& node) { return {node.At.X, node.At.Y}; }

// One state as a box of two lines, centred on the item's origin, so the item's position is the
// node's centre. Its look follows from the node and three flags, and changing a flag asks for a
// repaint.
class TNodeItem : public QGraphicsItem {
public:
    TNodeItem(const TGraphNode& node, double width, std::function<void(int32_t)> clicked)
        : Node(node), Width(width), Clicked(std::move(clicked)) {
        setPos(AtOf(node));
        setAcceptHoverEvents(true);
        setCursor(Qt::PointingHandCursor);
        // Above the links, which DrawGraph puts at 0 and 0.5, so that no line runs over a box.
        setZValue(1);
        QString tip =
            TfrmStateGraph::tr(
                "Начальный берег: %1\nДальний берег: %2\n"
                "Переправ от начала: %3")
                .arg(QString::fromStdString(node.StartBank), QString::fromStdString(node.FarBank))
                .arg(node.Layer);
        if (node.Start) tip += QLatin1Char('\n') + TfrmStateGraph::tr("Начало");
        if (node.Goal) tip += QLatin1Char('\n') + TfrmStateGraph::tr("Цель");
        if (node.DeadEnd)
            tip += QLatin1Char('\n') + TfrmStateGraph::tr("Тупик: до цели не добраться");
        tip += QLatin1Char('\n') + TfrmStateGraph::tr("Щелчок или Enter: играть с этого положения");
        setToolTip(tip);
        // The starting bank above the far one, each line cut on its own, so that a long name
        // never hides which bank is which. Cut by the scene's own measure, so that every
        // picture of it shows the same text.
        const QFontMetricsF metrics(LabelFont());
        // 16 less than the box leaves 8 pixels free on either side of the text.
        for (const std::string* bank : {&node.StartBank, &node.FarBank}) {
            Shown << metrics.elidedText(QString::fromStdString(*bank), Qt::ElideMiddle, width - 16);
        }
    }

    [[nodiscard]] QRectF Box() const {
        return {-Width / 2, -TStateGraphModel::NodeHeight / 2, Width, TStateGraphModel::NodeHeight};
    }
    // The ring of a marked node is drawn 4 outside the box with a pen 4 wide, so it reaches 6
    // beyond it. A wider ring needs a wider margin here, or moving and unmarking would leave
    // traces of it.
    [[nodiscard]] QRectF boundingRect() const override { return Box().adjusted(-6, -6, 6, 6); }

    void SetMarked(bool marked) {
        Marked = marked;
        update();
    }
    void SetChosen(bool chosen) {
        Chosen = chosen;
        update();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRectF box = Box();
        if (Marked) {
            painter->setPen(QPen(MarkRing, 4));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box.adjusted(-4, -4, 4, 4), 10, 10);
        }
        // A dead end outranks the solution's path, and the path outranks the plain fill.
        const QColor fill = Node.DeadEnd ? DeadFill : Node.OnPath ? PathFill : NodeFill;
        painter->setBrush(Hovered ? fill.darker(110) : fill);
        painter->setPen(QPen(Node.OnPath ? PathLine : NodeLine, Node.Start ? 3 : 1));
        painter->drawRoundedRect(box, 7, 7);
        // The goal's second frame, 3 pixels inside the first.
        if (Node.Goal) {
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box.adjusted(3, 3, -3, -3), 5, 5);
        }
        const QColor ink = Node.DeadEnd ? QColor(90, 90, 90) : QColor(20, 20, 10);
        const QRectF top(box.left(), box.top() + 2, box.width(), box.height() / 2 - 2);
        const QRectF bottom(box.left(), box.center().y(), box.width(), box.height() / 2 - 2);
        painter->setPen(QPen(ink, 0.6, Qt::DotLine));
        painter->drawLine(
            QLineF(box.left() + 8, box.center().y(), box.right() - 8, box.center().y()));
        painter->setFont(LabelFont());
        painter->setPen(ink);
        painter->drawText(top, Qt::AlignCenter, Shown.value(0));
        painter->drawText(bottom, Qt::AlignCenter, Shown.value(1));
        if (Chosen) {
            // The keyboard's choice: dashes, apart from the ring of where the play stands.
            painter->setPen(QPen(QColor(20, 20, 10), 2, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(box.adjusted(-2, -2, 2, 2), 8, 8);
        }
    }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent*) override {
        Hovered = true;
        update();
    }
    void hoverLeaveEvent(QGraphicsSceneHoverEvent*) override {
        Hovered = false;
        update();
    }
    // Accepting the press is what brings the release to this item and keeps the view from starting
    // its drag. Other buttons are left to the view.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    // The click counts only if the button comes up over the box, so sliding off a node before
    // letting go cancels it.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && Box().contains(event->pos())) Clicked(Node.State);
    }

private:
    // A copy, because ShowTask replaces the model before it clears the scene, and the old items
    // must not read a model that is gone.
    TGraphNode Node;
    QStringList Shown;  ///< the starting bank, then the far bank
    double Width;
    std::function<void(int32_t)> Clicked;
    bool Hovered = false;
    bool Marked = false;
    bool Chosen = false;
};

// An edge whose hover area is wider than its line, so the load shows without aiming at a pixel.
class TLinkItem : public QGraphicsPathItem {
public:
    using QGraphicsPathItem::QGraphicsPathItem;
    // Hit testing goes by this shape: a band 10 wide along the path, 5 to either side, however
    // thin the line is drawn.
    [[nodiscard]] QPainterPath shape() const override {
        QPainterPathStroker stroker;
        stroker.setWidth(10);
        return stroker.createStroke(path());
    }
};

}  // namespace

TGraphView::TGraphView(QWidget* parent) : QGraphicsView(parent) {
    setObjectName("viewGraph");
    setDragMode(QGraphicsView::ScrollHandDrag);
    setRenderHint(QPainter::Antialiasing, true);
    // Zooming keeps the point under the pointer in place, while resizing the window keeps the
    // centre.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setBackgroundBrush(QColor(250, 250, 240));
}

// The view is scaled alike in both directions and not turned, so one entry of its matrix is the
// zoom.
double TGraphView::Zoom() const { return transform().m11(); }

void TGraphView::ZoomBy(double factor) {
    const double zoom = Zoom() * factor;
    // A step beyond the range is dropped, not shortened: from 17, a factor of 1.25 would give
    // 21.25, so the zoom stays at 17.
    if (zoom < 0.005 || zoom > 20) return;
    scale(factor, factor);
}

void TGraphView::Fit() {
    if (!scene()) return;
    const QRectF bounds = scene()->itemsBoundingRect().adjusted(-20, -20, 20, 20);
    fitInView(bounds, Qt::KeepAspectRatio);
    // A small graph is not blown up beyond its natural size.
    if (Zoom() > 1) setTransform(QTransform());
    // Going back to natural size does not centre the graph, so this comes last.
    centerOn(bounds.center());
}

void TGraphView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y();
    // A purely sideways turn has no vertical part and stays with the view, which scrolls.
    if (steps == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // A wheel notch is 120 units. Two notches at once give 1.25 squared, 1.5625, and half a notch
    // from a fine wheel about 1.12, so the zoom does not depend on how the turn is split into
    // events.
    ZoomBy(std::pow(ZoomStep, steps / 120.0));
    event->accept();
}

TfrmStateGraph::TfrmStateGraph(QWidget* parent)
    : QWidget(parent, Qt::Window), Scene(new QGraphicsScene(this)) {
    setObjectName("frmStateGraph");
    setWindowTitle(tr("Граф состояний"));
    DressAsForm(*this, FormColor);
    CreateControls();
    // Room for a readable graph, yet inside the smallest screen the program runs on.
    QSize size(1100, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Nine tenths of the free area: with 1000 by 700 available, the window opens at 900 by
        // 630.
        const QSize room = screen->availableGeometry().size() * 0.9;
        size = size.boundedTo(room);
    }
    resize(size);
}

void TfrmStateGraph::CreateControls() {
    lblSummary = new QLabel(this);
    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    const auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* control = new QPushButton(text, this);
        control->setObjectName(name);
        control->setToolTip(tip);
        // Buttons take the keyboard by Tab but not by a click, so after a click on one the arrows
        // still move through the graph.
        control->setFocusPolicy(Qt::TabFocus);
        return control;
    };
    btnZoomIn = button("btnZoomIn", QStringLiteral("+"), tr("Крупнее (Ctrl++, колесо мыши)"));
    btnZoomOut = button("btnZoomOut", QStringLiteral("−"), tr("Мельче (Ctrl+−, колесо мыши)"));
    btnFit = button("btnFit", tr("Целиком"), tr("Показать весь граф (Ctrl+0)"));
    btnExport = button("btnExport", tr("Сохранить рисунок…"),
                       tr("Сохранить рисунок в SVG или PNG (Ctrl+S)"));
    viewGraph = new TGraphView(this);
    viewGraph->setScene(Scene);
    viewGraph->setToolTip(QString());
    viewGraph->setObjectName("viewGraph");
    viewGraph->setAccessibleDescription(tr("Стрелки: выбрать состояние, Enter: играть с него"));
    // The view would use the arrows to scroll; eventFilter sees them first.
    viewGraph->installEventFilter(this);
    // As the eye reads: the buttons along the top, then the graph.
    SetTabChain({btnZoomIn, btnZoomOut, btnFit, btnExport, viewGraph});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblSummary, 1);
    for (QPushButton* control : {btnZoomIn, btnZoomOut, btnFit, btnExport}) {
        buttons->addWidget(control);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(buttons);
    layout->addWidget(viewGraph, 1);

    dlgExport = new TFileDialog(TFileDialog::TKind::Save, this);
    dlgExport->Title = tr("Сохранить рисунок графа");
    dlgExport->Filter = tr("Рисунок SVG (*.svg);;Рисунок PNG (*.png)");
    dlgExport->DefaultExt = QStringLiteral("svg");

    connect(btnZoomIn, &QPushButton::clicked, this, &TfrmStateGraph::btnZoomInClick);
    connect(btnZoomOut, &QPushButton::clicked, this, &TfrmStateGraph::btnZoomOutClick);
    connect(btnFit, &QPushButton::clicked, this, &TfrmStateGraph::btnFitClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmStateGraph::btnExportClick);
}

// Replaces the picture with that of `task`. False means the count was cancelled, and the former
// task, graph and marks then stay as they were.
bool TfrmStateGraph::ShowTask(std::shared_ptr<const TCrossingTask> task, uint64_t drawLimit) {
    // Counting the layers of millions of states takes a while: the window stays responsive and
    // the user may cancel. A cancelled count finishes unseen, so it owns what it reads.
    auto built = std::make_shared<std::unique_ptr<TStateGraphModel>>();
    const bool counted =
        RunLongWork(this, tr("Подсчёт состояний…"),
                    [built, task, drawLimit, boat = tr("лодка").toStdString(),
                     font = LabelFont()](TStopToken stop) {
                        const QFontMetricsF metrics(font);
                        *built = std::make_unique<TStateGraphModel>(
                            *task, boat, drawLimit,
                            [&metrics](std::string_view label) {
                                return metrics.horizontalAdvance(QString::fromUtf8(
                                    label.data(), static_cast<qsizetype>(label.size())));
                            },
                            std::move(stop));
                    });
    if (!counted) return false;
    Task = std::move(task);
    Graph = std::move(*built);
    // Clearing the scene deletes its items, so the pointers to them go at once, and with them the
    // marks, which name states of the former task.
    Scene->clear();
    NodeItems.clear();
    Marked.reset();
    Chosen.reset();
    if (Graph->Drawn()) {
        DrawGraph();
    } else {
        DrawChart();
    }
    // Set by hand because a scene's own rectangle grows with its items but does not shrink for a
    // smaller graph. ExportPicture uses it as the picture's area, margin of 40 included.
    Scene->setSceneRect(Scene->itemsBoundingRect().adjusted(-40, -40, 40, 40));
    // A hidden window has no final size yet, so showEvent repeats the fit made here.
    FitPending = !isVisible();
    btnFitClick();
    return true;
}

void TfrmStateGraph::DrawGraph() {
    const TStateGraphModel& graph = *Graph;
    // Links leave a node on the side that faces the next layer.
    const QPointF side = graph.LayersAcross() ? QPointF(graph.NodeWidth() / 2, 0)
                                              : QPointF(0, TStateGraphModel::NodeHeight / 2);
    // A link holds indices into Nodes, not states.
    for (const TGraphLink& link : graph.Links) {
        const QPointF from = AtOf(graph.Nodes[static_cast<size_t>(link.From)]) + side;
        const QPointF to = AtOf(graph.Nodes[static_cast<size_t>(link.To)]) - side;
        QPainterPath path(from);
        // Both control points lie halfway along the layers' direction. With the layers across, a
        // link from (0, 0) to (100, 60) bends at (50, 0) and (50, 60), so it leaves and arrives
        // level.
        const QPointF bend = graph.LayersAcross() ? QPointF((to.x() - from.x()) / 2, 0)
                                                  : QPointF(0, (to.y() - from.y()) / 2);
        path.cubicTo(from + bend, to - bend, to);
        auto* item = new TLinkItem(path);
        item->setPen(link.OnPath ? QPen(PathLine, 3) : QPen(LinkLine, 1.2));
        // Links of the solution lie over the others, so no grey line crosses an orange one.
        item->setZValue(link.OnPath ? 0.5 : 0);
        item->setToolTip(tr("В лодке: %1").arg(QString::fromStdString(link.Load)));
        Scene->addItem(item);
    }
    for (const TGraphNode& node : graph.Nodes) {
        auto* item = new TNodeItem(node, graph.NodeWidth(),
                                   [this](int32_t state) { emit StateClicked(state); });
        Scene->addItem(item);
        // Pushed in the order of Graph->Nodes: the index NodeOf gives is used for both lists.
        NodeItems.push_back(item);
    }
    // Above the graph, so that every picture of it says how to read a state.
    const QRectF drawn = Scene->itemsBoundingRect();
    auto* legend = Scene->addSimpleText(
        tr("В каждом состоянии: сверху — начальный берег, снизу — дальний."), LabelFont());
    legend->setPos(drawn.left(), drawn.top() - 28);
    lblSummary->setText(
        tr("Состояний: %1, переправ между ними: %2. Толстая рамка — начало, двойная — цель, "
           "оранжевым — кратчайшее решение, серым — тупики. Щелчок по состоянию — играть с него.")
            .arg(graph.Nodes.size())
            .arg(graph.Links.size()) +
        (graph.Solvable() ? QString()
                          : QLatin1Char(' ') + tr("Цель недостижима: все состояния — тупики.")));
}

// Draws one bar per layer, standing on y = 0. The scene's y grows downwards, so heights are
// negative.
void TfrmStateGraph::DrawChart() {
    const std::vector<TLayerSize>& layers = Graph->LayerSizes();
    // No layer sizes means the states went past CountLimit; the message then stands in the scene
    // too, in place of a chart.
    if (layers.empty()) {
        lblSummary->setText(
            tr("Состояний больше %1: их не сосчитать по слоям.").arg(TStateGraphModel::CountLimit));
        Scene->addText(lblSummary->text(), LabelFont());
        return;
    }
    lblSummary->setText(
        tr("Состояний: %1 — слишком много, чтобы прочесть граф. Столбцы: сколько состояний "
           "лежит в стольких-то переправах от начала; серым — тупики.")
            .arg(Graph->StateCount()));
    // Starts at 1 because the heights below are divided by it.
    uint64_t largest = 1;
    for (const TLayerSize& layer : layers) largest = std::max(largest, layer.States);
    constexpr double ChartHeight = 400;
    // Bars share 1600 pixels within limits: 20 layers would get 80 each and are held to 40, 100
    // layers get 16, and 1000 layers are raised from 1.6 to 2, which makes a wider chart.
    const double barWidth = std::clamp(1600.0 / static_cast<double>(layers.size()), 2.0, 40.0);
    // Numbers stand at least 40 pixels apart: bars of 40 are all numbered, bars of 16 every third,
    // bars of 2 every twentieth.
    const int labelEvery = std::max(1, static_cast<int>(std::ceil(40 / barWidth)));
    for (size_t i = 0; i < layers.size(); ++i) {
        const TLayerSize& layer = layers[i];
        const double x = static_cast<double>(i) * barWidth;
        // Dead ends are counted within the layer's states. If the largest layer has 200, one of 50
        // with 10 dead ends is 100 high: the live part goes from -100 to -20 and the dead part
        // from there to the base.
        const double total =
            ChartHeight * static_cast<double>(layer.States) / static_cast<double>(largest);
        const double dead =
            ChartHeight * static_cast<double>(layer.DeadEnds) / static_cast<double>(largest);
        const QString tip = tr("Переправ от начала: %1\nСостояний: %2\nТупиков: %3")
                                .arg(i)
                                .arg(layer.States)
                                .arg(layer.DeadEnds);
        auto* live =
            Scene->addRect(QRectF(x, -total, barWidth * 0.85, total - dead), Qt::NoPen, LiveBar);
        live->setToolTip(tip);
        // A layer without dead ends gets no second bar, rather than one of no height.
        if (dead > 0) {
            auto* deadBar =
                Scene->addRect(QRectF(x, -dead, barWidth * 0.85, dead), Qt::NoPen, DeadBar);
            deadBar->setToolTip(tip);
        }
        if (static_cast<int>(i) % labelEvery == 0) {
            auto* label = Scene->addSimpleText(QString::number(i), LabelFont());
            label->setPos(x, 4);
        }
    }
    Scene->addLine(0, 0, static_cast<double>(layers.size()) * barWidth, 0, QPen(NodeLine));
    // The largest count, level with the top of the tallest bar, gives the scale.
    auto* top = Scene->addSimpleText(QString::number(largest), LabelFont());
    top->setPos(-top->boundingRect().width() - 6, -ChartHeight - 8);
    auto* axis = Scene->addSimpleText(tr("переправ от начала"), LabelFont());
    axis->setPos(0, 24);
}

// Moves the ring to `state` and scrolls it into view. None, or a state the graph does not hold,
// just takes the ring away; a chart has no nodes to ring, so there the call does nothing.
void TfrmStateGraph::MarkState(std::optional<int32_t> state) {
    if (!Graph || !Graph->Drawn()) return;
    const auto ring = [this](std::optional<int32_t> at, bool on) {
        if (!at) return;
        const int node = Graph->NodeOf(*at);
        if (node >= 0) static_cast<TNodeItem*>(NodeItems[static_cast<size_t>(node)])->SetMarked(on);
    };
    // The old ring goes first, while Marked still names its node.
    ring(Marked, false);
    Marked = state && Graph->NodeOf(*state) >= 0 ? state : std::nullopt;
    ring(Marked, true);
    if (Marked) {
        viewGraph->ensureVisible(NodeItems[static_cast<size_t>(Graph->NodeOf(*Marked))], 40, 40);
    }
}

// Moves the keyboard's choice one node; one of `dx` and `dy` is ±1 and the other 0. Where no node
// lies that way the choice stays.
void TfrmStateGraph::ChooseToward(int dx, int dy) {
    if (!Graph || !Graph->Drawn() || Graph->Nodes.empty()) return;
    const std::vector<TGraphNode>& nodes = Graph->Nodes;
    int from = Chosen ? Graph->NodeOf(*Chosen) : -1;
    int next = -1;
    // With nothing chosen yet, any arrow picks the start, or the first node if none is marked as
    // the start.
    if (from < 0) {
        const auto start = std::find_if(nodes.begin(), nodes.end(),
                                        [](const TGraphNode& node) { return node.Start; });
        next = start == nodes.end() ? 0 : static_cast<int>(start - nodes.begin());
    } else {
        // Along the layers an arrow goes to the next or the previous layer, to its node nearest
        // across; across them it goes to the next node of the same layer that way.
        const TGraphNode& here = nodes[static_cast<size_t>(from)];
        // With the layers across, left and right go along them and up and down stay within one;
        // otherwise the other way round.
        const bool along = Graph->LayersAcross() ? dx != 0 : dy != 0;
        const int step = dx + dy;
        const auto across = [this](const TPoint& at) {
            return Graph->LayersAcross() ? at.Y : at.X;
        };
        double best = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const TGraphNode& node = nodes[i];
            double distance = 0;
            if (along) {
                if (node.Layer != here.Layer + step) continue;
                // From a node at Y 100 going right, nodes of the next layer at Y 40 and 130 are 60
                // and 30 away, so the one at 130 is taken.
                distance = std::abs(across(node.At) - across(here.At));
            } else {
                // Multiplied by the step, the distance is positive only on the arrow's side: going
                // down from Y 100, a node at 160 gives 60 and one at 40 gives -60, which is passed
                // over, as is the node itself at 0.
                distance = (across(node.At) - across(here.At)) * step;
                if (node.Layer != here.Layer || distance <= 0) continue;
            }
            // Strictly less, so of two nodes equally near the earlier in Nodes wins.
            if (next < 0 || distance < best) {
                next = static_cast<int>(i);
                best = distance;
            }
        }
        if (next < 0) return;
    }
    // On the first choice there is no former node to clear.
    if (from >= 0) static_cast<TNodeItem*>(NodeItems[static_cast<size_t>(from)])->SetChosen(false);
    auto* item = static_cast<TNodeItem*>(NodeItems[static_cast<size_t>(next)]);
    item->SetChosen(true);
    Chosen = nodes[static_cast<size_t>(next)].State;
    viewGraph->ensureVisible(item, 40, 40);
}

bool TfrmStateGraph::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewGraph && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Arrows and Enter on the number pad carry the keypad modifier, so it is left out of the
        // test. With Ctrl, Shift or Alt held, the key goes on to the view.
        if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int dx = key.key() == Qt::Key_Left ? -1 : key.key() == Qt::Key_Right ? 1 : 0;
            const int dy = key.key() == Qt::Key_Up ? -1 : key.key() == Qt::Key_Down ? 1 : 0;
            if (dx != 0 || dy != 0) {
                ChooseToward(dx, dy);
                // Handled even when the choice could not move, so the view does not scroll
                // instead.
                return true;
            }
            switch (key.key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Space:
                    // Without a choice the key is still used up, but no signal goes out.
                    if (Chosen) emit StateClicked(*Chosen);
                    return true;
                default:
                    break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The node's centre in the view's own coordinates, which may lie outside the visible part when the
// graph is scrolled. None for a chart or an unknown state.
std::optional<QPoint> TfrmStateGraph::NodeInView(int32_t state) const {
    if (!Graph || !Graph->Drawn()) return std::nullopt;
    const int node = Graph->NodeOf(state);
    if (node < 0) return std::nullopt;
    return viewGraph->mapFromScene(AtOf(Graph->Nodes[static_cast<size_t>(node)]));
}

bool TfrmStateGraph::ExportPicture(const QString& path) const {
    // Lower case, so "graph.PNG" is taken as a PNG too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QRectF source = Scene->sceneRect();
    // The ring marks where the crossing window stands, on screen only: a picture has no window.
    TNodeItem* ringed = nullptr;
    if (Marked && Graph->NodeOf(*Marked) >= 0) {
        ringed = static_cast<TNodeItem*>(NodeItems[static_cast<size_t>(Graph->NodeOf(*Marked))]);
        ringed->SetMarked(false);
    }
    // Puts the ring back on every way out, the early failures included.
    const auto ringAgain = qScopeGuard([ringed] {
        if (ringed) ringed->SetMarked(true);
    });
    // The picture is made in memory and written whole, so a failed write leaves no torn file.
    if (suffix == QLatin1String("svg")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return false;
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setTitle(windowTitle());
        svg.setSize(source.size().toSize());
        // The scene's rectangle rarely starts at zero, so the picture gets its own origin and
        // render moves the content there.
        svg.setViewBox(QRectF(QPointF(0, 0), source.size()));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        painter.fillRect(QRectF(QPointF(0, 0), source.size()), Qt::white);
        Scene->render(&painter, QRectF(QPointF(0, 0), source.size()), source);
        // The painter must end first, for only then is the SVG complete in `bytes`.
        return painter.end() && SaveWhole(path, bytes);
    }
    if (suffix == QLatin1String("png")) {
        // Small graphs are enlarged until the short side reaches 1240, and the long side is held
        // to 12000. A scene of 2000 by 500 is scaled by 2.48 to 4960 by 1240; one of 24000 by 3000
        // needs no enlarging and is halved to 12000 by 1500.
        const double scale =
            std::min(std::max(1.0, PrintSide / std::min(source.width(), source.height())),
                     MaxPngSide / std::max(source.width(), source.height()));
        QImage image((source.size() * scale).toSize(), QImage::Format_RGB32);
        // A new QImage is uninitialised, and the scene has no background of its own to cover it.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            Scene->render(&painter, QRectF(image.rect()), source);
        }
        return SavePngWhole(path, image);
    }
    // Any other extension writes nothing, and btnExportClick then tells the user which ones will
    // do.
    return false;
}

void TfrmStateGraph::btnFitClick() { viewGraph->Fit(); }

void TfrmStateGraph::btnZoomInClick() { viewGraph->ZoomBy(ZoomStep); }

// The inverse of a step in, so one of each brings back the same zoom.
void TfrmStateGraph::btnZoomOutClick() { viewGraph->ZoomBy(1 / ZoomStep); }

void TfrmStateGraph::btnExportClick() {
    // Before a task is shown there is nothing to save, and a dialog that was cancelled ends
    // quietly.
    if (!Graph || !dlgExport->Execute(this)) return;
    if (!ExportPicture(dlgExport->FileName)) {
        RunMessageBox(this, TMessageIcon::Error, tr("Рисунок не сохранён"),
                      tr("Не удалось записать файл «%1». Выберите имя с расширением .svg или .png "
                         "в папке, куда можно писать.")
                          .arg(dlgExport->FileName));
    }
}

void TfrmStateGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The view has its size only once shown.
    if (FitPending) {
        // Cleared so that showing the window again keeps the zoom the user has chosen.
        FitPending = false;
        btnFitClick();
    }
}

// Returning without the base class leaves the event accepted, so a handled key goes no further.
// Without Ctrl the zoom and save keys fall through to the base class.
void TfrmStateGraph::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with the equals key, so Ctrl and that key zoom in
        // without Shift.
        case Qt::Key_Equal:
            if (control) return btnZoomInClick();
            break;
        case Qt::Key_Minus:
            if (control) return btnZoomOutClick();
            break;
        case Qt::Key_0:
            if (control) return btnFitClick();
            break;
        case Qt::Key_S:
            if (control) return btnExportClick();
            break;
        case Qt::Key_Escape:
            close();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}
