// The storyboard on A4 pages: the engine says which crossing goes into which panel and every line
// a panel shows; this code paints the pages as SVG, for the browser's print dialog and for a
// file. Sizes are in millimetres.
'use strict';
const A4 = { width: 210, height: 297, margin: 14, titleHeight: 16, gap: 4 };

// A line of text that fits `width`: squeezed when it is wider, never cut.
function FittedText(x, y, text, size, width, attributes = {}) {
    const element = Svg('text', { x, y, 'font-size': size, ...attributes }, text);
    if (text.length * size * 0.56 > width) {
        element.setAttribute('textLength', String(width));
        element.setAttribute('lengthAdjust', 'spacingAndGlyphs');
    }
    return element;
}

function StoryPanel(panel, x, y, width, height) {
    const g = Svg('g', { transform: `translate(${x} ${y})`, class: 'panel' });
    g.append(Svg('rect', { x: 0, y: 0, width, height, rx: 2, fill: '#fff', stroke: '#555', 'stroke-width': 0.3 }));
    g.append(FittedText(3, 6, panel.caption, 4, width - 6, { 'font-weight': 'bold' }));
    const top = 9;
    const sceneHeight = height - top - 2;
    const bank = width * 0.34;
    const river = width - 2 * bank - 4;
    g.append(Svg('rect', { x: 2, y: top, width: bank, height: sceneHeight, fill: '#dcebc8' }));
    g.append(Svg('rect', { x: 2 + bank, y: top, width: river, height: sceneHeight, fill: '#bcd7ee' }));
    g.append(Svg('rect', { x: 2 + bank + river, y: top, width: bank, height: sceneHeight, fill: '#dcebc8' }));
    const boatWidth = river * 0.4;
    const boatX = panel.boatAtStart ? 2 + bank + 1 : 2 + bank + river - boatWidth - 1;
    g.append(Svg('path', {
        d: `M${boatX} ${top + sceneHeight / 2}h${boatWidth}l-2 4h${-(boatWidth - 4)}z`, fill: '#8a5a2b',
    }));
    [[panel.startBank, 2], [panel.farBank, 2 + bank + river]].forEach(([lines, left]) => {
        const size = Math.min(3.6, (sceneHeight - 2) / Math.max(1, lines.length) / 1.25);
        lines.forEach((line, i) => {
            g.append(FittedText(left + 1.5, top + 1 + size * 1.1 + i * size * 1.25, line, size, bank - 3));
        });
    });
    return g;
}

// The pages of `board` (the engine's Storyboard()), each an SVG of one A4 sheet.
function StoryboardPages(board) {
    const { margin, titleHeight, gap } = A4;
    const panelWidth = (A4.width - 2 * margin - (board.columns - 1) * gap) / board.columns;
    const panelHeight = (A4.height - 2 * margin - titleHeight - (board.rows - 1) * gap) / board.rows;
    return board.pages.map((page) => {
        const svg = Svg('svg', {
            xmlns: SvgNs, viewBox: `0 0 ${A4.width} ${A4.height}`, width: `${A4.width}mm`,
            height: `${A4.height}mm`, 'font-family': 'DejaVu Sans, sans-serif', class: 'story-page',
        });
        svg.append(Svg('rect', { width: A4.width, height: A4.height, fill: '#fff' }));
        svg.append(FittedText(margin, margin + 6, board.title, 6, A4.width - 2 * margin - 40, { 'font-weight': 'bold' }));
        svg.append(Svg('text', { x: A4.width - margin, y: margin + 6, 'font-size': 4, 'text-anchor': 'end' }, page.title));
        page.panels.forEach((panel) => {
            svg.append(StoryPanel(panel, margin + panel.column * (panelWidth + gap),
                margin + titleHeight + panel.row * (panelHeight + gap), panelWidth, panelHeight));
        });
        return svg;
    });
}

// All pages one under another in one SVG file's text.
function StoryboardSvgText(board) {
    const pages = StoryboardPages(board);
    const all = Svg('svg', {
        xmlns: SvgNs, viewBox: `0 0 ${A4.width} ${A4.height * pages.length}`, width: `${A4.width}mm`,
        height: `${A4.height * pages.length}mm`,
    });
    pages.forEach((page, i) => {
        const g = Svg('g', { transform: `translate(0 ${A4.height * i})` });
        g.append(...page.childNodes);
        all.append(g);
    });
    // XML has no place for most control characters, which a task file's names may hold: each
    // stands as U+FFFD, so the file stays one that every viewer reads.
    const text = new XMLSerializer().serializeToString(all)
        .replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, '\uFFFD');
    return `<?xml version="1.0" encoding="UTF-8"?>\n${text}\n`;
}
