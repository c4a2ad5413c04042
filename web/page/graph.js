// The state graph as SVG: the engine lays it out (places, dead ends, the shortest solution);
// this code draws the nodes and links where it says. A click on a state, or Enter or Space on it,
// plays from there; the arrows move between the states.
'use strict';
const SvgNs = 'http://www.w3.org/2000/svg';
// The width of a label's character in the layout's units, at the labels' font size.
const GraphCharacterWidth = 7;

function Svg(name, attributes = {}, text = null) {
    const element = document.createElementNS(SvgNs, name);
    Object.entries(attributes).forEach(([key, value]) => element.setAttribute(key, String(value)));
    if (text !== null) element.textContent = text;
    return element;
}

class GraphView {
    constructor(elements, wordsOf, playFrom) {
        this.e = elements;
        this.words = wordsOf;
        this.playFrom = playFrom;
        this.graph = null;
        this.scale = 1;
        this.here = null; // the state the crossing shows, ringed
        this.wire();
    }

    show(graph) {
        this.graph = graph;
        this.e.section.hidden = false;
        this.scale = 1;
        this.draw();
        // A graph wider than the view is shown smaller, down to a size whose labels still read.
        if (this.size) this.zoom(Math.min(1, Math.max(0.5, this.e.view.clientWidth / this.size.width)));
        this.e.section.scrollIntoView({ block: 'nearest' });
        this.e.view.querySelector('.node.start')?.focus();
    }

    close() { this.e.section.hidden = true; }

    // Rings the node of `state` as where the crossing stands (null: nowhere), as the desktop's
    // graph window does, and scrolls the view to it.
    mark(state) {
        this.here = state;
        this.e.view.querySelectorAll('.node.here').forEach((node) => {
            node.classList.remove('here');
            node.removeAttribute('aria-current');
        });
        if (state === null) return;
        const node = this.e.view.querySelector(`.node[data-state="${state}"]`);
        if (!node) return;
        node.classList.add('here');
        node.setAttribute('aria-current', 'location');
        if (this.e.section.hidden) return;
        const box = node.getBoundingClientRect();
        const view = this.e.view.getBoundingClientRect();
        const margin = 40;
        if (box.left < view.left) this.e.view.scrollLeft -= view.left - box.left + margin;
        else if (box.right > view.right) this.e.view.scrollLeft += box.right - view.right + margin;
        if (box.top < view.top) this.e.view.scrollTop -= view.top - box.top + margin;
        else if (box.bottom > view.bottom) this.e.view.scrollTop += box.bottom - view.bottom + margin;
    }

    draw() {
        const graph = this.graph;
        if (!graph) return;
        const words = this.words();
        if (graph.tooBig) {
            this.e.summary.textContent = words.graphTooBig(graph.states, graph.limit);
            this.e.view.replaceChildren();
            this.size = null;
            return;
        }
        if (!graph.drawn) {
            this.drawChart();
            return;
        }
        this.e.summary.textContent = words.graphSummary(graph.nodes.length, graph.links.length) +
            (graph.solvable ? '' : ` ${words.unreachable}`);
        const w = graph.nodeWidth;
        const h = graph.nodeHeight;
        const xs = graph.nodes.map((n) => n.x);
        const ys = graph.nodes.map((n) => n.y);
        const margin = 12;
        const legendHeight = 24;
        const left = Math.min(...xs) - w / 2 - margin;
        const top = Math.min(...ys) - h / 2 - margin - legendHeight;
        const width = Math.max(...xs) - Math.min(...xs) + w + 2 * margin;
        const height = Math.max(...ys) - Math.min(...ys) + h + 2 * margin + legendHeight;
        const svg = Svg('svg', {
            viewBox: `${left} ${top} ${width} ${height}`, width: width * this.scale,
            height: height * this.scale, role: 'group', 'aria-label': words.graph,
        });
        this.size = { width, height };
        svg.append(Svg('text', { x: left + margin, y: top + 16, class: 'legend' }, words.graphLegend));
        // Links leave a node on the side that faces the next layer.
        const side = graph.across ? [w / 2, 0] : [0, h / 2];
        const links = Svg('g', { class: 'links' });
        graph.links.forEach((link) => {
            const a = graph.nodes[link.from];
            const b = graph.nodes[link.to];
            const [x1, y1] = [a.x + side[0], a.y + side[1]];
            const [x2, y2] = [b.x - side[0], b.y - side[1]];
            const [bx, by] = graph.across ? [(x2 - x1) / 2, 0] : [0, (y2 - y1) / 2];
            const path = Svg('path', {
                d: `M${x1} ${y1}C${x1 + bx} ${y1 + by} ${x2 - bx} ${y2 - by} ${x2} ${y2}`,
                class: link.onPath ? 'link path' : 'link',
            });
            path.append(Svg('title', {}, link.load));
            links.append(path);
        });
        svg.append(links);
        graph.nodes.forEach((node) => svg.append(this.node(node, w, h)));
        this.e.view.replaceChildren(svg);
        this.mark(this.here);
    }

