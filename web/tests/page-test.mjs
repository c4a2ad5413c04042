// The page in Debian's chromium, headless, opened from disk as a user would open the file:
// an example opened and solved, Save's bytes against the example's, undo in a growing table, a
// task through a link, a damaged link, a task too big for a link, a large solve cancelled and
// another request made while it runs, the number of solutions to list however typed, the
// keyboard back on an analysis's button, tasks too big for the page, a game played by hand and a
// solution watched with the keys, the focused buttons and Space after a click, the solution
// listed watched after the tables changed, a task above the play limit watched from the
// worker's crossings, the storyboard's SVG of odd names, the state graph and its ring on the
// state shown, Open and Clear closing what the old tables showed, the phone-sized and
// desktop-sized looks, and no error in the console.
// Usage: node page-test.mjs FERRYWISE.html EXAMPLES_FOLDER SCREENSHOT_FOLDER
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const [pagePath, examples, shots] = process.argv.slice(2).map((p) => resolve(p));
const pageUrl = pathToFileURL(pagePath).href;
const example = (name) => join(examples, name);
mkdirSync(shots, { recursive: true });

const profile = mkdtempSync(join(tmpdir(), 'ferrywise-chromium-'));
const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.FERRYWISE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    acceptDownloads: true,
    locale: 'ru-RU',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const failures = [];
const problems = [];
const generous = { timeout: 120_000 };

async function Open(url = pageUrl, viewport = { width: 1280, height: 900 }) {
    const page = await browser.newPage();
    await page.setViewportSize(viewport);
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]', generous);
    return page;
}

async function OpenExample(page, name) {
    await page.setInputFiles('#dlgOpen', example(name));
    await page.waitForFunction(() => document.querySelectorAll('#grdCharacters tbody tr').length > 1);
}

// The wolf, goat and cabbage solved, with the state graph open.
async function GraphOfTheFarm() {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    await page.click('#btnGraph');
    await page.waitForSelector('#graphView .node');
    return page;
}

// 2^27 states, all of them reached: a search of them runs long enough to be cancelled, or to be
// asked something else meanwhile.
async function TypeLargeTask(page) {
    for (const [row, name, count] of [[1, 'a', '511'], [2, 'b', '511'], [3, 'c', '255']]) {
        await page.getByLabel(`Персонажи, строка ${row}, Наименование`).fill(name);
        await page.getByLabel(`Персонажи, строка ${row}, Количество`).fill(count);
    }
    await page.getByLabel('Кто может управлять лодкой, строка 1, Место 1').fill('(лодочник)');
    await page.getByLabel('Кто может управлять лодкой, строка 2, Место 1').fill('(лодочник)');
    await page.getByLabel('Кто может управлять лодкой, строка 2, Место 2').fill('(любой)');
}

const cells = (page, table) => page.$$eval(`#${table} tbody tr`, (rows) =>
    rows.map((row) => [...row.querySelectorAll('input')].map((input) => input.value)));

// FERRYWISE_PAGE_CASES, a regular expression, runs only the cases whose names it matches.
const only = process.env.FERRYWISE_PAGE_CASES ? new RegExp(process.env.FERRYWISE_PAGE_CASES) : null;

async function Case(name, body) {
    if (only && !only.test(name)) return;
    try {
        await body();
        console.log(`ok   ${name}`);
    } catch (error) {
        failures.push(name);
        console.log(`FAIL ${name}: ${error.message}`);
    }
}

await Case('an example opens and solves in 7 crossings', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    assert.deepEqual((await cells(page, 'grdCharacters')).map((row) => row[0]),
        ['Волк', 'Коза', 'Капуста', '']);
    await page.getByRole('button', { name: 'Решить' }).click();
    await page.waitForSelector('#grdPath tr', generous);
    assert.equal(await page.textContent('#resultTitle'), 'Количество ходов = 7');
    assert.equal(await page.locator('#grdPath tr').count(), 7);
    assert.ok(await page.isHidden('#btnCancel'), 'Cancel stays after the search');
    await page.screenshot({ path: join(shots, 'page-desktop.png'), fullPage: true });
    await page.close();
});

