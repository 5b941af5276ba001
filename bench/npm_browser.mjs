// Ten thousand single compositions through the npm package in Chromium
// (composeAttack(), random and seeded), ROUNDS times: the fastest and the
// median milliseconds for each language. Usage: node npm_browser.mjs PACKAGE_DIR [ROUNDS]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {engines} from '../tests/web/engines.mjs';

const [packageDir, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 7);
const root = path.resolve(packageDir);
const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://host').pathname;
    if (name === '/') {
        response.writeHead(200, {'Content-Type': 'text/html'}).end('<!DOCTYPE html><title>bench</title>');
        return;
    }
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, {'Content-Type': file.endsWith('.js') ? 'text/javascript' : 'application/wasm'})
        .end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vostrimel-bench-'));
const browser = await engines.chromium.launch({env: {...process.env, XDG_CONFIG_HOME: scratch}});
const page = await (await browser.newContext()).newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
const times = await page.evaluate(async (rounds) => {
    const {composeAttack} = await import('/index.js');
    const result = {};
    for (const language of ['en', 'de']) {
        for (const seeded of [false, true]) {
            const runs = [];
            for (let round = 0; round < rounds; round++) {
                const start = performance.now();
                for (let i = 0; i < 10000; i++) {
                    composeAttack(seeded ? {language, seed: i} : {language});
                }
                runs.push(performance.now() - start);
            }
            runs.sort((a, b) => a - b);
            result[`${language} ${seeded ? 'seeded' : 'random'}`] = [runs[0], runs[Math.floor(runs.length / 2)]];
        }
    }
    return result;
}, rounds);
for (const [name, [fastest, median]] of Object.entries(times)) {
    console.log(`${name.padEnd(10)} fastest ${fastest.toFixed(2)} ms, median ${median.toFixed(2)} ms`);
}
await browser.close();
server.close();
fs.rmSync(scratch, {recursive: true, force: true});
