// The page's solve against the native one-thread solve, on the benchmark tasks of SolverBench.cpp
// that the page takes (at most WebStateLimit states) and the
// classic examples. The page is the built ferrywise.html in Debian's chromium, headless; each run
// opens it afresh in a browser context of its own (a new process, nothing compiled before), waits
// for its search worker to answer the wolf, goat and cabbage (the worker starts with the page and
// solves a task of its own first), then times the task from the request posted to the answer
// received, as the page's Solve waits for it. The native run is
// `ferrywise-con --threads=1 --quiet --explain` on the same task file (written by the page's
// Save), timed as a whole process: like the page's Solve, it gives the crossings or the reasons
// why there are none. Runs alternate between the two, so a change in the machine's load meets
// both; the medians are compared.
// Usage: node bench/page-bench.mjs [--page=HTML] [--native=FERRYWISE-CON] [--runs=N] [--filter=REGEX]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const options = Object.fromEntries(process.argv.slice(2).map((argument) => {
    const match = /^--([a-z]+)=(.*)$/.exec(argument);
    if (!match) {
        console.error(`page-bench: unknown argument ${argument}`);
        process.exit(2);
    }
    return [match[1], match[2]];
}));
const pagePath = resolve(options.page ?? join(root, 'build-web/ferrywise.html'));
const native = resolve(options.native ?? join(root, 'build/console/ferrywise-con'));
const runs = Math.max(1, Number(options.runs ?? 3));
const filter = new RegExp(options.filter ?? '.');
const { chromium } = createRequire(join(root, 'web/package.json'))('playwright-core');

const Any = '(любой)';
// A task as the page's tables hold it: kinds and counts, boat rows of 1 to `seats` wildcards
// (or the rows given), rules as [first, relation, second, neutralizer]. The boat table has three
// seat columns at least, as many as the widest row at most.
function Sheet(kinds, seats, rules, boat = null) {
    const rows = boat ?? Array.from({ length: seats }, (_, s) =>
        Array.from({ length: Math.max(3, seats) }, (__, c) => (c <= s ? Any : '')));
    return {
        characters: kinds.map(([name, count]) => [name, String(count)]),
        boat: rows,
        rules: rules.map((rule) => {
            const [first, relation, second, neutralizer = ''] = rule.split(' ').filter((w) => w !== ':');
            return [first, relation, second, neutralizer];
        }),
    };
}

function Tasks() {
    const tasks = [];
    for (const n of [50, 200, 1000]) {
        tasks.push([`mc-n${n}-boat3`, Sheet([['M', n], ['C', n]], 3, ['M >= C'])]);
    }
    tasks.push(['ten-8192', Sheet([['A', 1], ['B', 1], ['C', 1], ['D', 1], ['E', 1], ['F', 1], ['G', 1],
        ['H', 1], ['I', 3], ['J', 3]], 3, ['A x B', 'B x C', 'D x E : F', 'G x H : A', 'I >= J'])]);
    for (const [name, third] of [['kinds3-2^20', 7], ['kinds3-2^24', 127], ['kinds3-2^26', 511]]) {
        tasks.push([name, Sheet([['A', 255], ['B', 255], ['C', third]], 3, ['A x B : C'])]);
    }
    tasks.push(['kinds2-3000-boat5', Sheet([['A', 3000], ['B', 3000]], 5, [])]);
    for (const boat of [4, 5]) {
        tasks.push([`mc-n1000-boat${boat}`, Sheet([['M', 1000], ['C', 1000]], boat, ['M >= C'])]);
    }
    tasks.push(['kinds2-1000-boat2', Sheet([['A', 1000], ['B', 1000], ['Z', 0]], 2, [])]);
    const dead = Array.from({ length: 100 }, (_, i) => (i % 2 === 0 ? 'Z x A' : `Ghost${i} >= B`));
    tasks.push(['kinds2-1000-boat2-dead100', Sheet([['A', 1000], ['B', 1000], ['Z', 0]], 2, dead)]);
    const ten = 'ABCDEFGHIJ'.split('').map((name) => [name, 2]);
    tasks.push(['wild3x10', Sheet(ten, 0, ['A x B : C'], [[Any, Any, Any], [Any, Any, '']])]);
    return tasks;
}

const Examples = ['wolf-goat-cabbage.tsk', 'missionaries-cannibals.tsk', 'missionaries-cannibals-5.tsk',
    'jealous-husbands.tsk', 'family-and-thief.tsk'];

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function NativeRun(file) {
    const started = process.hrtime.bigint();
    const run = spawnSync(native, ['--threads=1', '--quiet', '--explain', file], { maxBuffer: 1 << 30 });
    const milliseconds = Number(process.hrtime.bigint() - started) / 1e6;
    if (run.error || run.status !== 0) {
        throw new Error(`${native} on ${file}: ${run.error ?? `exit ${run.status}`} ${run.stderr}`);
    }
    const crossings = Number(/\d+/.exec(run.stdout.toString('latin1').split('\n')[0])?.[0] ?? -1);
    return { milliseconds, crossings };
}