await Case('Save writes the bytes of the example opened', async () => {
    const page = await Open();
    for (const name of ['wolf-goat-cabbage.tsk', 'jealous-husbands.tsk']) {
        await OpenExample(page, name);
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
        const saved = join(profile, `saved-${name}`);
        await download.saveAs(saved);
        assert.deepEqual(readFileSync(saved), readFileSync(example(name)), name);
    }
    await page.close();
});

await Case('a boat of five seats keeps every seat: opened, solved, saved, grown, cleared', async () => {
    const page = await Open();
    const file = join(profile, 'five.tsk');
    writeFileSync(file, '#\r\nA 5\r\nB 4\r\n#\r\n* * * * *\r\n*\r\n#\r\n');
    await page.setInputFiles('#dlgOpen', file);
    const seats = () => page.locator('#grdDrivers thead th').count();
    await page.waitForFunction(() => document.querySelectorAll('#grdDrivers thead th').length === 5);
    const any = '(любой)';
    assert.deepEqual(await cells(page, 'grdDrivers'),
        [[any, any, any, any, any], [any, '', '', '', ''], ['', '', '', '', '']]);
    assert.equal(await page.textContent('#grdDrivers thead th:nth-child(5)'), 'Место 5');
    // Three seats would take seven crossings; five take three.
    await page.getByRole('button', { name: 'Решить' }).click();
    await page.waitForSelector('#grdPath tr', generous);
    assert.equal(await page.textContent('#resultTitle'), 'Количество ходов = 3');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnSave')]);
    const saved = join(profile, 'saved-five.tsk');
    await download.saveAs(saved);
    assert.ok(readFileSync(saved).includes(Buffer.from('\r\n* * * * *\r\n')), 'every seat saved');
    await page.getByLabel('Кто может управлять лодкой, строка 2, Место 5').fill(any);
    await page.waitForFunction(() => document.querySelectorAll('#grdDrivers thead th').length === 6);
    assert.equal(await page.textContent('#grdDrivers thead th:nth-child(6)'), 'Место 6');
    await page.getByRole('button', { name: 'Очистить' }).click();
    assert.equal(await seats(), 3);
    await page.close();
});

await Case('typing a name sets its count to 1 and grows the table; warnings mark the row', async () => {
    const page = await Open();
    await page.getByLabel('Персонажи, строка 1, Наименование').fill('Волк');
    assert.deepEqual(await cells(page, 'grdCharacters'), [['Волк', '1'], ['', '']]);
    await page.getByLabel('Правила, строка 1, Персонаж 1').fill('Волк');
    await page.getByLabel('Правила, строка 1, Персонаж 2').fill('Коза');
    await page.waitForSelector('#grdRules td.marked');
    assert.match(await page.textContent('#warningList'), /Коза/);
    // Insert puts an empty row above the current one; Ctrl+Delete takes it away again.
    const marked = (id) => page.$$eval(`#${id} td.marked`, (tds) => tds.map((td) => `${td.dataset.row}:${td.title}`));
    const unknownGoat = 'Строка 1: имени "Коза" нет среди персонажей.';
    assert.deepEqual(await marked('grdRules'), [`0:${unknownGoat}`]);
    await page.getByLabel('Правила, строка 1, Персонаж 1').press('Insert');
    assert.equal((await cells(page, 'grdRules'))[0].join(''), '');
    assert.deepEqual(await marked('grdRules'), [`1:${unknownGoat.replace('1', '2')}`]);
    await page.keyboard.press('Control+Delete');
    assert.equal((await cells(page, 'grdRules'))[0][0], 'Волк');
    assert.deepEqual(await marked('grdRules'), [`0:${unknownGoat}`]);
    // The language switch words the marks and the list anew.
    await page.selectOption('#language', 'en');
    await page.waitForFunction(() => document.querySelector('#warningList').textContent ===
        'Rules: Line 1: the name "Коза" is not among the characters.', null, generous);
    assert.equal(await page.getAttribute('#grdRules td.marked', 'title'),
        'Line 1: the name "Коза" is not among the characters.');
    // The goat named, the mark goes, its words with it.
    await page.getByLabel('Characters, row 2, Name').fill('Коза');
    await page.waitForFunction(() => document.querySelector('#warnings').hidden, null, generous);
    assert.deepEqual(await marked('grdRules'), []);
    assert.equal(await page.getAttribute('#grdRules td[data-row="0"][data-column="0"]', 'title'), '');
    await page.close();
});

