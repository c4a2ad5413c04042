// How long the page takes to open a task of many character rows, and to follow a key typed in
// it: the built ferrywise.html in Debian's chromium, headless, a fresh page for each size. A
// task of N kinds of two is written as a task file and opened through the page's Open; the time
// runs until the table holds every row, then until five keys typed in a cell have been drawn.
// Usage: node bench/page-tables-bench.mjs [--page=HTML] [--rows=N,N,...]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const options = Object.fromEntries(process.argv.slice(2).map((argument) => {
    const match = /^--([a-z]+)=(.*)$/.exec(argument);
    if (!match) {
        console.error(`page-tables-bench: unknown argument ${argument}`);
        process.exit(2);
    }
    return [match[1], match[2]];
}));
const pagePath = resolve(options.page ?? join(root, 'build-web/ferrywise.html'));
const sizes = (options.rows ?? '1000,20000,100000').split(',').map(Number);
const { chromium } = createRequire(join(root, 'web/package.json'))('playwright-core');

const folder = mkdtempSync(join(tmpdir(), 'ferrywise-tables-'));
const browser = await chromium.launch({
    executablePath: process.env.FERRYWISE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
});
const generous = { timeout: 600_000 };
console.log('rows       open ms   5 keys ms');
for (const rows of sizes) {
    const lines = ['# список персонажей'];
    for (let i = 0; i < rows; ++i) lines.push(`P${i} 2`);
    lines.push('# кто может плыть в лодке', '* *', '# список ограничений', 'P0 x P1');
    const file = join(folder, `rows-${rows}.tsk`);
    writeFileSync(file, lines.join('\r\n') + '\r\n');
    const page = await browser.newPage({ locale: 'ru-RU' });
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForFunction(() => document.querySelector('#btnSolve')?.textContent !== '');
    let start = performance.now();
    await page.setInputFiles('#dlgOpen', file);
    await page.waitForFunction((n) => document.querySelectorAll('#grdCharacters tbody tr').length > n,
        rows, generous);
    const opened = performance.now() - start;
    await page.locator('#grdCharacters td[data-row="5"][data-column="0"] input').focus();
    start = performance.now();
    for (let i = 0; i < 5; ++i) await page.keyboard.press('x');
    await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    const typed = performance.now() - start;
    console.log(`${String(rows).padEnd(10)} ${opened.toFixed(0).padStart(8)} ${typed.toFixed(0).padStart(11)}`);
    await page.close();
}
await browser.close();
rmSync(folder, { recursive: true, force: true });
