// The engine as the page calls it, under node: a task file opened and saved again gives the same
// bytes, the wolf, goat and cabbage take 7 crossings, a task without a solution says why, a task
// too large for the page is refused before anything is allocated, the console's analyses
// answer in the page's language, a task that cannot be played says why (of more states than
// are counted, that it has more), and one above the play
// limit is replayed from the worker's crossings; and a worker whose engine could not load
// fails its requests.
// Usage: node --no-experimental-fetch engine-test.mjs ENGINE.js EXAMPLES_FOLDER
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [engineFile, examples] = process.argv.slice(2);
// A failure names itself in one line: node would otherwise quote the engine's one-line source.
process.on('uncaughtException', (error) => {
    console.error(`engine: ${error.message}`);
    process.exit(1);
});
const FerrywiseEngine = createRequire(import.meta.url)(engineFile);
const engine = await FerrywiseEngine();

const example = (name) => new Uint8Array(readFileSync(join(examples, name)));
const open = (bytes) => {
    const opened = JSON.parse(engine.OpenTask(bytes));
    assert.ok(opened.sheet, JSON.stringify(opened));
    return opened.sheet;
};
const solve = (sheet, language = 'ru') => JSON.parse(engine.Solve(JSON.stringify(sheet), undefined, language));

// Open then Save gives back the bytes of every example, which the desktop's Save wrote.
const wolf = open(example('wolf-goat-cabbage.tsk'));
for (const name of ['wolf-goat-cabbage.tsk', 'missionaries-cannibals.tsk']) {
    const bytes = example(name);
    const saved = engine.SaveTask(JSON.stringify(open(bytes)));
    assert.ok(saved instanceof Uint8Array, `${name}: ${saved}`);
    assert.deepEqual(Buffer.from(saved), Buffer.from(bytes), name);
}

// A UTF-8 file reads as the same task as its code page 1251 original.
const utf8 = new TextEncoder().encode(
    new TextDecoder('windows-1251').decode(example('wolf-goat-cabbage.tsk')));
assert.deepEqual(open(utf8), wolf);
// So does one with the byte-order mark some editors write first.
assert.deepEqual(open(new Uint8Array([0xEF, 0xBB, 0xBF, ...utf8])), wolf);
assert.equal(wolf.characters[0][0], 'Волк');

const solved = solve(wolf);
assert.equal(solved.kind, 'solution');
assert.equal(solved.rows.length, 7);
assert.equal(solved.movesText, 'Количество ходов = 7');
assert.deepEqual(solved.rows[0], [1, '->', 'Коза ']);
assert.equal(solve(wolf, 'en').movesText, 'Number of crossings = 7');

// Without the boatman's seat the boat never crosses: no solution, and the console's reasons.
const stuck = { ...wolf, boat: [['Волк', '', ''], ['Коза', '', ''], ['Капуста', '', '']] };
const none = solve(stuck);
assert.equal(none.kind, 'noSolution');
assert.match(none.explanation, /^Решения нет/);
assert.ok(none.explanation.split('\n').length > 2, none.explanation);
// An English page gives the same reasons in English, the names as the task writes them.
assert.equal(solve(stuck, 'en').explanation, [
    'No solution',
    'States reachable from the start, the start included: 2.',
    'Never reach the far bank: Волк, Капуста.',
    'Without any one of the rules there is no solution either.',
    'With one more seat in the boat there is a solution: 3 crossings.',
    ''].join('\n'));

// 2^30 states: refused by the page before its tables are made, naming the limit.
const huge = { characters: [['a', '32767'], ['b', '32767']], boat: [['(любой)', '', '']], rules: [] };
const refused = solve(huge);
assert.equal(refused.kind, 'tooBigForPage');
assert.equal(refused.limit, engine.WebStateLimit);
assert.ok(refused.states > refused.limit);

// A character the code page lacks is named with its cell, not saved.
const emoji = JSON.parse(engine.SaveTask(JSON.stringify({ characters: [['Волк😀', '1']] })));
assert.deepEqual(emoji.unencodable, { table: 0, row: 0, column: 0, character: 0x1f600 });