await Case('typing in the last row grows the table and keeps the box, so Ctrl+Z undoes it', async () => {
    const page = await Open();
    const name = page.getByLabel('Персонажи, строка 1, Наименование');
    await name.click();
    // The first letter is the one that grows the table.
    await page.keyboard.type('В');
    assert.deepEqual(await cells(page, 'grdCharacters'), [['В', '1'], ['', '']]);
    await page.keyboard.press('Control+Z');
    assert.equal(await name.inputValue(), '');
    assert.equal((await cells(page, 'grdCharacters'))[0][0], '');
    await page.close();
});

await Case('a task rides in a link and fills the tables', async () => {
    const page = await Open();
    await OpenExample(page, 'missionaries-cannibals.tsk');
    const expected = {
        c: await cells(page, 'grdCharacters'), b: await cells(page, 'grdDrivers'),
        r: await cells(page, 'grdRules'),
    };
    await page.click('#btnShare');
    const link = page.url();
    assert.match(link, /#task=/);
    const other = await Open(link);
    assert.deepEqual({
        c: await cells(other, 'grdCharacters'), b: await cells(other, 'grdDrivers'),
        r: await cells(other, 'grdRules'),
    }, expected);
    await other.close();
    await page.close();
});

await Case('a task too big for a link that opens is refused one', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnShare');
    const small = page.url();
    // 1.7 million letters take more than the 2 MiB an address may have, once in base64.
    await page.getByLabel('Персонажи, строка 1, Наименование').fill('A'.repeat(1_700_000));
    await page.click('#btnShare');
    assert.equal(await page.textContent('#notice'), 'Задача слишком велика для ссылки: сохраните её в файл.');
    assert.equal(page.url(), small, 'the link of the task before stays');
    await page.close();
});

await Case('a large solve shows progress and is cancelled; the page solves again after', async () => {
    const page = await Open();
    await TypeLargeTask(page);
    await page.click('#btnSolve');
    await page.waitForFunction(() => /\d/.test(document.querySelector('#progress').textContent), null, generous);
    await page.getByRole('button', { name: 'Отмена' }).click();
    assert.equal(await page.textContent('#resultText'), 'Поиск отменён.');
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    await page.close();
});

await Case('a count asked while a solve runs waits its turn, and both answers show', async () => {
    const page = await Open();
    await TypeLargeTask(page);
    await page.click('#btnSolve');
    await page.waitForFunction(() => /\d/.test(document.querySelector('#progress').textContent), null, generous);
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#analyses summary');
    await page.click('#btnCount');
    await page.waitForFunction(() => document.querySelector('#analysisText').textContent !== '', null, generous);
    assert.match(await page.textContent('#analysisText'), /Кратчайших решений: 2/);
    assert.ok(await page.isVisible('#result'), 'the solve\'s answer is shown');
    assert.match(await page.textContent('#resultTitle'), /^Количество ходов = \d+$/);
    assert.ok(await page.isHidden('#work'), 'the progress stays after both answers');
    await page.close();
});

await Case('after an analysis asked by the keyboard, the keyboard is back on its button', async () => {
    for (const button of ['#btnCount', '#btnAlternatives', '#btnCheck']) {
        const page = await Open();
        await OpenExample(page, 'wolf-goat-cabbage.tsk');
        await page.click('#analyses summary');
        await page.focus(button);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.querySelector('#analysisText').textContent !== '', null, generous);
        await page.waitForFunction(() => document.querySelector('#work').hidden, null, generous);
        // Past the next frame, when a browser takes the keyboard from a control that hid.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal(await page.evaluate(() => document.activeElement?.id), button.slice(1), button);
        await page.close();
    }
});