// One solve in a page opened afresh in a browser context of its own, once the page's search
// worker, which the page starts when it opens, has answered a first request (the wolf, goat and
// cabbage): the time from the request to the answer, and the crossings found.
async function PageRun(browser, sheet, warmUp, problems) {
    const context = await browser.newContext();
    try {
        const page = await context.newPage();
        page.on('pageerror', (error) => problems.push(error.message));
        await page.goto(pathToFileURL(pagePath).href);
        await page.waitForSelector('body[data-ready="true"]', { timeout: 120_000 });
        return await page.evaluate(async ({ sheet, warmUp }) => {
            const w = SearchWorker();
            let id = 0;
            const ask = (tables) => new Promise((resolve, reject) => {
                const asked = ++id;
                w.onmessage = (event) => {
                    if (event.data.id !== asked || event.data.progress) return;
                    if (event.data.failure) reject(new Error(event.data.failure));
                    resolve(event.data.answer);
                };
                w.onerror = (event) => reject(new Error(event.message));
                w.postMessage({ id: asked, what: 'solve', tables, language: 'ru' });
            });
            const startedAt = performance.now();
            await ask(warmUp);
            const ready = performance.now();
            const answer = await ask(sheet);
            const milliseconds = performance.now() - ready;
            return {
                milliseconds, start: ready - startedAt, states: answer.states,
                crossings: answer.kind === 'solution' ? answer.rows.length : 0, kind: answer.kind,
            };
        }, { sheet, warmUp });
    } finally {
        await context.close();
    }
}

const work = mkdtempSync(join(tmpdir(), 'ferrywise-page-bench-'));
const browser = await chromium.launch({
    executablePath: process.env.FERRYWISE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
});
let failed = false;
try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 120_000 });
    const openExample = (name) => page.evaluate((bytes) =>
        JSON.parse(engine.OpenTask(Uint8Array.from(bytes))).sheet, [...readFileSync(join(root, 'examples', name))]);
    const warmUp = await openExample('wolf-goat-cabbage.tsk');
    const tasks = [];
    for (const name of Examples) tasks.push([name, await openExample(name)]);
    tasks.push(...Tasks());

    const load = loadavg().map((l) => l.toFixed(2)).join(' ');
    console.log(`load average before: ${load}; ${runs} runs each, medians in ms`);
    console.log(`${'task'.padEnd(28)} ${'states'.padStart(10)} ${'crossings'.padStart(9)} ${'native'.padStart(10)} ` +
        `${'page'.padStart(10)} ${'page/native'.padStart(11)} ${'worker ready'.padStart(12)}`);
    for (const [name, sheet] of tasks) {
        if (!filter.test(name)) continue;
        const bytes = await page.evaluate((tables) => Array.from(engine.SaveTask(JSON.stringify(tables))), sheet);
        const file = join(work, `${name.replace(/[^A-Za-z0-9.-]/g, '_')}${name.endsWith('.tsk') ? '' : '.tsk'}`);
        writeFileSync(file, Uint8Array.from(bytes));
        const nativeTimes = [];
        const pageTimes = [];
        const starts = [];
        let crossings = null;
        let states = 0;
        for (let run = 0; run < runs; ++run) {
            const n = NativeRun(file);
            const p = await PageRun(browser, sheet, warmUp, problems);
            if (p.kind !== (n.crossings < 0 ? 'noSolution' : 'solution') || p.crossings !== Math.max(0, n.crossings)) {
                throw new Error(`${name}: the page found ${p.kind} of ${p.crossings}, native ${n.crossings}`);
            }
            crossings = n.crossings;
            states = p.states;
            nativeTimes.push(n.milliseconds);
            pageTimes.push(p.milliseconds);
            starts.push(p.start);
        }
        const nativeMs = median(nativeTimes);
        const pageMs = median(pageTimes);
        console.log(`${name.padEnd(28)} ${String(states).padStart(10)} ${(crossings < 0 ? 'none' : String(crossings)).padStart(9)} ` +
            `${nativeMs.toFixed(1).padStart(10)} ${pageMs.toFixed(1).padStart(10)} ` +
            `${(pageMs / nativeMs).toFixed(2).padStart(11)} ${median(starts).toFixed(1).padStart(12)}`);
    }
    console.log(`load average after: ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
    if (problems.length) throw new Error(`the page: ${problems.join('; ')}`);
} catch (error) {
    console.error(`page-bench: ${error.message}`);
    failed = true;
} finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
