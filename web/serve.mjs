// Serves the page on localhost for ./run --web: GET / gives ferrywise.html, nothing else is there.
// Usage: node serve.mjs FERRYWISE.html [PORT]
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';

const [page, port = '8080'] = process.argv.slice(2);
const html = readFileSync(page);
createServer((request, response) => {
    if (request.method !== 'GET' || !['/', '/ferrywise.html'].includes(request.url.split('?')[0])) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(html);
}).listen(Number(port), '127.0.0.1', () => {
    console.log(`Ferrywise's page: http://localhost:${port}/ (Ctrl+C ends)`);
});