// The console's analyses: the count, and a pasted sequence checked.
const analyse = (asked, language = 'ru', sheet = wolf) =>
    JSON.parse(engine.Analyse(JSON.stringify(sheet), JSON.stringify(asked), undefined, language)).text;
assert.match(analyse({ count: true }), /Кратчайших решений: 2/);
const check = (crossings, language) => analyse({ check: crossings }, language);
assert.match(check('> Коза\n'), /ещё как минимум 6 ходов/);
assert.match(check('> Волк\n'), /Коза x Капуста/);

// An English page words each analysis in English; a Russian one as ferrywise-con does.
const english = [
    [{ count: true }, 'Found a solution of 7 crossings\n > Коза\n <\n > Волк\n < Коза\n > Капуста\n <\n' +
        ' > Коза\nShortest solutions: 2\n'],
    [{ all: 1 }, 'Solution 1\nFound a solution of 7 crossings\n > Коза\n <\n > Волк\n < Коза\n' +
        ' > Капуста\n <\n > Коза\n'],
    [{ lint: true, check: '> Коза\n' }, 'No warnings\nNo errors, but the crossing is not over: the goal ' +
        'is still at least 6 crossings away.\nThe best next crossing:\n <\n'],
    [{ check: '> Волк\n' }, 'Error in crossing 1 (line 1): after it the rule "Коза x Капуста" is broken ' +
        'on the starting bank.\n'],
    [{ check: '< Коза\n' }, 'Error in crossing 1 (line 1): the boat is at the other bank.\n'],
    [{ check: '>Коза\n' }, 'Check file, line 1: a blank and names were expected after the arrow, but ' +
        'there is "Коза"\n'],
    [{ check: '> Коз\n' }, 'Check file, line 1: a name of the task\'s characters was expected, but ' +
        'there is "Коз"\n'],
    [{ check: '> Коза\n<\n> Волк\n< Коза\n> Капуста\n<\n> Коза\n' },
        'Correct: everyone is on the far bank in 7 crossings, a shortest solution.\n'],
];
for (const [asked, text] of english) {
    assert.equal(analyse(asked, 'en'), text, JSON.stringify(asked));
    // The same analysis in Russian says none of it in English.
    assert.doesNotMatch(analyse(asked, 'ru'), /[A-Za-z]{3}/, JSON.stringify(asked));
}

// The warnings of a misspelt name point at the rules table's row, worded in the page's language.
const misspelt = { ...wolf, rules: [['Волк', 'x', 'Козa', '']] };
assert.match(analyse({ lint: true }, 'en', misspelt),
    /^Line \d+: the name "Козa" is not among the characters\.\nFound a solution of 5 crossings\n/);
const warnings = (sheet, language) =>
    JSON.parse(engine.Warnings(JSON.stringify(sheet), language)).warnings;
const warned = warnings(misspelt, 'ru');
assert.deepEqual(warned.map((w) => [w.table, w.row]), [[2, 1]]);
assert.equal(warned[0].text, 'Строка 1: имени "Козa" нет среди персонажей.');
assert.equal(warnings(misspelt, 'en')[0].text, 'Line 1: the name "Козa" is not among the characters.');
const selfPaired = { ...wolf, rules: [['Коза', 'x', 'Коза', '']] };
assert.equal(warnings(selfPaired, 'en')[0].text,
    'Line 1: the rule "Коза x Коза" pairs a character with itself: it may stand on a bank only ' +
    'together with the neutralizer (or, when there is none, with the boat).');
// Play and the graph: an empty task and one too large to play are refused, saying which.
const problem = (sheet) => {
    const crossing = new engine.Crossing(JSON.stringify(sheet), '');
    const text = crossing.Problem();
    crossing.delete();
    return text && JSON.parse(text);
};
assert.equal(problem(wolf), '');
assert.equal(problem({}).kind, 'noTask');
assert.equal(problem(huge).kind, 'tooBigToPlay');

