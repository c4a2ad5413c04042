// Builds the one self-contained page: the template with the style, the engine (the WebAssembly
// module, its binary inside) and the page's scripts written into it, so the file works opened
// from disk with nothing fetched. Usage: node build-page.mjs ENGINE.js PAGE_FOLDER OUTPUT.html
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [engineFile, pageFolder, output] = process.argv.slice(2);
if (!output) {
    console.error('usage: node build-page.mjs ENGINE.js PAGE_FOLDER OUTPUT.html');
    process.exit(2);
}
const read = (name) => readFileSync(join(pageFolder, name), 'utf8');
// A script's text ends at the first "</script", so none may hold one.
const script = (id, text) => {
    if (/<\/script/i.test(text)) throw new Error(`${id} holds "</script"`);
    return `<script id="${id}">\n${text}\n</script>`;
};
const engine = readFileSync(engineFile, 'utf8');
const page = read('index.html')
    .replace('<!--style-->', () => `<style>\n${read('style.css')}\n</style>`)
    .replace('<!--scripts-->', () =>
        [
            script('engine', engine),
            // The worker's own code is not run here: it is sent to the worker with the engine.
            `<script id="worker" type="text/plain">\n${read('worker.js')}\n</script>`,
            script('page-words', read('words.js')),
            script('page-tables', read('tables.js')),
            script('page-crossing', read('crossing.js')),
            script('page-graph', read('graph.js')),
            script('page-storyboard', read('storyboard.js')),
            script('page-main', read('main.js')),
        ].join('\n'));
writeFileSync(output, page);