await Case('a damaged link says so and leaves the tables as they are', async () => {
    // "A" alone is no base64 text: a link cut short after its first letter.
    const damaged = '#task=A';
    for (const { name, before } of [
        { name: 'opened with the page', before: null },
        { name: 'followed on a page holding a task', before: 'wolf-goat-cabbage.tsk' },
    ]) {
        const page = await Open(before ? pageUrl : `${pageUrl}${damaged}`);
        if (before) {
            await OpenExample(page, before);
            await page.evaluate((hash) => { location.hash = hash; }, damaged);
        }
        await page.waitForFunction(() => document.querySelector('#notice').textContent !== '', null, generous);
        assert.equal(await page.textContent('#notice'), 'Ссылка на задачу повреждена: задача не открыта.', name);
        assert.deepEqual((await cells(page, 'grdCharacters')).map((row) => row[0]),
            before ? ['Волк', 'Коза', 'Капуста', ''] : [''], name);
        await page.close();
    }
});

await Case('the number of solutions to list is read whatever is typed', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#analyses summary');
    // The farm has two shortest solutions.
    for (const { typed, listed } of [
        { typed: '1', listed: 1 }, { typed: '0', listed: 1 }, { typed: '-3', listed: 1 },
        { typed: '2.9', listed: 2 }, { typed: '1e30', listed: 2 },
        { typed: '100000000000000000000', listed: 2 },
    ]) {
        await page.evaluate(() => { document.querySelector('#analysisText').textContent = ''; });
        await page.fill('#alternativeCount', typed);
        await page.click('#btnAlternatives');
        await page.waitForFunction(() => document.querySelector('#analysisText').textContent !== '', null, generous);
        const text = await page.textContent('#analysisText');
        assert.equal((text.match(/^Решение \d+$/gm) ?? []).length, listed, `${typed}: ${text}`);
    }
    await page.close();
});

await Case('a task beyond the page\'s memory is refused naming the limit', async () => {
    const page = await Open();
    await page.getByLabel('Персонажи, строка 1, Наименование').fill('a');
    await page.getByLabel('Персонажи, строка 1, Количество').fill('65535');
    await page.getByLabel('Персонажи, строка 2, Наименование').fill('b');
    await page.getByLabel('Персонажи, строка 2, Количество').fill('65535');
    await page.click('#btnSolve');
    await page.waitForFunction(() => document.querySelector('#resultText').textContent !== '', null, generous);
    const text = await page.textContent('#resultText');
    assert.match(text, /268\s435\s456/);
    assert.match(text, /ferrywise-con/);
    await page.close();
});

await Case('a task too big for the page is refused naming its states, or that it has more', async () => {
    const widest = String(2 ** 31 - 1);
    const beyond = /^В задаче больше 4\s611\s686\s018\s[\d\s]+ состояний/;
    for (const { name, counts, command, shown, refusal } of [
        {
            name: 'solved, past the count', counts: [widest, widest, widest], command: '#btnSolve',
            shown: '#resultText', refusal: beyond,
        },
        {
            name: 'played, past the count', counts: [widest, widest, widest], command: '#btnPlay',
            shown: '#notice', refusal: beyond,
        },
        {
            name: 'played, 2^33 states', counts: ['65535', '65535'], command: '#btnPlay', shown: '#notice',
            refusal: /^В задаче 8\s589\s934\s592 состояний: играть/,
        },
    ]) {
        const page = await Open();
        for (const [row, count] of counts.entries()) {
            await page.getByLabel(`Персонажи, строка ${row + 1}, Наименование`).fill(`p${row}`);
            await page.getByLabel(`Персонажи, строка ${row + 1}, Количество`).fill(count);
        }
        await page.click(command);
        await page.waitForFunction((at) => document.querySelector(at).textContent !== '', shown, generous);
        const text = await page.textContent(shown);
        assert.match(text, refusal, `${name}: ${text}`);
        await page.close();
    }
});