    node(node, w, h) {
        const words = this.words();
        const classes = ['node'];
        if (node.deadEnd) classes.push('dead');
        else if (node.onPath) classes.push('path');
        if (node.start) classes.push('start');
        if (node.goal) classes.push('goal');
        const marks = [node.start && words.nodeStart, node.goal && words.nodeGoal, node.deadEnd && words.nodeDead]
            .filter(Boolean);
        const label = `${node.startBank} | ${node.farBank}${marks.length ? `; ${marks.join('; ')}` : ''}; ` +
            words.nodePlay;
        const g = Svg('g', {
            class: classes.join(' '), tabindex: 0, role: 'button', 'aria-label': label,
            'data-state': node.state, transform: `translate(${node.x} ${node.y})`,
        });
        g.append(Svg('title', {}, label));
        g.append(Svg('rect', { x: -w / 2, y: -h / 2, width: w, height: h, rx: 7 }));
        if (node.goal) g.append(Svg('rect', { x: -w / 2 + 3, y: -h / 2 + 3, width: w - 6, height: h - 6, rx: 5, class: 'inner' }));
        g.append(Svg('line', { x1: -w / 2 + 8, y1: 0, x2: w / 2 - 8, y2: 0, class: 'divider' }));
        g.append(Svg('text', { x: 0, y: -h / 4 + 1 }, node.startBank));
        g.append(Svg('text', { x: 0, y: h / 4 + 1 }, node.farBank));
        g.append(Svg('rect', { x: -w / 2 - 5, y: -h / 2 - 5, width: w + 10, height: h + 10, rx: 10, class: 'ring' }));
        return g;
    }

    drawChart() {
        const words = this.words();
        const layers = this.graph.layers;
        if (layers.length === 0) {
            this.e.summary.textContent = words.graphUncounted(this.graph.states);
            this.e.view.replaceChildren();
            return;
        }
        this.e.summary.textContent = words.graphChart(this.graph.states);
        const largest = Math.max(1, ...layers.map((l) => l.states));
        const chartHeight = 200;
        const bar = Math.min(40, Math.max(2, 800 / layers.length));
        const width = bar * layers.length;
        const svg = Svg('svg', { viewBox: `0 0 ${width} ${chartHeight}`, width: width * this.scale, height: chartHeight * this.scale, class: 'chart' });
        this.size = { width, height: chartHeight };
        layers.forEach((layer, i) => {
            const live = (chartHeight * (layer.states - layer.deadEnds)) / largest;
            const dead = (chartHeight * layer.deadEnds) / largest;
            const g = Svg('g');
            g.append(Svg('title', {}, words.layerTip(i, layer.states, layer.deadEnds)));
            g.append(Svg('rect', { x: i * bar, y: chartHeight - live - dead, width: bar * 0.8, height: live, class: 'live' }));
            g.append(Svg('rect', { x: i * bar, y: chartHeight - dead, width: bar * 0.8, height: dead, class: 'dead' }));
            svg.append(g);
        });
        this.e.view.replaceChildren(svg);
    }

    zoom(factor) {
        this.scale = Math.min(4, Math.max(0.1, this.scale * factor));
        const svg = this.e.view.querySelector('svg');
        if (svg && this.size) {
            svg.setAttribute('width', String(this.size.width * this.scale));
            svg.setAttribute('height', String(this.size.height * this.scale));
        }
    }

    // The nearest state in the arrow's direction.
    move(from, dx, dy) {
        const nodes = this.graph.nodes;
        const here = nodes.find((n) => n.state === Number(from.dataset.state));
        let best = null;
        let bestScore = Infinity;
        nodes.forEach((n) => {
            const ax = n.x - here.x;
            const ay = n.y - here.y;
            const along = ax * dx + ay * dy;
            if (along <= 0) return;
            const score = along + 3 * Math.abs(ax * dy - ay * dx);
            if (score < bestScore) { bestScore = score; best = n; }
        });
        if (best) this.e.view.querySelector(`.node[data-state="${best.state}"]`)?.focus();
    }

    wire() {
        this.e.view.addEventListener('click', (event) => {
            const node = event.target.closest('.node');
            if (node) this.playFrom(Number(node.dataset.state));
        });
        this.e.view.addEventListener('keydown', (event) => {
            const node = event.target.closest('.node');
            if (!node) return;
            const arrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
            if (event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                this.playFrom(Number(node.dataset.state));
            } else if (arrows[event.key]) {
                event.preventDefault();
                this.move(node, ...arrows[event.key]);
            }
        });
        this.e.section.addEventListener('keydown', (event) => {
            if (event.target.closest('.node') && (event.key === 'Enter' || event.key === ' ')) return;
            if (event.key === '+' || event.key === '=') { event.preventDefault(); this.zoom(1.25); }
            if (event.key === '-' || event.key === '−') { event.preventDefault(); this.zoom(0.8); }
        });
        this.e.zoomIn.addEventListener('click', () => this.zoom(1.25));
        this.e.zoomOut.addEventListener('click', () => this.zoom(0.8));
        this.e.close.addEventListener('click', () => this.close());
    }
}