// States are counted up to 2^62: a task past that is refused as having more, not that many.
const widest = String(2 ** 31 - 1);
for (const { name, sheet, states, beyond } of [
    { name: '2^31 states', sheet: huge, states: 2 ** 31, beyond: false },
    {
        name: '2^33 states, more than a task may have',
        sheet: { ...huge, characters: [['a', '65535'], ['b', '65535']] },
        states: 2 ** 33,
        beyond: false,
    },
    {
        name: 'three counts of 2^31 - 1',
        sheet: { ...huge, characters: [['a', widest], ['b', widest], ['c', widest]] },
        states: 2 ** 62,
        beyond: true,
    },
]) {
    for (const [what, answer] of [['Solve', solve(sheet)], ['Crossing', problem(sheet)]]) {
        assert.equal(answer.kind, what === 'Solve' ? 'tooBigForPage' : 'tooBigToPlay', `${name}, ${what}`);
        assert.equal(answer.states, states, `${name}, ${what}`);
        assert.equal(answer.beyond, beyond, `${name}, ${what}`);
    }
}

// 2^23 states, above what play works out distances for: the worker's crossings are replayed to
// the goal without a search, play checks the rules, and hints and the graph say they are not made.
const many = {
    characters: 'abcdefghijklmnopqrstuv'.split('').map((name) => [name, '1']),
    boat: [['(лодочник)', '', ''], ['(лодочник)', '(любой)', '']], rules: [],
};
const found = solve(many);
assert.equal(found.kind, 'solution');
assert.equal(found.moves.length, 43);
const crossingOf = (moves) => new engine.Crossing(JSON.stringify(many), JSON.stringify(moves));
const replay = crossingOf(found.moves);
assert.equal(replay.Problem(), '');
assert.deepEqual(JSON.parse(replay.Characters()), {
    names: many.characters.map(([name]) => name), solvable: true, hints: false, states: 2 ** 23,
    hintLimit: 2 ** 22,
});
replay.Watch();
replay.GoTo(43);
assert.equal(JSON.parse(replay.View()).atGoal, true);
replay.Play(-1);
assert.equal(replay.Hint(), '');
replay.Pick(1);
replay.Pick(2);
assert.match(JSON.parse(replay.Cross()).refusal, /ни одна строка/);
replay.Unload();
replay.Pick(1);
const before = JSON.parse(replay.View()).state;
assert.equal(JSON.parse(replay.Cross()).from, before);
assert.equal(JSON.parse(replay.View()).position, 1);
assert.deepEqual(JSON.parse(replay.Graph(7)), { tooBig: true, states: 2 ** 23, limit: 2 ** 22 });
replay.delete();
// Played by hand to the goal, each character with the boatman and the boatman back alone: the
// shortest solution is the worker's when it solved the task, and not named when nothing did.
// Crossings that do not reach the goal are not taken for a solution.
for (const [moves, solved] of [
    [found.moves, 'Решено за 43 переправы. Самое короткое решение — 43 переправы.'],
    ['', 'Решено за 43 переправы.'],
    [found.moves.slice(0, 42), 'Решено за 43 переправы.'],
]) {
    const crossing = new engine.Crossing(JSON.stringify(many), moves === '' ? '' : JSON.stringify(moves));
    assert.equal(crossing.Problem(), '');
    assert.equal(JSON.parse(crossing.Characters()).solvable, moves.length === 43, solved);
    crossing.Play(-1);
    for (let k = 1; k <= 22; ++k) {
        crossing.Pick(k);
        assert.ok('from' in JSON.parse(crossing.Cross()), `character ${k}`);
        if (k < 22) assert.ok('from' in JSON.parse(crossing.Cross()), `back after ${k}`);
    }
    assert.equal(JSON.parse(crossing.View()).solved, solved);
    crossing.delete();
}

// A worker whose engine could not load answers a request with the failure instead of leaving it
// waiting for ever.
{
    const posted = [];
    const scope = { postMessage: (message) => posted.push(message) };
    const worker = readFileSync(new URL('../page/worker.js', import.meta.url), 'utf8');
    new Function('self', 'FerrywiseEngine', worker)(scope, () => Promise.reject(new Error('no memory')));
    await scope.onmessage({ data: { id: 7, what: 'solve', tables: {}, language: 'ru' } });
    assert.deepEqual(posted, [{ id: 7, failure: 'Error: no memory' }]);
}

console.log('engine: all checks passed');