await Case('no solution gives the console\'s reasons; the count and a checked sequence', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#analyses summary');
    await page.click('#btnCount');
    await page.waitForFunction(() => document.querySelector('#analysisText').textContent !== '', null, generous);
    assert.match(await page.textContent('#analysisText'), /Кратчайших решений: 2/);
    await page.fill('#sequence', '> Волк\n');
    await page.click('#btnCheck');
    await page.waitForFunction(() => /Коза x Капуста/.test(document.querySelector('#analysisText').textContent), null, generous);
    await page.getByLabel('Кто может управлять лодкой, строка 1, Место 1').fill('Волк');
    await page.click('#btnSolve');
    await page.waitForFunction(() => /^Решения нет/.test(document.querySelector('#resultText').textContent), null, generous);
    await page.close();
});

await Case('an English page words the analyses and the reasons in English', async () => {
    const page = await Open();
    await page.selectOption('#language', 'en');
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#analyses summary');
    await page.click('#btnCount');
    await page.waitForFunction(() => document.querySelector('#analysisText').textContent !== '', null, generous);
    assert.match(await page.textContent('#analysisText'), /^Found a solution of 7 crossings\n[^]*\nShortest solutions: 2\n$/);
    await page.fill('#sequence', '> Волк\n');
    await page.click('#btnCheck');
    await page.waitForFunction(() => /^Error in crossing 1 \(line 1\): after it the rule "Коза x Капуста"/
        .test(document.querySelector('#analysisText').textContent), null, generous);
    await page.getByLabel('Who may take the boat, row 1, Seat 1').fill('Волк');
    await page.click('#btnSolve');
    await page.waitForFunction(() => /^No solution\nStates reachable from the start/
        .test(document.querySelector('#resultText').textContent), null, generous);
    await page.close();
});

await Case('English by the browser\'s language, and a phone-sized look', async () => {
    const page = await Open(pageUrl, { width: 360, height: 780 });
    await page.selectOption('#language', 'en');
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.getByRole('button', { name: 'Solve' }).click();
    await page.waitForSelector('#grdPath tr', generous);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 360, `the page is ${width} px wide`);
    await page.screenshot({ path: join(shots, 'page-phone.png'), fullPage: true });
    await page.close();
});

// The crossing lands when the section names the position it reached.
const Landed = (page, position) => page.waitForSelector(`#crossing[data-position="${position}"]`, generous);
const Message = (page) => page.textContent('#message');

await Case('a forbidden crossing is refused naming the rule and the bank', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnPlay');
    await page.keyboard.press('1');
    await page.getByRole('button', { name: 'Волк, в лодке' }).waitFor();
    await page.keyboard.press('Enter');
    assert.equal(await Message(page), 'Нельзя: на левом берегу нарушится правило «Коза x Капуста».');
    // The boat stays: nobody crossed.
    assert.equal(await page.textContent('#step'), 'Переправ: 0');
    await page.close();
});

await Case('the wolf, goat and cabbage played to the end, with undo, redo and hints', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnPlay');
    for (let i = 0; i < 5; ++i) await page.keyboard.press('+');
    // The first crossing by clicks: the goat into the boat, then the boat.
    await page.getByRole('button', { name: 'Коза, начальный берег' }).click();
    // The boat's hull, below those aboard.
    const boat = await page.locator('#boat').boundingBox();
    await page.mouse.click(boat.x + boat.width / 2, boat.y + boat.height - 4);
    await Landed(page, 1);
    await page.keyboard.press('ArrowLeft');
    await Landed(page, 0);
    await page.keyboard.press('ArrowRight');
    await Landed(page, 1);
    await page.screenshot({ path: join(shots, 'play-desktop.png') });
    for (let position = 2; position <= 7; ++position) {
        await page.keyboard.press('h');
        assert.match(await Message(page), new RegExp(`самое меньшее ${8 - position} `));
        await page.keyboard.press('Enter');
        await Landed(page, position);
    }
    assert.equal(await Message(page), 'Решено за 7 переправ. Самое короткое решение — 7 переправ.');
    assert.equal(await page.locator('#bankStart .token').count(), 0);
    assert.equal(await page.locator('#bankFar .token').count(), 3);
    await page.close();
});

