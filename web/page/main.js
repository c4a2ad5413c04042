// The page: the tables, Open and Save, Solve in a worker, the analyses, the crossing, the state
// graph, the link and the language. Whatever concerns the task itself is asked of the engine.
'use strict';
const $ = (id) => document.getElementById(id);
let language = (navigator.language || 'ru').toLowerCase().startsWith('ru') ? 'ru' : 'en';
const words = () => Words[language];
let engine = null;
let fileName = 'task.tsk';

const characters = new TaskTable($('grdCharacters'), 2, (column) =>
    (column === 0 ? [] : ['1', '2', '3', '4', '5']), onEdit);
const drivers = new TaskTable($('grdDrivers'), 3, (column) =>
    (column === 0 ? [BoatmanSeat, AnySeat] : [AnySeat]).concat(CharacterNames(characters)), onEdit,
    true);
drivers.header = (column) => words().seat.replace('%1', column + 1);
const rules = new TaskTable($('grdRules'), 4, (column) =>
    (column === 1 ? ['x', '>='] : CharacterNames(characters)), onEdit);
const tables = [characters, drivers, rules];
const tableTitles = () => [words().characters, words().boat, words().rules];

// The default count: a name typed while the row's count is empty gives the count "1".
characters.edited = (row, column, value) => {
    if (column === 0 && value !== '' && characters.rows[row][1] === '') {
        characters.rows[row][1] = '1';
        const count = characters.element.querySelector(`td[data-row="${row}"][data-column="1"] input`);
        if (count) count.value = '1';
    }
};

function Sheet() {
    return { characters: characters.sheetRows(), boat: drivers.sheetRows(), rules: rules.sheetRows() };
}

function Notice(text) { $('notice').textContent = text; }

function UnencodableText(failure) {
    const character = String.fromCodePoint(failure.character);
    return failure.table === undefined
        ? words().unencodable(character)
        : words().unencodableCell(tableTitles()[failure.table], failure.row + 1, character);
}

function ApplyLanguage() {
    document.documentElement.lang = language;
    $('language').value = language;
    document.querySelectorAll('[data-word]').forEach((element) => {
        element.textContent = words()[element.dataset.word];
    });
    document.querySelectorAll('[data-aria]').forEach((element) => {
        element.setAttribute('aria-label', words()[element.dataset.aria]);
        element.title = words()[element.dataset.aria];
    });
    document.querySelectorAll('[data-title]').forEach((element) => {
        element.title = words()[element.dataset.title];
    });
    document.title = `Ferrywise — ${words().title}`;
    const [c, b, r] = tableTitles();
    characters.setWords(c, words().characterHeaders, words().insertRow, words().deleteRow, words().cell);
    drivers.setWords(b, words().boatHeaders, words().insertRow, words().deleteRow, words().cell);
    rules.setWords(r, words().ruleHeaders, words().insertRow, words().deleteRow, words().cell);
}

// The warnings' marks follow every edit; the engine answers at once for tables of any use.
function ShowWarnings() {
    if (!engine) return;
    const answer = JSON.parse(engine.Warnings(JSON.stringify(Sheet()), language));
    const found = answer.warnings ?? [];
    tables.forEach((table, t) => {
        const marks = new Map();
        found.filter((w) => w.table === t).forEach((w) => {
            const row = w.row - 1;
            marks.set(row, marks.has(row) ? `${marks.get(row)}\n${w.text}` : w.text);
        });
        table.setMarks(marks);
    });
    $('warningList').replaceChildren(...found.map((w) => {
        const item = document.createElement('li');
        item.textContent = `${tableTitles()[w.table]}: ${w.text}`;
        return item;
    }));
    $('warnings').hidden = found.length === 0 && !answer.unencodable;
    if (answer.unencodable) {
        const item = document.createElement('li');
        item.textContent = UnencodableText(answer.unencodable);
        $('warningList').appendChild(item);
    }
}

function onEdit() {
    ShowWarnings();
}

// The tables replaced take their result, crossing and graph with them.
function ForgetShown() {
    $('result').hidden = true;
    crossingView.close();
    graphView.close();
}

function LoadSheet(sheet) {
    characters.load(sheet.characters);
    drivers.load(sheet.boat);
    rules.load(sheet.rules);
    ForgetShown();
    ShowWarnings();
}