await Case('a solution is watched with the keys to its end and back', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    await page.click('#btnShow');
    for (let i = 0; i < 6; ++i) await page.keyboard.press('+');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.querySelector('#step').textContent === 'Ход 7 из 7', null, generous);
    await page.keyboard.press('Home');
    assert.equal(await page.textContent('#step'), 'Ход 0 из 7');
    assert.equal(await page.locator('#bankStart .token').count(), 3);
    // The storyboard: the start and seven crossings on one A4 sheet, to print and as SVG.
    await page.evaluate(() => { window.print = () => { document.body.dataset.printed = 'true'; }; });
    await page.keyboard.press('Control+p');
    await page.waitForSelector('body[data-printed="true"]');
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.locator('#printPages .story-page').count(), 1);
    assert.ok(await page.isHidden('#crossing'), 'the crossing section is printed');
    await page.emulateMedia({ media: 'screen' });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnPicture')]);
    const svg = readFileSync(await download.path(), 'utf8');
    assert.match(svg, /^<\?xml/);
    assert.match(svg, /Начало/);
    assert.match(svg, /7\. → Коза/);
    await page.close();
});

await Case('a button of the crossing that the keyboard went to answers Space itself; after a click Space plays', async () => {
    for (const { button, reach, done, pause } of [
        { button: '#btnCloseCrossing', reach: 'keyboard', done: () => document.querySelector('#crossing').hidden, pause: '▷' },
        { button: '#btnToEnd', reach: 'keyboard', done: () => document.querySelector('#step').textContent === 'Ход 7 из 7', pause: '▷' },
        { button: '#btnForward', reach: 'mouse', done: () => document.querySelector('#btnPause').textContent !== '▷', pause: '‖' },
    ]) {
        const page = await Open();
        await OpenExample(page, 'wolf-goat-cabbage.tsk');
        await page.click('#btnSolve');
        await page.waitForSelector('#grdPath tr', generous);
        await page.click('#btnShow');
        await page.waitForSelector('#crossing:not([hidden])');
        if (reach === 'mouse') {
            await page.click(button);
            await page.waitForFunction(() => document.querySelector('#step').textContent === 'Ход 1 из 7', null, generous);
        } else {
            // Tabbed to: away and back again.
            await page.focus(button);
            await page.keyboard.press('Shift+Tab');
            await page.keyboard.press('Tab');
        }
        if (reach === 'keyboard') {
            assert.equal(await page.evaluate(() => document.activeElement?.id), button.slice(1), `${button}: not focused`);
        }
        await page.keyboard.press(' ');
        await page.waitForFunction(done, null, generous);
        assert.equal(await page.textContent('#btnPause'), pause, `${button}: play and pause after Space`);
        await page.close();
    }
});

await Case('Open and Clear close the crossing and the graph of the tables they replace', async () => {
    for (const { name, replace } of [
        { name: 'Open', replace: (page) => OpenExample(page, 'jealous-husbands.tsk') },
        { name: 'Clear', replace: (page) => page.click('#btnClear') },
    ]) {
        const page = await GraphOfTheFarm();
        await page.click('#btnShow');
        await page.waitForSelector('#crossing:not([hidden])');
        await replace(page);
        assert.ok(await page.isHidden('#crossing'), `${name}: the crossing of the farm stays`);
        assert.ok(await page.isHidden('#graph'), `${name}: the graph of the farm stays`);
        await page.close();
    }
});

await Case('Show watches the crossings the result lists, though the tables changed since', async () => {
    const page = await Open();
    await OpenExample(page, 'wolf-goat-cabbage.tsk');
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    // Without the boatman's seat the tables have no solution any more.
    await page.getByLabel('Кто может управлять лодкой, строка 1, Место 1').fill('Волк');
    await page.click('#btnShow');
    await page.waitForSelector('#crossing:not(.playing)');
    assert.equal(await page.textContent('#step'), 'Ход 0 из 7');
    await page.keyboard.press('End');
    assert.equal(await page.textContent('#step'), 'Ход 7 из 7');
    assert.equal(await page.locator('#bankFar .token').count(), 3);
    // Play takes the tables as they are now, where the boat no longer crosses empty.
    await page.click('#btnPlayResult');
    await page.waitForSelector('#crossing.playing');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#message').textContent !== '', null, generous);
    assert.equal(await page.getAttribute('#crossing', 'data-position'), '0');
    await page.close();
});

await Case('the storyboard\'s SVG file is well-formed though names hold control characters', async () => {
    const page = await Open();
    const file = join(profile, 'controls.tsk');
    writeFileSync(file, '#\r\nA\x01B\r\nC\x0bD\r\nE\x1fF\r\n#\r\n(лодочник)\r\n(лодочник) *\r\n#\r\n');
    await page.setInputFiles('#dlgOpen', file);
    await page.waitForFunction(() => document.querySelectorAll('#grdCharacters tbody tr').length === 4);
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    await page.click('#btnShow');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btnPicture')]);
    const svg = readFileSync(await download.path(), 'utf8');
    const fault = await page.evaluate((text) =>
        new DOMParser().parseFromString(text, 'image/svg+xml').querySelector('parsererror')?.textContent ?? null, svg);
    assert.equal(fault, null);
    for (const name of ['A\uFFFDB', 'C\uFFFDD', 'E\uFFFDF']) assert.ok(svg.includes(name), name);
    await page.close();
});

await Case('a click on a state of the graph plays from there', async () => {
    const page = await GraphOfTheFarm();
    await page.screenshot({ path: join(shots, 'graph-desktop.png'), fullPage: true });
    // A state two crossings into the shortest solution: the goat alone on the far bank.
    await page.getByRole('button', { name: 'Волк, Капуста, лодка | Коза; играть с этого положения' }).click();
    await page.waitForSelector('#crossing.playing');
    assert.deepEqual(await page.$$eval('#scene .token', (t) => t.map((b) => b.getAttribute('aria-label'))),
        ['Волк, начальный берег', 'Капуста, начальный берег', 'Коза, дальний берег']);
    await page.keyboard.press('h');
    assert.match(await Message(page), /самое меньшее 5 /);
    // Where no solution is, every state is a dead end and drawn grey.
    await page.getByLabel('Кто может управлять лодкой, строка 1, Место 1').fill('Волк');
    await page.getByLabel('Кто может управлять лодкой, строка 2, Место 1').fill('');
    await page.getByLabel('Кто может управлять лодкой, строка 2, Место 2').fill('');
    await page.click('#btnSolve');
    await page.waitForFunction(() => /^Решения нет/.test(document.querySelector('#resultText').textContent), null, generous);
    await page.click('#btnGraph');
    await page.waitForSelector('#graphView .node');
    assert.equal(await page.locator('#graphView .node:not(.dead)').count(), 0);
    await page.close();
});

// 22 characters of one each and a boatman who takes one: 2^23 states, above what the page's own
// thread searches, a quick solve for the worker and a solution of 43 crossings.
const Many = {
    characters: 'abcdefghijklmnopqrstuv'.split('').map((name) => [name, '1']),
    boat: [['(лодочник)', '', ''], ['(лодочник)', '(любой)', '']], rules: [],
};