function OpenBytes(bytes, name) {
    const opened = JSON.parse(engine.OpenTask(bytes));
    if (opened.unencodable) {
        Notice(UnencodableText(opened.unencodable));
        return;
    }
    fileName = name;
    Notice('');
    LoadSheet(opened.sheet);
    characters.focus(0, 0);
}

async function OpenFile(file) {
    try {
        OpenBytes(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch {
        Notice(words().openFailed(file.name));
    }
}

function TaskBytes() {
    const saved = engine.SaveTask(JSON.stringify(Sheet()));
    if (typeof saved === 'string') {
        Notice(UnencodableText(JSON.parse(saved).unencodable));
        return null;
    }
    return saved;
}

function Download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

function Save() {
    const bytes = TaskBytes();
    if (bytes) Download(new Blob([bytes], { type: 'application/octet-stream' }), fileName);
}

// A link carries the task file's bytes in the fragment, which no browser sends anywhere.
function Base64Url(bytes) {
    let text = '';
    bytes.forEach((byte) => { text += String.fromCharCode(byte); });
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function FromBase64Url(text) {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

// The longest address Chromium opens: a longer link would be given out and never open.
const LongestLink = 2 * 1024 * 1024;

function Share() {
    const bytes = TaskBytes();
    if (!bytes) return;
    const hash = `#task=${Base64Url(bytes)}`;
    if (location.href.replace(/#.*$/, '').length + hash.length > LongestLink) {
        Notice(words().linkTooLong);
        return;
    }
    history.replaceState(null, '', hash);
    Notice(words().linkCopied);
    if (navigator.clipboard) navigator.clipboard.writeText(location.href).catch(() => {});
}

// A link cut short in copying may not decode at all: the tables then stay as they are.
function OpenFromLink() {
    const match = /^#task=([A-Za-z0-9_-]*)$/.exec(location.hash);
    if (!match) return;
    let bytes = null;
    try {
        bytes = FromBase64Url(match[1]);
    } catch {
        Notice(words().linkDamaged);
        return;
    }
    OpenBytes(bytes, fileName);
}

// The search runs in a worker made from the page's own text, so it works from file:// too.
// The worker answers its requests in the order asked, each by its id, so a request made while
// another runs waits its turn and neither answer is lost. Cancel ends the worker and every
// request still waiting; the next request starts a fresh one.
let worker = null;
let asking = 0;
const waiting = new Map(); // id → the resolve of the request the worker has yet to answer

function Answered(id, answer) {
    const resolve = waiting.get(id);
    if (!resolve) return;
    waiting.delete(id);
    $('work').hidden = waiting.size === 0;
    $('progress').textContent = words().working;
    resolve(answer);
}

function EndWorker(answer) {
    if (worker) worker.terminate();
    worker = null;
    [...waiting.keys()].forEach((id) => Answered(id, answer));
}

function SearchWorker() {
    if (!worker) {
        const source = `${$('engine').textContent}\n${$('worker').textContent}`;
        const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.onmessage = (event) => {
            if (event.data.progress) {
                if (!waiting.has(event.data.id)) return;
                const { states, layer, bound } = event.data.progress;
                $('progress').textContent = words().progress(states, layer, bound);
                return;
            }
            Answered(event.data.id, event.data);
        };
        worker.onerror = (event) => {
            event.preventDefault();
            EndWorker({ failure: event.message });
        };
    }
    return worker;
}

function Ask(what, asked) {
    const id = ++asking;
    $('work').hidden = false;
    $('progress').textContent = words().working;
    $('btnCancel').focus();
    return new Promise((resolve) => {
        waiting.set(id, resolve);
        SearchWorker().postMessage({ id, what, tables: Sheet(), asked, language });
    });
}

function Refusal(answer) {
    if (answer.cancelled) return words().cancelled;
    if (answer.failure) return words().failed;
    if (answer.answer.unencodable) return UnencodableText(answer.answer.unencodable);
    if (answer.answer.kind === 'tooBigForPage') {
        const a = answer.answer;
        return words().tooBigForPage(a.states, a.limit, a.memoryBytes / 2 ** 30, a.beyond);
    }
    return null;
}

// The crossings the worker found for the tables it solved: the crossing replays them without a
// search on the page's thread.
let solved = null;

async function Solve() {
    const asked = JSON.stringify(Sheet());
    const answer = await Ask('solve');
    solved = !Refusal(answer) && answer.answer.kind === 'solution'
        ? { tables: asked, moves: JSON.stringify(answer.answer.moves) } : null;
    const result = $('result');
    result.hidden = false;
    $('grdPath').replaceChildren();
    $('resultText').textContent = '';
    const refusal = Refusal(answer);
    let shown = null;
    if (refusal) {
        $('resultTitle').textContent = '';
        $('resultText').textContent = refusal;
    } else if (answer.answer.kind === 'solution') {
        $('resultTitle').textContent = answer.answer.movesText;
        shown = 'solution';
        // Rows appended as elements: insertRow finds the end anew for every row.
        const path = $('grdPath').createTBody();
        answer.answer.rows.forEach(([number, arrow, load]) => {
            const tr = path.appendChild(document.createElement('tr'));
            [number, arrow, load].forEach((text) => {
                tr.appendChild(document.createElement('td')).textContent = text;
            });
        });
    } else {
        $('resultTitle').textContent = answer.answer.warningTitle;
        $('resultText').textContent = answer.answer.explanation ?? answer.answer.warningText;
        if (answer.answer.kind === 'noSolution') shown = 'noSolution';
    }
    $('btnShow').hidden = shown !== 'solution';
    $('btnPlayResult').hidden = $('btnGraph').hidden = shown === null;
    result.scrollIntoView({ block: 'nearest' });
    $('resultTitle').setAttribute('tabindex', '-1');
    $('resultTitle').focus();
}

// How many shortest solutions to list: at least one, and a whole number the engine reads as one,
// however large the number typed.
function Alternatives(typed) {
    return Math.min(Math.max(1, Math.floor(Number(typed) || 1)), Number.MAX_SAFE_INTEGER);
}

async function Analyse(asked) {
    const from = document.activeElement;
    const answer = await Ask('analyse', asked);
    $('analysisText').textContent = Refusal(answer) ?? answer.answer.text;
    // The keyboard had gone to Cancel, which hides once nothing waits: it goes back to where the
    // analysis was asked for.
    const now = document.activeElement;
    if ($('work').hidden && (now === document.body || now === $('btnCancel')) && from?.isConnected) {
        from.focus();
    }
}

// The crossing and the graph read one engine session of the tables, made again when they change.
let session = null;
let sessionTables = '';
let sessionSolvable = false;
const crossingView = new CrossingView({
    section: $('crossing'), title: $('crossingTitle'), scene: $('scene'), start: $('bankStart'),
    boat: $('boat'), far: $('bankFar'), toStart: $('btnToStart'), back: $('btnBack'),
    pause: $('btnPause'), forward: $('btnForward'), toEnd: $('btnToEnd'), undo: $('btnUndo'),
    redo: $('btnRedo'), hint: $('btnHint'), cross: $('btnCross'), speed: $('speed'),
    step: $('step'), message: $('message'), keys: $('crossingKeys'), close: $('btnCloseCrossing'),
}, words, (state) => graphView.mark(state));
const graphView = new GraphView({
    section: $('graph'), summary: $('graphSummary'), view: $('graphView'), zoomIn: $('btnZoomIn'),
    zoomOut: $('btnZoomOut'), close: $('btnCloseGraph'),
}, words, (state) => crossingView.begin(session, state));

// The session of `tables` (the tables as they are unless given).
function Session(tables = JSON.stringify(Sheet())) {
    const moves = solved?.tables === tables ? solved.moves : '';
    // A session made before the worker's solution knew of it is made again with it.
    if (session && tables === sessionTables && (moves === '' || sessionSolvable)) return session;
    crossingView.close();
    graphView.close();
    session?.delete();
    session = null;
    const made = new engine.Crossing(tables, moves);
    const problem = made.Problem();
    if (problem) {
        made.delete();
        const p = JSON.parse(problem);
        Notice(p.unencodable ? UnencodableText(p.unencodable)
            : p.kind === 'tooBigToPlay' ? words().tooBigToPlay(p.states, p.limit, p.beyond) : words().noTask);
        return null;
    }
    Notice('');
    made.SetLanguage(language);
    session = made;
    sessionTables = tables;
    sessionSolvable = JSON.parse(made.Characters()).solvable;
    return session;
}

// Show watches the crossings the result lists, of the tables solved, edited since or not.
function Watch() {
    if (Session(solved?.tables)) crossingView.begin(session, -2);
}

function Play() {
    if (Session()) crossingView.begin(session, -1);
}

function Graph() {
    if (!Session()) return;
    graphView.here = crossingView.shownState();
    graphView.show(JSON.parse(session.Graph(GraphCharacterWidth)));
}

// The storyboard of the crossings shown: printed through the browser's dialog on A4 sheets, or
// saved as one SVG file.
function PrintStoryboard() {
    if (!session) return;
    crossingView.finish();
    $('printPages').replaceChildren(...StoryboardPages(JSON.parse(session.Storyboard())));
    document.body.classList.add('storyboard');
    window.print();
}

function SaveStoryboard() {
    if (!session) return;
    crossingView.finish();
    const text = StoryboardSvgText(JSON.parse(session.Storyboard()));
    Download(new Blob([text], { type: 'image/svg+xml' }), `${fileName.replace(/\.tsk$/i, '')}.svg`);
}

function Clear() {
    tables.forEach((table) => table.clear());
    ForgetShown();
    ShowWarnings();
    characters.focus(0, 0);
}

function Wire() {
    $('btnSolve').addEventListener('click', Solve);
    $('btnCancel').addEventListener('click', () => EndWorker({ cancelled: true }));
    $('btnClear').addEventListener('click', Clear);
    $('btnOpen').addEventListener('click', () => $('dlgOpen').click());
    $('dlgOpen').addEventListener('change', () => {
        const [file] = $('dlgOpen').files;
        if (file) OpenFile(file);
        $('dlgOpen').value = '';
    });
    $('btnSave').addEventListener('click', Save);
    $('btnShare').addEventListener('click', Share);
    $('btnPlay').addEventListener('click', Play);
    $('btnPlayResult').addEventListener('click', Play);
    $('btnShow').addEventListener('click', Watch);
    $('btnGraph').addEventListener('click', Graph);
    $('btnPrint').addEventListener('click', PrintStoryboard);
    $('btnPicture').addEventListener('click', SaveStoryboard);
    $('crossing').addEventListener('keydown', (event) => {
        if (!(event.ctrlKey || event.metaKey) || !['p', 's'].includes(event.key)) return;
        event.preventDefault();
        if (event.key === 'p') PrintStoryboard(); else SaveStoryboard();
    });
    window.addEventListener('afterprint', () => {
        document.body.classList.remove('storyboard');
        $('printPages').replaceChildren();
    });
    $('btnCount').addEventListener('click', () => Analyse({ count: true }));
    $('btnAlternatives').addEventListener('click', () =>
        Analyse({ all: Alternatives($('alternativeCount').value) }));
    $('btnCheck').addEventListener('click', () => Analyse({ check: $('sequence').value }));
    $('language').addEventListener('change', () => {
        language = $('language').value;
        ApplyLanguage();
        ShowWarnings();
        if (!engine) return;
        crossingView.setPace(JSON.parse(engine.Pace(language)));
        session?.SetLanguage(language);
        crossingView.applyWords();
        if (!$('graph').hidden) Graph();
    });
    window.addEventListener('hashchange', OpenFromLink);
    let dragging = 0;
    document.addEventListener('dragenter', (event) => {
        event.preventDefault();
        ++dragging;
        $('dropZone').hidden = false;
    });
    document.addEventListener('dragleave', () => {
        if (--dragging <= 0) $('dropZone').hidden = true;
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        dragging = 0;
        $('dropZone').hidden = true;
        const [file] = event.dataTransfer.files;
        if (file) OpenFile(file);
    });
}

ApplyLanguage();
Wire();
FerrywiseEngine().then((loaded) => {
    engine = loaded;
    crossingView.setPace(JSON.parse(engine.Pace(language)));
    // The worker starts now, so its first search is ready by the time Solve is pressed.
    SearchWorker();
    document.body.dataset.ready = 'true';
    OpenFromLink();
    ShowWarnings();
});