async function OpenSheet(page, sheet, name) {
    const bytes = await page.evaluate((tables) => Array.from(engine.SaveTask(JSON.stringify(tables))), sheet);
    await page.setInputFiles('#dlgOpen', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
    await page.waitForFunction((rows) => document.querySelectorAll('#grdCharacters tbody tr').length > rows,
        sheet.characters.length);
}

await Case('a task above the play limit is watched to its end from the worker\'s crossings, played with refusals', async () => {
    const page = await Open();
    await OpenSheet(page, Many, 'many.tsk');
    const memory = () => page.evaluate(() => engine.HEAP8.byteLength);
    const before = await memory();
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    assert.equal(await page.locator('#grdPath tr').count(), 43);
    await page.click('#btnShow');
    await page.waitForSelector('#crossing:not([hidden])');
    for (let i = 0; i < 6; ++i) await page.keyboard.press('+');
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.querySelector('#step').textContent === 'Ход 43 из 43', null, generous);
    await Landed(page, 43);
    assert.equal(await page.locator('#bankStart .token').count(), 0);
    assert.equal(await page.locator('#bankFar .token').count(), 22);
    // The page's thread made no table of the 2^23 states: its memory did not grow by one.
    assert.equal(await memory(), before);
    await page.click('#btnPlayResult');
    await page.waitForSelector('#crossing.playing');
    await page.keyboard.press('1');
    await page.keyboard.press('2');
    await page.keyboard.press('Enter');
    assert.match(await Message(page), /^Нельзя: ни одна строка таблицы/);
    await page.keyboard.press('h');
    assert.match(await Message(page), /^Подсказок нет: в задаче 8\s388\s608 состояний.*4\s194\s304/);
    await page.locator('#crossing').screenshot({ path: join(shots, 'play-large.png') });
    await page.keyboard.press('Backspace');
    await page.keyboard.press('1');
    await page.keyboard.press('Enter');
    await Landed(page, 1);
    assert.equal(await page.locator('#bankFar .token').count(), 1);
    await page.click('#btnGraph');
    await page.waitForFunction(() => /граф страница строит при 4\s194\s304/.test(document.querySelector('#graphSummary').textContent));
    assert.equal(await page.locator('#graphView svg').count(), 0);
    assert.equal(await memory(), before);
    await page.close();
});

await Case('the graph rings the state the crossing shows, and the ring goes when it closes', async () => {
    const page = await GraphOfTheFarm();
    assert.equal(await page.locator('#graphView .node.here').count(), 0);
    const ringed = () => page.$$eval('#graphView .node.here', (nodes) => nodes.map((n) => n.dataset.state));
    const shown = () => page.getAttribute('#crossing', 'data-state');
    await page.getByRole('button', { name: 'Волк, Капуста, лодка | Коза; играть с этого положения' }).click();
    await page.waitForSelector('#crossing.playing');
    const from = await shown();
    assert.deepEqual(await ringed(), [from]);
    assert.equal(await page.getAttribute(`#graphView .node[data-state="${from}"]`, 'aria-current'), 'location');
    for (let i = 0; i < 6; ++i) await page.keyboard.press('+');
    await page.keyboard.press('h');
    await page.keyboard.press('Enter');
    await Landed(page, 1);
    const next = await shown();
    assert.notEqual(next, from);
    assert.deepEqual(await ringed(), [next]);
    await page.locator('#graph').screenshot({ path: join(shots, 'graph-here.png') });
    await page.keyboard.press('ArrowLeft');
    await Landed(page, 0);
    assert.deepEqual(await ringed(), [from]);
    // Watching the solution rings its start; closing the crossing takes the ring away.
    await page.click('#btnShow');
    await page.waitForSelector('#crossing:not(.playing)');
    assert.deepEqual(await ringed(), [await page.getAttribute('#graphView .node.start', 'data-state')]);
    await page.click('#btnCloseCrossing');
    assert.deepEqual(await ringed(), []);
    assert.equal(await page.locator('#graphView [aria-current]').count(), 0);
    await page.close();
});

await Case('the play and the graph fit a phone', async () => {
    const page = await Open(pageUrl, { width: 360, height: 780 });
    await OpenExample(page, 'jealous-husbands.tsk');
    await page.click('#btnSolve');
    await page.waitForSelector('#grdPath tr', generous);
    await page.click('#btnPlayResult');
    await page.keyboard.press('1');
    await page.locator('#crossing').screenshot({ path: join(shots, 'play-phone.png') });
    await page.click('#btnGraph');
    await page.waitForSelector('#graphView .node');
    await page.locator('#graph').screenshot({ path: join(shots, 'graph-phone.png') });
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 360, `the page is ${width} px wide`);
    await page.close();
});

await browser.close();
rmSync(profile, { recursive: true, force: true });
if (problems.length) {
    failures.push('console errors');
    console.log(`FAIL the browser's console:\n  ${problems.join('\n  ')}`);
}
process.exit(failures.length ? 1 : 0);
