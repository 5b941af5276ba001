// The web page as a person uses it, in Debian's Chromium driven by Playwright
// and in Debian's Firefox ESR (engines.mjs): served on 127.0.0.1 and opened
// from disk, with real mouse, keyboard and clipboard. Compares the page's
// WebAssembly generator with the native one.
// Usage: node page_test.mjs [--browser=firefox] SITE_DIR WEB_EXPECTATIONS [SCREENSHOT.png]
// With WEB_TEST_SHOTS=DIR it leaves screenshots of the states it checks there
// (after Back, without WebAssembly or JavaScript, the focus on each control).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {engines} from './engines.mjs';

const browserOption = process.argv[2]?.startsWith('--browser=') ? process.argv.splice(2, 1)[0] : '--browser=chromium';
const engine = engines[browserOption.slice('--browser='.length)];
if (engine === undefined) {
    throw new Error(`no such browser: ${browserOption}`);
}
const [siteArg, expectations, screenshot] = process.argv.slice(2);
const site = path.resolve(siteArg);
const sources = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The version, written once: in the project() of the top CMakeLists.txt.
const version = fs.readFileSync(path.join(sources, 'CMakeLists.txt'), 'utf8').match(/^project\(Vostrimel VERSION ([0-9.]+)/m)[1];
let passed = 0;
let failed = 0;
let skipped = 0;
const problems = []; // console errors and warnings, page errors

// The checks that Firefox cannot run, and why: each needs an interface that
// only Chromium has. Every other check runs in both, but for two steps: which
// font a caption is drawn with (CSS.getPlatformFontsForNode) and a commit of
// text without keys into the attack box (Input.insertText), which only the
// DevTools protocol has.
const chromiumOnly = {
    'a click on the fighter forces no layout':
        'counts layouts with the DevTools protocol (Performance.getMetrics)',
    'txtMax filters composed and committed characters as typed ones':
        'composes with the DevTools protocol (Input.imeSetComposition); WebDriver BiDi has no input method',
    'screen readers get the attack as shown, without invisible characters':
        'reads the accessibility tree with the DevTools protocol (Accessibility.getFullAXTree)',
    'the language buttons: one group with a name in the page language, each name in its own language':
        'reads the accessibility tree with the DevTools protocol (Accessibility.getFullAXTree)',
    'installable: a manifest with name, icons and colours, and no installability errors':
        'asks Chromium\'s installability checks (Page.getInstallabilityErrors, Page.getAppManifest); Firefox installs no web apps',
    'with cookies and storage blocked the refused service worker goes unnoticed and the page works':
        'blocks storage through a Chromium profile\'s preferences',
    'on a phone the window scales as a whole, nothing clipped, no horizontal scrolling':
        'emulates a phone (isMobile: a coarse pointer, touch), which Firefox\'s WebDriver BiDi does not',
};

// Faults of the page that a check finds in Firefox and that are not mended
// yet: the check still runs, and fails should it pass, so that the entry
// goes once the fault is mended.
const firefoxFaults = {};

async function check(name, body) {
    if (engine.name !== 'chromium' && name in chromiumOnly) {
        skipped++;
        console.log(`skip ${name}: ${chromiumOnly[name]}`);
        return;
    }
    const knownFault = engine.name === 'firefox' ? firefoxFaults[name] : undefined;
    try {
        await body();
        if (knownFault === undefined) {
            passed++;
            console.log(`ok   ${name}`);
        } else {
            failed++;
            console.log(`FAIL ${name}: passes, though listed as a fault of the page in Firefox`);
        }
    } catch (error) {
        if (knownFault === undefined) {
            failed++;
            console.log(`FAIL ${name}: ${error.message}`);
        } else {
            skipped++;
            console.log(`skip ${name}: fails as known (${error.message}): ${knownFault}`);
        }
    }
}

async function shoot(page, name) {
    if (process.env.WEB_TEST_SHOTS) {
        await page.screenshot({path: path.join(process.env.WEB_TEST_SHOTS, `${name}.png`)});
    }
}

function expect(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

// The site, as any static web host serves it: with the file's date, and no
// Cache-Control, so that the browser's HTTP cache may keep a file for a tenth
// of its age. /deploy/ is a second site, deployed during the tests; /elsewhere
// a page to leave to.
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
               '.png': 'image/png', '.gif': 'image/gif',
               '.webmanifest': 'application/manifest+json'};
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vostrimel-web-'));
const deployed = path.join(scratch, 'deploy');
const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (name === '/elsewhere') {
        response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'}).end('<!DOCTYPE html><link rel="icon" href="data:,"><title>Elsewhere</title>');
        return;
    }
    let root = site;
    if (name.startsWith('/deploy/')) {
        root = deployed;
        name = name.slice('/deploy'.length);
    }
    if (name.endsWith('/')) {
        name += 'index.html';
    }
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
        response.writeHead(403).end();
        return;
    }
    fs.readFile(file, (error, data) => {
        if (error) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                                 'Last-Modified': fs.statSync(file).mtime.toUTCString()});
        response.end(data);
    });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const pageUrl = `${origin}/`;

// Fonts as the desktop window has them: the system's, and the Tahoma that
// Debian's Wine fonts bring; then a machine with only the Liberation fonts.
function fontConfig(name, body) {
    const file = path.join(scratch, `${name}.conf`);
    fs.writeFileSync(file, `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n` +
                           `<fontconfig>${body}<cachedir>${scratch}/cache-${name}</cachedir></fontconfig>\n`);
    return file;
}
const tahomaFonts = fontConfig('tahoma', '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>' +
                                         '<dir>/usr/share/wine/fonts</dir>');
const liberationFonts = fontConfig('liberation', '<dir>/usr/share/fonts/truetype/liberation</dir>' +
    '<alias><family>sans-serif</family><prefer><family>Liberation Sans</family></prefer></alias>' +
    '<alias><family>monospace</family><prefer><family>Liberation Mono</family></prefer></alias>');

// Chromium keeps its crash-report database under the config home whatever
// the profile (~/.config/chromium/Crash Reports), Firefox its caches under the
// cache home: the scratch folder is their home.
function browserEnv(fonts) {
    return {...process.env, FONTCONFIG_FILE: fonts, XDG_CONFIG_HOME: path.join(scratch, 'config'),
            XDG_CACHE_HOME: path.join(scratch, 'cache')};
}
async function launch(fonts) {
    return engine.launch({env: browserEnv(fonts)});
}

function watch(page, where) {
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning') {
            problems.push(`${where}: console ${message.type()}: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => problems.push(`${where}: ${error.message}`));
    return page;
}

async function open(context, url, where) {
    const page = watch(await context.newPage(), where);
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    return page;
}

// The design values, set directly: typing would go through the key filter.
async function reset(page) {
    await page.click('#optEng');
    await page.$eval('#txtMax', (box) => {
        box.value = '9';
    });
    await page.setChecked('#chkDouble input', false);
}
const setMax = (page, text) => page.$eval('#txtMax', (box, text) => {
    box.value = text;
}, text);

const attackOf = (page) => page.$eval('#announcer', (element) => element.textContent);
// Whether a handler composed is told by a text that no attack holds, put
// where the page shows its attack: two attacks in a row can be the same text
// (1 in 1.2 million at length 9), an English and a German one too (1 in 16
// million).
const noAttack = 'no attack';
const showNoAttack = (page) => page.evaluate((text) => {
    document.getElementById('txtAttack').value = text;
    document.getElementById('announcer').textContent = text;
}, noAttack);
const shownOf = (page) => page.$eval('#txtAttack', (element) => element.value);
const maxOf = (page) => page.$eval('#txtMax', (element) => element.value);

async function boxOf(page, id) {
    return page.evaluate((id) => {
        const window = document.getElementById('frmMain').getBoundingClientRect();
        const box = document.getElementById(id).getBoundingClientRect();
        return [box.left - window.left, box.top - window.top, box.width, box.height];
    }, id);
}

// The built-in words of a language, as vostrimel-attacks prints them, and
// the digits by which a link names an entry's place in its table.
function builtInWords(language) {
    const printed = execFileSync(path.join(path.dirname(expectations), '..', 'vostrimel-attacks'), ['--print-words', language],
                                 {encoding: 'utf8'});
    const words = {};
    let table = null;
    for (const line of printed.split('\n').filter((line) => line !== '' && !line.startsWith('#'))) {
        const section = /^\[(.*)\]$/.exec(line);
        if (section !== null) {
            table = {'casters': 'casters', 'openings': 'openings', 'middle words': 'middleWords', 'closings': 'closings'}[section[1]];
            words[table] = [];
        } else {
            words[table].push(line);
        }
    }
    return words;
}
const linkDigits = '0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ';

// Attacks the page made, checked by the native library's own shape test.
function checkNatively(rows) {
    const input = rows.map((row) => JSON.stringify(row)).join('\n') + '\n';
    try {
        return execFileSync(expectations, ['check'], {input, encoding: 'utf8'});
    } catch (error) {
        throw new Error(`native check: ${error.stdout}`);
    }
}

// Twips / 15, as the desktop window places its controls.
const layout = {picGenerate: [256, 0, 49, 89], lblGenerate: [253, 88, 57, 17],
                txtAttack: [8, 8, 241, 78], optEng: [8, 104, 65, 19], optDe: [72, 104, 65, 19],
                chkDouble: [144, 104, 169, 19], lblMax: [30, 86, 129, 17], txtMax: [8, 84, 17, 21]};
const captions = {
    en: {lblGenerate: 'Generate', chkDouble: 'allow double words', lblMax: 'maximum lenght (3-9)',
         optEng: 'English', optDe: 'Deutsch'},
    de: {lblGenerate: 'Generieren', chkDouble: 'doppelte Wörter erlauben', lblMax: 'maximale Länge (3-9)',
         optEng: 'English', optDe: 'Deutsch'},
};

// Every caption within its control's box, in both languages.
async function captionsFit(page) {
    const overflows = [];
    for (const language of ['optDe', 'optEng']) {
        await page.click(`#${language}`);
        overflows.push(...await page.evaluate(() => {
            const found = [];
            for (const id of ['lblGenerate', 'lblMax', 'optEng', 'optDe', 'chkDouble']) {
                const control = document.getElementById(id);
                const box = control.getBoundingClientRect();
                const range = document.createRange();
                range.selectNodeContents(control);
                const text = range.getBoundingClientRect();
                const window = document.getElementById('frmMain').getBoundingClientRect();
                if (text.right > Math.min(box.right, window.right) + 0.01 || text.left < box.left - 0.01 ||
                    control.scrollWidth > control.clientWidth) {
                    found.push(`${id} "${control.textContent}" ends at ${text.right - box.left} of ${box.width}`);
                }
            }
            return found;
        }));
    }
    expect(overflows.length === 0, overflows.join('; '));
}

// The font each caption is drawn with, which only Chromium tells (null elsewhere).
async function fontsOf(page) {
    if (!engine.devtools) {
        return null;
    }
    const session = await page.context().newCDPSession(page);
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const {root} = await session.send('DOM.getDocument');
    const used = {};
    for (const id of ['lblMax']) {
        const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector: `#${id}`});
        const {fonts} = await session.send('CSS.getPlatformFontsForNode', {nodeId});
        used[id] = fonts.map((font) => font.familyName).join(', ');
    }
    await session.detach();
    return used;
}

await check('the whole site stays under its budget of 250 KB', () => {
    const sizes = fs.readdirSync(site).map((name) => [name, fs.statSync(path.join(site, name)).size]);
    const total = sizes.reduce((sum, [, size]) => sum + size, 0);
    console.log(`     ${total} bytes: ${sizes.map(([name, size]) => `${name} ${size}`).join(', ')}`);
    expect(total < 250000, `${total} bytes`);
});

const browser = await launch(tahomaFonts);
const context = await browser.newContext({viewport: {width: 800, height: 400}});
await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin});
const page = await open(context, pageUrl, 'served');

await check('the window: its title, size and every control where the layout puts it', async () => {
    expect(await page.title() === `Vostrimel ${version}`, `title "${await page.title()}"`);
    const window = await page.$eval('#frmMain', (element) => {
        const box = element.getBoundingClientRect();
        return [box.width, box.height];
    });
    expect(window.join() === '309,124', `window ${window}`);
    for (const [id, expected] of Object.entries(layout)) {
        const box = await boxOf(page, id);
        expect(box.join() === expected.join(), `${id} at ${box}, not ${expected}`);
    }
});

await check('the start: English captions, "9", doubles off, English selected, a first attack', async () => {
    for (const [id, caption] of Object.entries(captions.en)) {
        const text = (await page.textContent(`#${id}`)).trim();
        expect(text === caption, `${id} "${text}"`);
    }
    expect(await maxOf(page) === '9', 'txtMax');
    expect(await page.isChecked('#optEng input') && !await page.isChecked('#optDe input'), 'options');
    expect(!await page.isChecked('#chkDouble input'), 'chkDouble checked');
    expect((await shownOf(page)).replaceAll('\n', ' ') === await attackOf(page), 'the placeholder is still shown');
    expect(await page.getAttribute('html', 'lang') === 'en', 'lang');
    checkNatively([['en', 9, false, await attackOf(page)]]);
});

await check('colours, fonts and the fighter transparent on the orange', async () => {
    const styles = await page.evaluate(() => {
        const style = (id) => getComputedStyle(document.getElementById(id));
        return [style('frmMain').backgroundColor, style('frmMain').color, style('txtAttack').backgroundColor,
                style('txtAttack').color, style('txtMax').backgroundColor, style('txtMax').color,
                style('picGenerate').backgroundColor];
    });
    expect(styles.join(';') === 'rgb(255, 128, 0);rgb(255, 255, 0);rgb(255, 128, 0);rgb(255, 255, 0);' +
                                'rgb(128, 0, 128);rgb(255, 255, 0);rgba(0, 0, 0, 0)', styles.join(';'));
    const corners = await page.$eval('#picGenerate img', (image) => {
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(image, 0, 0);
        const alpha = (x, y) => context.getImageData(x, y, 1, 1).data[3];
        return [image.naturalWidth, image.naturalHeight, alpha(0, 0), alpha(45, 0), alpha(0, 86), alpha(23, 40)];
    });
    expect(corners.join() === '46,87,0,0,0,255', `picture ${corners}`);
    const fonts = await fontsOf(page);
    if (fonts !== null) {
        console.log(`     font used: ${fonts.lblMax}`);
        expect(fonts.lblMax.includes('Tahoma'), `captions in ${fonts.lblMax}, not Tahoma`);
    }
});

await check('every caption fits its control, with Tahoma', () => captionsFit(page));

// Lines of `text` in the attack box: laid out by a copy of the box with every
// computed style but its height; clipped when the box itself must scroll.
const attackLines = (page, text) => page.$eval('#txtAttack', (box, text) => {
    const kept = box.value;
    box.value = text;
    const style = getComputedStyle(box);
    const copy = document.createElement('div');
    for (const property of style) {
        copy.style.setProperty(property, style.getPropertyValue(property));
    }
    copy.style.height = 'auto';
    copy.style.bottom = 'auto';
    copy.textContent = text;
    document.body.appendChild(copy);
    const lines = (copy.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) /
                  parseFloat(style.lineHeight);
    const clipped = box.scrollHeight > box.clientHeight;
    const widths = ['i', 'M', 'Ü'].map((letter) => {
        copy.textContent = letter.repeat(10);
        copy.style.width = 'max-content';
        return copy.getBoundingClientRect().width;
    });
    copy.remove();
    box.value = kept;
    return {lines: Math.round(lines), clipped, monospaced: widths[0] === widths[1] && widths[1] === widths[2]};
}, text);

await check('the attack box: 26 characters a line, five lines, nothing clipped', async () => {
    for (const [text, lines] of [['M'.repeat(26), 1], ['M'.repeat(27), 2], ['ÜÄgjy'.repeat(26), 5]]) {
        const shown = await attackLines(page, text);
        expect(shown.lines === lines && !shown.clipped && shown.monospaced, `"${text.slice(0, 30)}": ${JSON.stringify(shown)}`);
    }
    expect((await attackLines(page, 'ÜÄgjy'.repeat(27))).clipped, 'a sixth line fits, so the five are not measured');
});

// The rows of the attack box (inside its border) where `text` puts ink, as
// the screen shows it; the box unfocused, so that no caret is drawn.
async function inkRows(view, text) {
    await view.$eval('#txtAttack', (box, text) => {
        box.blur();
        box.value = text;
    }, text);
    const shot = await pixelsOf(await view.locator('#txtAttack').screenshot(), view.context());
    // Yellow ink on the orange: green well above the orange's 128.
    const rows = [];
    for (let y = 2; y < shot.height - 2; y++) {
        for (let x = 2; x < shot.width - 2; x++) {
            if (shot.data[(y * shot.width + x) * 4 + 1] > 160) {
                rows.push(y);
                break;
            }
        }
    }
    return rows;
}

// A capital umlaut at a line start keeps its dots clear of the descenders
// above it, and inside the box on the first line.
async function umlautsClear(view) {
    const descenders = await inkRows(view, 'gjpqy'.repeat(5));
    const dots = await inkRows(view, ' \nÜberschall-');
    const gap = Math.min(...dots) - Math.max(...descenders);
    expect(descenders.length > 0 && dots.length > 0 && gap > 0, `the dots of Ü ${gap} rows below the descenders above`);
    const first = await inkRows(view, 'Überschall-');
    expect(Math.min(...first) > 2, `the dots of Ü on the first line at row ${Math.min(...first)} of the box`);
    await view.click('#picGenerate');
}

await check('a click on the fighter, Space and Enter on it show new attacks', async () => {
    const seen = [];
    for (const act of [() => page.click('#picGenerate'), () => page.keyboard.press('Space'),
                       () => page.keyboard.press('Enter'), () => page.click('#picGenerate img')]) {
        await showNoAttack(page);
        await act();
        const attack = await attackOf(page);
        expect(attack !== noAttack, `no new attack after ${act}`);
        expect((await shownOf(page)).replaceAll('\n', ' ') === attack, 'box and announcement differ');
        seen.push(['en', 9, false, attack]);
    }
    expect(await page.evaluate(() => document.activeElement.id) === 'picGenerate', 'the fighter lost the focus');
    checkNatively(seen);
});

await check('the language buttons set the captions, the page language, and compose at once', async () => {
    await showNoAttack(page);
    await page.click('#optDe');
    const german = await attackOf(page);
    expect(german !== noAttack, 'no new attack on Deutsch');
    for (const [id, caption] of Object.entries(captions.de)) {
        expect((await page.textContent(`#${id}`)).trim() === caption, `${id} after Deutsch`);
    }
    expect(await page.getAttribute('html', 'lang') === 'de', 'lang after Deutsch');
    expect(await page.getAttribute('#txtAttack', 'aria-label') === 'Attacke', 'attack box name');
    const rows = [['de', 9, false, german]];
    for (let i = 0; i < 20; i++) {
        await page.click('#picGenerate');
        rows.push(['de', 9, false, await attackOf(page)]);
    }
    expect(rows.some((row) => row[3].includes('-')), 'no German compound in 21 attacks');
    checkNatively(rows);
    await showNoAttack(page);
    await page.click('#optEng label, #optEng');
    expect(await page.getAttribute('html', 'lang') === 'en', 'lang after English');
    expect((await page.textContent('#lblMax')) === captions.en.lblMax, 'captions after English');
    const back = await attackOf(page);
    expect(back !== noAttack, 'no new attack on English');
    checkNatively([['en', 9, false, back]]);
});

// Back to the page, loaded anew with the form state that the browser
// restores, and restored whole from the back-forward cache (which Playwright
// turns off unless asked).
await check('after Back, with and without the back-forward cache, captions, lang, tables and attack follow the language', async () => {
    const cached = await engine.launch({env: browserEnv(tahomaFonts), keepBackForwardCache: true});
    try {
        for (const [how, from, persisted] of [['loaded anew', browser, false], ['from the cache', cached, true]]) {
            const visit = await from.newContext();
            await visit.addInitScript(() => window.addEventListener('pageshow', (event) => {
                window.shownFromCache = event.persisted;
            }));
            const view = await open(visit, pageUrl, `back ${how}`);
            await view.click('#optDe');
            await view.click('#chkDouble');
            await view.click('#picGenerate');
            await view.goto(`${origin}/elsewhere`);
            await view.goBack({waitUntil: 'commit'}); // a page from the cache fires no load
            await view.waitForSelector('body[data-ready="true"]');
            await shoot(view, `back-${persisted ? 'cached' : 'anew'}`);
            const state = await view.evaluate(() => ({
                persisted: window.shownFromCache, lang: document.documentElement.lang,
                de: document.querySelector('#optDe input').checked, doubles: document.querySelector('#chkDouble input').checked}));
            expect(state.persisted === persisted, `${how}: pageshow persisted ${state.persisted}`);
            expect(state.de && state.lang === 'de', `${how}: Deutsch ${state.de}, lang ${state.lang}`);
            for (const [id, caption] of Object.entries(captions.de)) {
                const text = (await view.textContent(`#${id}`)).trim();
                expect(text === caption, `${how}: ${id} "${text}"`);
            }
            expect(await view.getAttribute('#txtAttack', 'aria-label') === 'Attacke', `${how}: attack box name`);
            const rows = [['de', 9, state.doubles, await attackOf(view)]];
            for (let i = 0; i < 10; i++) {
                await view.click('#picGenerate');
                rows.push(['de', 9, state.doubles, await attackOf(view)]);
            }
            expect(rows.some((row) => row[3].includes('-')), `${how}: no German compound in 11 attacks`);
            checkNatively(rows);
            await visit.close();
        }
    } finally {
        await cached.close();
    }
});

await check('double words: none in 300 attacks at length 9 with the box unchecked', async () => {
    expect(await maxOf(page) === '9' && !await page.isChecked('#chkDouble input'), 'settings');
    const rows = [];
    for (let i = 0; i < 300; i++) {
        await page.click('#picGenerate');
        rows.push(['en', 9, false, await attackOf(page)]);
    }
    checkNatively(rows);
});

// A click lays the page out once, when it is drawn: nothing in the handler
// forces a layout of its own.
await check('a click on the fighter forces no layout', async () => {
    await reset(page);
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const layouts = async () => (await session.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'LayoutCount').value;
    const before = await layouts();
    await page.evaluate(() => {
        for (let i = 0; i < 100; i++) {
            document.getElementById('picGenerate').click();
        }
    });
    const forced = await layouts() - before;
    await session.detach();
    expect(forced <= 1, `${forced} layouts for 100 clicks`);
});

// Real keys in txtMax, one case a row: how the box is set up, what is typed, what it holds.
await check('txtMax takes a digit 3 to 9 or Backspace only when empty or its one character is selected', async () => {
    const cases = [
        ['caret after the 9', 'End', '5', '9'], ['caret after the 9', 'End', 'Backspace', '9'],
        ['the 9 selected', 'click', '5', '5'], ['the 9 selected', 'click', '2', '9'],
        ['the 9 selected', 'click', 'a', '9'], ['the 9 selected', 'click', 'Backspace', ''],
        ['the 9 selected', 'click', 'Control+V', '9'], ['the 9 selected', 'click', 'Enter', '9'],
        ['the 9 selected', 'click', 'Shift+Digit5', '9'],
        ['empty', 'clear', '7', '7'], ['empty', 'clear', '3', '3'], ['empty', 'clear', '0', ''],
        ['empty', 'clear', 'Shift+KeyA', ''], ['empty', 'clear', 'Space', ''],
    ];
    await reset(page);
    for (const [setup, how, key, expected] of cases) {
        await setMax(page, '9');
        await page.click('#txtMax');
        if (how === 'End') {
            await page.keyboard.press('End');
        } else if (how === 'clear') {
            await page.keyboard.press('Backspace');
            expect(await maxOf(page) === '', `Backspace did not clear the selected digit before ${key}: "${await maxOf(page)}" ${await page.$eval('#txtMax', (box) => [box.selectionStart, box.selectionEnd, document.activeElement.id])}`);
        }
        await page.keyboard.press(key);
        const held = await maxOf(page);
        expect(held === expected, `${setup}, ${key}: "${held}", not "${expected}"`);
    }
    // One digit in, the box takes no second one; letters not on the keyboard neither.
    await setMax(page, '');
    await page.keyboard.type('ä7ß8');
    expect(await maxOf(page) === '7', `typing ä7ß8 into the empty box gave "${await maxOf(page)}"`);
});

await check('txtMax filters composed and committed characters as typed ones', async () => {
    const session = await context.newCDPSession(page);
    const compose = async (preedit, commit) => {
        await session.send('Input.imeSetComposition', {text: preedit, selectionStart: preedit.length,
                                                       selectionEnd: preedit.length});
        await session.send('Input.insertText', {text: commit});
    };
    await reset(page);
    await setMax(page, '');
    await page.focus('#txtMax');
    await compose('´', 'é');
    expect(await maxOf(page) === '', `a composed é went in: "${await maxOf(page)}"`);
    await compose('4', '4');
    expect(await maxOf(page) === '4', `a composed 4 did not: "${await maxOf(page)}"`);
    await setMax(page, '');
    await page.keyboard.insertText('2x58');
    expect(await maxOf(page) === '5', `a commit of 2x58 gave "${await maxOf(page)}"`);
    await session.detach();
});

await check('a paste into txtMax, and Generate writes back only a clamped number', async () => {
    const cases = [['12', '9'], ['5.5', '5.5'], [' 6', ' 6'], ['7x', '7x'], ['abc', '3'], ['', '3'], ['2.5', '3'],
                   ['0.' + '0'.repeat(400) + '1', '3']];
    await reset(page);
    for (const [pasted, after] of cases) {
        await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
        await setMax(page, '');
        await page.focus('#txtMax');
        await page.keyboard.press('Shift+Insert');
        expect(await maxOf(page) === pasted, `pasting "${pasted}" gave "${await maxOf(page)}"`);
        await page.click('#picGenerate');
        expect(await maxOf(page) === after, `after pasting "${pasted.slice(0, 20)}": "${await maxOf(page)}"`);
    }
    await setMax(page, '3');
    const rows = [];
    for (let i = 0; i < 40; i++) {
        await page.click('#picGenerate');
        rows.push(['en', 3, false, await attackOf(page)]);
    }
    checkNatively(rows);
    expect(await maxOf(page) === '3', 'the 3 was rewritten');
});

// The box left with its digit still selected, by a click elsewhere or by
// Tab and Shift+Tab: the next click selects the digit again, so a typed digit
// replaces it.
await check('a click on txtMax selects its digit again after the focus left it with the digit selected', async () => {
    await reset(page);
    const ways = [];
    for (let i = 0; i < 12; i++) {
        ways.push(['a click on the fighter', async () => {
            await page.click('#txtMax');
            await page.click('#picGenerate');
        }]);
    }
    for (let i = 0; i < 6; i++) {
        ways.push(['Tab in, Shift+Tab out', async () => {
            await page.focus('#chkDouble input');
            await page.keyboard.press('Tab');
            await page.keyboard.press('Shift+Tab');
        }]);
    }
    const failures = [];
    for (const [i, [way, leave]] of ways.entries()) {
        await setMax(page, '9');
        await leave();
        await page.click('#txtMax');
        const digit = String(3 + (i % 6)); // never the 9 it holds
        await page.keyboard.press(digit);
        if (await maxOf(page) !== digit) {
            failures.push(`${way}: typing ${digit} gave "${await maxOf(page)}"`);
        }
    }
    expect(failures.length === 0, `${failures.length} of ${ways.length}: ${failures.slice(0, 3).join('; ')}`);
});

await check('a click on lblMax puts the caret into txtMax with its digit selected', async () => {
    await reset(page);
    await page.focus('#picGenerate');
    await page.click('#lblMax');
    const state = await page.$eval('#txtMax', (box) => [document.activeElement === box, box.selectionStart, box.selectionEnd]);
    expect(state.join() === 'true,0,1', `focus and selection ${state}`);
    const attack = await attackOf(page);
    await page.click('#lblGenerate');
    expect(await attackOf(page) === attack, 'lblGenerate acted');
});

await check('the attack box selects all on a click and discards every typed character', async () => {
    await reset(page);
    await page.click('#txtAttack');
    const [start, end, length] = await page.$eval('#txtAttack', (box) => [box.selectionStart, box.selectionEnd, box.value.length]);
    expect(start === 0 && end === length, `selection ${start}..${end} of ${length}`);
    const before = await shownOf(page);
    for (const key of ['x', 'Shift+KeyA', 'Enter', 'Backspace', 'Space', 'Control+V', 'Control+X', 'Escape']) {
        await page.keyboard.press(key);
    }
    await page.keyboard.type('äß€');
    if (engine.devtools) { // a commit without keys, as an input method makes one
        await page.keyboard.insertText('typed');
    }
    expect(await shownOf(page) === before, `the attack changed to "${await shownOf(page)}"`);
    await page.keyboard.press('Delete'); // a key without a character, which the box lets through
    expect(await shownOf(page) === '', 'Delete did not remove the selection');
    await page.click('#picGenerate');
});

await check('a copy holds the attack without break spaces and without invisible characters', async () => {
    await reset(page);
    await page.click('#optDe');
    let attack = '';
    for (let i = 0; i < 200 && !attack.includes('- '); i++) {
        await page.click('#picGenerate');
        attack = await attackOf(page);
    }
    expect(attack.includes('- '), 'no German attack with a break space in 200');
    await page.click('#txtAttack');
    await page.keyboard.press('Control+C');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    expect(copied === attack.replaceAll('- ', '-'), `copied "${copied}" of "${attack}"`);
    expect(!/[\u00a0\u00ad\u200b-\u200f\u2060-\u2064\ufeff]/.test(copied), `invisible characters in "${copied}"`);
    await page.click('#optEng');
});

// Part of an attack as the page shows it (its first line break stands for a
// break space), selected from `start` to `end`: no break space in the copy.
await check('a copy of any part of the attack holds no break space, at its ends or inside', async () => {
    await reset(page);
    const shown = 'Sensei Yuki Phönix-Donner-\nWind-Tornado- Hagel';
    const parts = [[26, 46, 'Wind-Tornado-Hagel'], [27, 46, 'Wind-Tornado-Hagel'], [12, 27, 'Phönix-Donner-'],
                   [19, 32, 'Donner-Wind-'], [32, 46, 'Tornado-Hagel'], [11, 19, ' Phönix-'], [7, 12, 'Yuki '],
                   [12, 18, 'Phönix']];
    for (const [start, end, copied] of parts) {
        await page.evaluate(() => navigator.clipboard.writeText('before'));
        await page.$eval('#txtAttack', (box, [shown, start, end]) => {
            box.value = shown;
            box.focus();
            box.setSelectionRange(start, end);
        }, [shown, start, end]);
        await page.keyboard.press('Control+C');
        const got = await page.evaluate(() => navigator.clipboard.readText());
        expect(got === copied, `${start} to ${end}: copied ${JSON.stringify(got)}, not ${JSON.stringify(copied)}`);
    }
    await page.click('#picGenerate');
});

await check('lines break where the page breaks them, at spaces only: German chains at the break spaces', async () => {
    await reset(page);
    const breaks = [];
    for (let i = 0; i < 200; i++) {
        if (i % 50 === 0) {
            await page.click(i < 50 ? '#optEng' : '#optDe');
        }
        await page.click('#picGenerate');
        // Where the box's own layout starts each line: a copy of the box with
        // every computed style, measured character by character.
        breaks.push(...await page.$eval('#txtAttack', (box) => {
            const copy = document.createElement('div');
            const style = getComputedStyle(box);
            for (const property of style) {
                copy.style.setProperty(property, style.getPropertyValue(property));
            }
            copy.style.position = 'absolute';
            copy.style.left = '0';
            copy.style.top = '300px';
            copy.style.bottom = 'auto';
            copy.textContent = box.value;
            document.body.appendChild(copy);
            const text = copy.firstChild;
            const range = document.createRange();
            const found = [];
            let top = null;
            let lines = 0;
            for (let i = 0; i < box.value.length; i++) {
                range.setStart(text, i);
                range.setEnd(text, i + 1);
                const rect = range.getClientRects()[0];
                if (!rect) {
                    continue;
                }
                if (top === null || rect.top > top + 1) {
                    lines++;
                    if (top !== null && box.value[i - 1] !== '\n') {
                        found.push(`line starts at "${box.value.slice(i)}", not after a line break, in "${box.value}"`);
                    }
                    top = rect.top;
                }
            }
            copy.style.height = 'auto';
            if (Math.max(box.clientHeight, copy.clientHeight) !== box.scrollHeight) {
                found.push(`the box is ${box.scrollHeight} high inside, its copy ${copy.clientHeight}: "${box.value}"`);
            }
            copy.remove();
            return found;
        }));
    }
    expect(breaks.length === 0, breaks.slice(0, 3).join('; '));
    await page.click('#optEng');
});

// What a screen reader gets from the attack box is what it shows: the
// lines as the box breaks them, no invisible characters.
const invisible = /[\u00ad\u180e\u200b-\u200f\u202a-\u202e\u2060-\u2064\ufeff]/;
await check('screen readers get the attack as shown, without invisible characters', async () => {
    await reset(page);
    await page.click('#optDe');
    let attack = '';
    for (let i = 0; i < 200 && !attack.includes('- '); i++) {
        await page.click('#picGenerate');
        attack = await attackOf(page);
    }
    expect(attack.includes('- '), 'no German attack with a break space in 200');
    const box = (await accessibleNodes(page)).filter((node) => node.role === 'textbox' && node.name === 'Attacke');
    expect(box.length === 1, `${box.length} attack boxes`);
    const value = box[0].value;
    expect(!invisible.test(value), `invisible characters in ${JSON.stringify(value)}`);
    expect(value.replaceAll('\n', ' ') === attack, `${JSON.stringify(value)} read for "${attack}"`);
    await page.click('#optEng');
});

await check('controls with roles and names for screen readers; a new attack is announced politely', async () => {
    await reset(page);
    const named = [['button', 'Generate'], ['textbox', 'Attack'], ['radio', 'English'], ['radio', 'Deutsch'],
                   ['checkbox', 'allow double words'], ['textbox', 'maximum lenght (3-9)'], ['status', '']];
    for (const [role, name] of named) {
        const count = await page.getByRole(role, name ? {name, exact: true} : {}).count();
        expect(count === 1, `${count} elements of role ${role} named "${name}"`);
    }
    await page.click('#picGenerate');
    const announced = await page.$eval('#announcer', (element) => [element.getAttribute('role'), element.textContent]);
    expect(announced[0] === 'status' && announced[1] === await attackOf(page) && announced[1].length > 0, 'announcement');
});

// Chromium's own accessibility tree, as screen readers get it.
async function accessibleNodes(page) {
    const session = await page.context().newCDPSession(page);
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role?.value, name: node.name?.value ?? '', value: node.value?.value,
        children: (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean)}));
}

await check('the language buttons: one group with a name in the page language, each name in its own language', async () => {
    await reset(page);
    for (const [button, group] of [['#optDe', 'Sprache'], ['#optEng', 'Language']]) {
        await page.click(button);
        const groups = (await accessibleNodes(page)).filter((node) => node.role === 'radiogroup');
        expect(groups.length === 1 && groups[0].name === group, `groups ${JSON.stringify(groups.map((node) => node.name))}, not "${group}"`);
        const languages = await page.evaluate(() => ['optEng', 'optDe'].map((id) => document.getElementById(id).closest('[lang]').lang));
        expect(languages.join() === 'en,de', `English and Deutsch in ${languages}`);
    }
    const radios = await page.$$eval('[role="radiogroup"] input[type="radio"]', (inputs) => inputs.length);
    expect(radios === 2, `${radios} option buttons in the group`);
});

// Pixels of a PNG, read by the browser itself on a blank page.
// One blank page for it in each browser context (`on`).
const decoders = new Map();
async function pixelsOf(png, on = context) {
    if (!decoders.has(on)) {
        decoders.set(on, watch(await on.newPage(), 'decoder'));
    }
    return decoders.get(on).evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(image, 0, 0);
        return {width: image.width, height: image.height, data: Array.from(context.getImageData(0, 0, image.width, image.height).data)};
    }, png.toString('base64'));
}

await check('the attack box: a capital umlaut at a line start stays clear of the line above', () => umlautsClear(page));

// Each control with the focus and without, the caret and the selection made
// invisible: what differs is the focus indicator.
await check('a visible focus indicator on every control that takes the focus', async () => {
    await reset(page);
    await page.evaluate(() => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync('* { caret-color: transparent !important; } ' +
                          '::selection { background: transparent !important; color: rgb(255, 255, 0) !important; }');
        document.adoptedStyleSheets = [sheet];
    });
    const missing = [];
    try {
        for (const [selector, area] of [['#picGenerate', 'picGenerate'], ['#txtAttack', 'txtAttack'], ['#optEng input', 'optEng'],
                                        ['#optDe input', 'optDe'], ['#chkDouble input', 'chkDouble'], ['#txtMax', 'txtMax']]) {
            const clip = await page.$eval(`#${area}`, (element) => {
                const box = element.getBoundingClientRect();
                return {x: box.left - 3, y: box.top - 3, width: box.width + 6, height: box.height + 6};
            });
            await page.evaluate(() => document.activeElement?.blur());
            const before = await pixelsOf(await page.screenshot({clip}));
            await page.keyboard.press('Shift'); // the focus comes from the keyboard
            await page.focus(selector);
            const after = await pixelsOf(await page.screenshot({clip}));
            await shoot(page, `focus-${area}`);
            let differ = 0;
            for (let i = 0; i < before.data.length; i += 4) {
                differ += before.data.slice(i, i + 3).join() !== after.data.slice(i, i + 3).join() ? 1 : 0;
            }
            if (differ < 20) {
                missing.push(`${area}: ${differ} pixels change`);
            }
        }
    } finally {
        await page.evaluate(() => {
            document.adoptedStyleSheets = [];
            document.activeElement?.blur();
        });
    }
    expect(missing.length === 0, missing.join('; '));
});

await check('no text is selected by clicks on the captions', async () => {
    await reset(page);
    const selected = [];
    for (const id of ['lblGenerate', 'lblMax', 'optEng', 'chkDouble']) {
        const box = await page.$eval(`#${id}`, (element) => {
            const range = document.createRange();
            range.selectNodeContents(element);
            const text = range.getBoundingClientRect();
            return [text.right - 4, text.top + text.height / 2];
        });
        await page.evaluate(() => {
            document.activeElement?.blur();
            getSelection().removeAllRanges();
        });
        await page.mouse.click(box[0], box[1], {clickCount: 3});
        // The selection's ranges: Firefox's String(getSelection()) would also
        // give the selection inside a text box.
        const text = await page.evaluate(() => {
            const selection = getSelection();
            const ranges = Array.from({length: selection.rangeCount}, (_, i) => String(selection.getRangeAt(i)));
            return document.activeElement?.id === 'txtMax' ? '' : ranges.join('');
        });
        if (text !== '') {
            selected.push(`${id}: "${text}"`);
        }
    }
    expect(selected.length === 0, selected.join('; '));
});

await check('the same generator: the WebAssembly module and the native library compose the same attacks', async () => {
    const cases = execFileSync(expectations, ['attacks', '4000'], {encoding: 'utf8', maxBuffer: 1 << 26})
                      .trim().split('\n').map((line) => JSON.parse(line));
    const readings = execFileSync(expectations, ['readings'], {encoding: 'utf8'})
                         .trim().split('\n').map((line) => JSON.parse(line));
    const differences = await page.evaluate(async ([cases, readings]) => {
        const module = await VostrimelModule();
        const tables = {en: new module.WordTables(), de: new module.WordTables()};
        module.FillWordLists(tables.en, module.WordLanguage.English);
        module.FillWordLists(tables.de, module.WordLanguage.German);
        const found = [];
        for (const [language, maxLength, allowDoubles, seed, expected] of cases) {
            const attack = module.ComposeSeeded(tables[language], maxLength, allowDoubles, seed);
            if (attack !== expected) {
                found.push(`${language} ${maxLength} ${allowDoubles} ${seed}: "${attack}", natively "${expected}"`);
            }
        }
        for (const [text, value, rewrite] of readings) {
            const reading = module.ReadMaxLength(text);
            if (reading.value !== value || reading.rewriteText !== rewrite) {
                found.push(`reading "${text.slice(0, 20)}": ${reading.value} ${reading.rewriteText}, natively ${value} ${rewrite}`);
            }
        }
        return found;
    }, [cases, readings]);
    expect(cases.length === 4000 && readings.length > 30, 'too few cases');
    expect(differences.length === 0, `${differences.length} differ: ${differences.slice(0, 3).join('; ')}`);
    console.log(`     ${cases.length} seeded attacks and ${readings.length} readings of txtMax compared one by one`);
});

// The page's own policy, from its meta tag: everything it loads is its own;
// scripts only from its files, with WebAssembly allowed.
await check('the page runs under its Content-Security-Policy without a violation, and the policy holds', async () => {
    const visit = await browser.newContext();
    try {
        await visit.addInitScript(() => document.addEventListener('securitypolicyviolation', (event) => {
            (window.violations ??= []).push(`${event.effectiveDirective} ${event.blockedURI}`);
        }));
        const view = await visit.newPage(); // not watched: this check makes a violation of its own
        await view.goto(pageUrl);
        await view.waitForSelector('body[data-ready="true"]');
        const policy = await view.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content).catch(() => '');
        expect(policy.includes("default-src 'none'") && policy.includes("script-src 'self' 'wasm-unsafe-eval'"), `policy "${policy}"`);
        await view.click('#optDe');
        await view.click('#picGenerate');
        await view.evaluate(() => navigator.serviceWorker.ready);
        expect(await view.evaluate(() => window.violations === undefined), `violations: ${await view.evaluate(() => window.violations)}`);
        const inline = await view.evaluate(() => new Promise((resolve) => {
            document.addEventListener('securitypolicyviolation', () => resolve([window.inlineRan === true, window.violations.join()]),
                                      {once: true});
            const script = document.createElement('script');
            script.textContent = 'window.inlineRan = true;';
            document.body.appendChild(script);
        }));
        expect(!inline[0] && /^script-src/.test(inline[1] ?? ''), `an inline script: ran ${inline[0]}, violations ${inline[1]}`);
    } finally {
        await visit.close();
    }
});

await check('installable: a manifest with name, icons and colours, and no installability errors', async () => {
    // Chromium offers no installs in a private window, which a plain context is.
    const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
    const persistent = await engine.launchPersistentContext(profile, {env: browserEnv(tahomaFonts)});
    try {
        const view = await open(persistent, pageUrl, 'installable');
        await view.evaluate(() => navigator.serviceWorker.ready);
        const session = await persistent.newCDPSession(view);
        const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
        expect(installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
        const {url, data} = await session.send('Page.getAppManifest');
        const manifest = JSON.parse(data);
        expect(url.endsWith('/manifest.webmanifest') && manifest.name === `Vostrimel ${version}` &&
               manifest.icons.some((icon) => icon.sizes === '512x512') && manifest.theme_color === '#ff8000',
               `manifest ${url}: ${data}`);
        // A maskable icon fills its square, and what matters lies inside the
        // circle of 40% of its size that every mask keeps: outside it, in
        // its upper half (below, the figure's body may run to the edge), only
        // the background.
        const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
        expect(maskable.length === 1, `maskable icons ${JSON.stringify(maskable)}`);
        const icon = await pixelsOf(fs.readFileSync(path.join(site, maskable[0].src)));
        expect(maskable[0].sizes === `${icon.width}x${icon.height}` && icon.width >= 512, `${maskable[0].sizes}, ${icon.width}x${icon.height}`);
        let outside = 0;
        let transparent = 0;
        for (let y = 0; y < icon.height; y++) {
            for (let x = 0; x < icon.width; x++) {
                const i = (y * icon.width + x) * 4;
                transparent += icon.data[i + 3] === 255 ? 0 : 1;
                const centre = (icon.width - 1) / 2;
                if (y < icon.height / 2 && Math.hypot(x - centre, y - centre) > 0.4 * icon.width &&
                    icon.data.slice(i, i + 3).join() !== '255,128,0') {
                    outside++;
                }
            }
        }
        expect(transparent === 0 && outside === 0, `${transparent} pixels not opaque, ${outside} outside the safe circle`);
    } finally {
        await persistent.close();
    }
});

await check('with cookies and storage blocked the refused service worker goes unnoticed and the page works', async () => {
    const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
                     JSON.stringify({profile: {default_content_setting_values: {cookies: 2}}}));
    const blocked = await engine.launchPersistentContext(profile, {env: browserEnv(tahomaFonts)});
    try {
        const before = problems.length;
        const view = await open(blocked, pageUrl, 'storage blocked');
        const refused = await view.evaluate(() => navigator.serviceWorker.register('sw.js').then(() => 'registered', (error) => error.name));
        expect(refused !== 'registered', 'the worker was not refused');
        await showNoAttack(view);
        await view.click('#picGenerate');
        expect(await attackOf(view) !== noAttack, 'no new attack');
        expect(problems.length === before, problems.slice(before).join('; '));
    } finally {
        await blocked.close();
    }
});

await check('offline: after one visit, with the network off, a reload shows the window and makes attacks', async () => {
    // The page has been loaded once; its worker takes it over once active.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    try {
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        expect(await page.$eval('#frmMain', (element) => element.getBoundingClientRect().width) === 309, 'window');
        const first = await attackOf(page);
        await showNoAttack(page);
        await page.click('#picGenerate');
        expect(await attackOf(page) !== noAttack, 'no new attack offline');
        // The reload keeps the check box as the checks before left it.
        const doubles = await page.isChecked('#chkDouble input');
        checkNatively([['en', 9, doubles, first], ['en', 9, doubles, await attackOf(page)]]);
        const fetched = await page.evaluate(() => fetch('index.html?x').then(() => 'yes', () => 'no'));
        expect(fetched === 'yes', 'the cache does not answer');
    } finally {
        await context.setOffline(false);
    }
});

// A returning visitor after a new build: the site deployed over an old one,
// both with file dates a month old (as a reproducible build dates its files),
// so that the HTTP cache holds the old files for days.
await check('a new build reaches a returning visitor on the next load, and then offline too', async () => {
    const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    const dateAll = () => {
        for (const name of fs.readdirSync(deployed)) {
            fs.utimesSync(path.join(deployed, name), monthAgo, monthAgo);
        }
    };
    // Each build's service worker, written as the build writes it.
    const writeWorker = () => execFileSync('cmake', [`-DTEMPLATE=${path.join(sources, 'web/site/sw.js.in')}`, `-DSITE=${deployed}`,
                                                     `-DVERSION=${version}`, '-P', path.join(sources, 'web/service_worker.cmake')]);
    fs.cpSync(site, deployed, {recursive: true});
    writeWorker();
    expect(fs.readFileSync(path.join(deployed, 'sw.js'), 'utf8') === fs.readFileSync(path.join(site, 'sw.js'), 'utf8'),
           'the service worker differs from the build\'s');
    dateAll();
    const visit = await browser.newContext();
    try {
        const view = await open(visit, `${origin}/deploy/`, 'deploy');
        await view.evaluate(() => navigator.serviceWorker.ready);
        await view.waitForFunction(() => navigator.serviceWorker.controller !== null);
        await view.reload();
        await view.waitForSelector('body[data-ready="true"]');
        const oldCaches = await view.evaluate(() => caches.keys());

        // The new build: a change to the style and to the script.
        fs.appendFileSync(path.join(deployed, 'style.css'), '\n#frmMain { --build: 2; }\n');
        fs.appendFileSync(path.join(deployed, 'page.js'), '\ndocument.documentElement.dataset.build = "2";\n');
        writeWorker();
        dateAll();
        const build = () => view.evaluate(() => [getComputedStyle(document.getElementById('frmMain')).getPropertyValue('--build').trim(),
                                                 document.documentElement.dataset.build]);
        await view.reload();
        await view.waitForSelector('body[data-ready="true"]');
        expect((await build()).join() === '2,2', `after one reload the style and script are ${JSON.stringify(await build())}`);
        // The new build's worker replaces the old one's cache.
        let keys = [];
        for (const deadline = Date.now() + 10000; Date.now() < deadline;) {
            keys = await view.evaluate(() => caches.keys());
            if (keys.length === 1 && !oldCaches.includes(keys[0])) {
                break;
            }
            await view.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
        }
        expect(keys.length === 1 && !oldCaches.includes(keys[0]), `caches ${JSON.stringify(keys)}, before ${JSON.stringify(oldCaches)}`);
        await visit.setOffline(true);
        await view.reload();
        await view.waitForSelector('body[data-ready="true"]');
        expect((await build()).join() === '2,2', `offline the style and script are ${JSON.stringify(await build())}`);
    } finally {
        await visit.close();
    }
});

if (screenshot) {
    await check(`a screenshot: ${screenshot}`, async () => {
        await reset(page);
        await page.click('#optDe');
        for (let i = 0; i < 100 && (await attackOf(page)).length < 70; i++) {
            await page.click('#picGenerate');
        }
        await page.mouse.move(0, 0);
        const box = await page.$eval('#frmMain', (element) => {
            const rect = element.getBoundingClientRect();
            return {x: rect.left - 12, y: rect.top - 12, width: rect.width + 24, height: rect.height + 24};
        });
        await page.screenshot({path: screenshot, clip: box});
    });
}

// Zoomed to 200% (half as many CSS pixels, each two device pixels), on a
// phone, and on a very narrow screen.
for (const [name, options, widest] of [
    ['at 200% zoom', {viewport: {width: 640, height: 360}, deviceScaleFactor: 2}, 309],
    ['on a phone', {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, 374],
    ['on a narrow screen', {viewport: {width: 280, height: 500}}, 264]]) {
    await check(`${name} the window scales as a whole, nothing clipped, no horizontal scrolling`, async () => {
        const scaled = await browser.newContext(options);
        try {
            const view = await open(scaled, pageUrl, name);
            const state = await view.evaluate((layout) => {
                const window = document.getElementById('frmMain').getBoundingClientRect();
                const scale = window.width / 309;
                const misplaced = [];
                for (const [id, [left, top, width, height]] of Object.entries(layout)) {
                    const box = document.getElementById(id).getBoundingClientRect();
                    const at = [(box.left - window.left) / scale, (box.top - window.top) / scale,
                                box.width / scale, box.height / scale];
                    if (at.some((value, i) => Math.abs(value - [left, top, width, height][i]) > 0.5)) {
                        misplaced.push(`${id} at ${at.map(Math.round)}`);
                    }
                }
                return {width: window.width, height: window.height / scale, left: window.left,
                        right: window.right, scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                        room: document.documentElement.clientWidth, misplaced};
            }, layout);
            expect(!state.scrolls && state.left >= 0 && state.right <= state.room, `scrolls sideways: ${JSON.stringify(state)}`);
            expect(Math.abs(state.width - widest) < 1 && Math.abs(state.height - 124) < 1, `window ${state.width} wide, not ${widest}`);
            expect(state.misplaced.length === 0, `not scaled with the window: ${state.misplaced}`);
            await showNoAttack(view);
            await view.click('#picGenerate');
            expect(await attackOf(view) !== noAttack, 'no new attack');
            if (options.hasTouch) {
                await view.tap('#txtMax');
                const state = await view.$eval('#txtMax', (box) => [document.activeElement === box, box.selectionStart, box.selectionEnd]);
                expect(state.join() === 'true,0,1', `a tap on txtMax: focus and selection ${state}`);
            }
        } finally {
            await scaled.close();
        }
    });
}

// Where the page cannot make attacks it says so, and no control acts.
const controls = ['#picGenerate', '#txtAttack', '#optEng input', '#optDe input', '#chkDouble input', '#txtMax'];
async function nothingActs(view, how) {
    const disabled = await view.evaluate((controls) => controls.filter((selector) => !document.querySelector(selector).disabled), controls);
    expect(disabled.length === 0, `${how}: enabled ${disabled}`);
    const before = await view.evaluate(() => [document.getElementById('txtAttack').value, document.getElementById('txtMax').value]);
    for (const id of ['picGenerate', 'optDe', 'chkDouble', 'txtMax']) {
        const box = await view.$eval(`#${id}`, (element) => {
            const rect = element.getBoundingClientRect();
            return [rect.left + 6, rect.top + rect.height / 2];
        });
        await view.mouse.click(box[0], box[1]);
    }
    await view.keyboard.type('5x');
    const after = await view.evaluate(() => [document.getElementById('txtAttack').value, document.getElementById('txtMax').value,
                                             document.querySelector('#optDe input').checked, document.querySelector('#chkDouble input').checked]);
    expect(after.join() === [...before, false, false].join(), `${how}: ${JSON.stringify(after)} after clicks and typing`);
}

await check('without WebAssembly the attack box says that no attacks can be made here, and no control acts', async () => {
    // Chromium with --jitless, Firefox with WebAssembly turned off.
    const jitless = await engine.launch({env: browserEnv(tahomaFonts), noWebAssembly: true});
    try {
        for (const [how, from, script] of [['no WebAssembly object', browser, () => delete globalThis.WebAssembly],
                                           ['no WebAssembly in the engine', jitless, null]]) {
            const visit = await from.newContext();
            if (script) {
                await visit.addInitScript(script);
            }
            const view = watch(await visit.newPage(), how);
            await view.goto(pageUrl);
            await view.waitForSelector('body[data-ready="unable"]');
            const [shown, announced] = await view.evaluate(() => [document.getElementById('txtAttack').value,
                                                                  document.getElementById('announcer').textContent]);
            expect(shown.includes('No attacks here') && shown.includes('WebAssembly') && announced === shown, `${how}: "${shown}", announced "${announced}"`);
            await nothingActs(view, how);
            await shoot(view, `no-webassembly${script ? '' : '-jitless'}`);
            await visit.close();
        }
    } finally {
        await jitless.close();
    }
});

await check('without JavaScript the window says that no attacks can be made here, and no control acts', async () => {
    const visit = await browser.newContext({javaScriptEnabled: false});
    try {
        const view = watch(await visit.newPage(), 'no JavaScript');
        await view.goto(pageUrl);
        const message = await view.evaluate(() => {
            const shown = [...document.querySelectorAll('#frmMain noscript *')].filter((element) => element.checkVisibility());
            const window = document.getElementById('frmMain').getBoundingClientRect();
            return shown.map((element) => {
                const box = element.getBoundingClientRect();
                return {text: element.textContent, inside: box.left >= window.left && box.right <= window.right &&
                        box.top >= window.top && box.bottom <= window.bottom && box.width > 200};
            });
        });
        expect(message.length > 0 && message[0].inside && message[0].text.includes('No attacks here') &&
               message[0].text.includes('JavaScript'), `message ${JSON.stringify(message)}`);
        await nothingActs(view, 'no JavaScript');
        await shoot(view, 'no-javascript');
    } finally {
        await visit.close();
    }
});

// Pixel art stays sharp when scaled: every device pixel of the fighter is a
// colour of the picture or the orange behind it, none a blend of two (but
// along the picture's own edges).
await check('the fighter pixel-sharp at device pixel ratios 1.5 and 3', async () => {
    for (const ratio of [1.5, 3]) {
        const scaled = await browser.newContext({viewport: {width: 400, height: 200}, deviceScaleFactor: ratio});
        try {
            const view = await open(scaled, pageUrl, `ratio ${ratio}`);
            const colours = await view.$eval('#picGenerate img', (image) => {
                const canvas = document.createElement('canvas');
                canvas.width = image.naturalWidth;
                canvas.height = image.naturalHeight;
                const context = canvas.getContext('2d', {willReadFrequently: true});
                context.drawImage(image, 0, 0);
                const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
                const found = new Set(['255,128,0']);
                for (let i = 0; i < data.length; i += 4) {
                    if (data[i + 3] === 255) {
                        found.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
                    }
                }
                return [...found];
            });
            await view.mouse.move(0, 0);
            const shot = await pixelsOf(await view.locator('#picGenerate').screenshot({scale: 'device'}));
            // The device pixels that the picture's edges cross, partly
            // covered, may mix its border with the orange.
            const edges = await view.evaluate((ratio) => {
                const button = document.getElementById('picGenerate').getBoundingClientRect();
                const image = document.querySelector('#picGenerate img').getBoundingClientRect();
                const at = (value) => Math.floor(value * ratio);
                return {columns: [at(image.left - button.left), at(image.right - button.left)],
                        rows: [at(image.top - button.top), at(image.bottom - button.top)]};
            }, ratio);
            let blended = 0;
            for (let i = 0; i < shot.data.length; i += 4) {
                const [x, y] = [(i / 4) % shot.width, Math.floor(i / 4 / shot.width)];
                const edge = edges.columns.includes(x) || edges.rows.includes(y);
                blended += edge || colours.includes(shot.data.slice(i, i + 3).join()) ? 0 : 1;
            }
            expect(blended === 0, `at ${ratio}: ${blended} of ${shot.width * shot.height} pixels are blends`);
        } finally {
            await scaled.close();
        }
    }
});

await check('opened from disk: the window works without a server or a service worker', async () => {
    const local = await browser.newContext();
    try {
        const view = await open(local, pathToFileURL(path.join(site, 'index.html')).href, 'file');
        const first = await attackOf(view);
        await showNoAttack(view);
        await view.click('#optDe');
        const german = await attackOf(view);
        expect(german !== noAttack && await view.getAttribute('html', 'lang') === 'de', 'no German attack');
        expect(await view.evaluate(() => navigator.serviceWorker === undefined ||
                                         navigator.serviceWorker.controller === null), 'a service worker');
        checkNatively([['en', 9, false, first], ['de', 9, false, german]]);
    } finally {
        await local.close();
    }
});

// The address of the attack shown, opened in a browser that has never seen
// the page, shows that attack with its settings; each attack replaces the
// address without a new history entry.
await check('a link from the address bar brings the attack back with its language and settings', async () => {
    const visit = await browser.newContext();
    const again = await browser.newContext();
    try {
        const view = await open(visit, pageUrl, 'link');
        await view.click('#optDe');
        await setMax(view, '6');
        await view.click('#chkDouble');
        const entries = await view.evaluate(() => history.length);
        const linked = [];
        for (let i = 0; i < 12; i++) {
            await view.click('#picGenerate');
            linked.push([await view.evaluate(() => location.href), await attackOf(view), await shownOf(view)]);
        }
        expect(await view.evaluate(() => history.length) === entries, 'each attack a history entry');
        expect(new Set(linked.map(([url]) => url)).size > 6, `the address follows the attacks: ${linked.map(([url]) => url)}`);
        // The fragment names the attack's entries by their places in the built-in tables.
        const words = builtInWords('de');
        for (const [url, attack] of linked) {
            const places = [...new URL(url).hash.slice(new URL(url).hash.lastIndexOf('-') + 1)].map((digit) => linkDigits.indexOf(digit));
            const named = [words.casters[places[0]], words.openings[places[1]], ...places.slice(2, -1).map((place) => words.middleWords[place]),
                           words.closings[places.at(-1)]];
            const joined = named.slice(1).reduce((text, word) => text + (text.endsWith('-') ? '' : ' ') + word, named[0]);
            expect(joined === attack.replaceAll('- ', '-'), `${url} names "${joined}", not "${attack}"`);
        }
        for (const [url, attack, shown] of linked.slice(-3)) {
            const back = await open(again, url, 'link opened');
            const state = await back.evaluate(() => [document.documentElement.lang, document.querySelector('#optDe input').checked,
                                                     document.getElementById('txtMax').value,
                                                     document.querySelector('#chkDouble input').checked, location.href]);
            expect(await attackOf(back) === attack && await shownOf(back) === shown, `${url}: "${await attackOf(back)}", not "${attack}"`);
            expect(state.join() === ['de', true, '6', true, url].join(), `${url}: settings ${state}`);
            await back.click('#picGenerate');
            checkNatively([['de', 6, true, attack], ['de', 6, true, await attackOf(back)]]);
            await back.close();
        }
    } finally {
        await visit.close();
        await again.close();
    }
});

await check('an address that links to no attack of this version opens the page as usual', async () => {
    const visit = await browser.newContext();
    try {
        const view = await open(visit, pageUrl, 'no link');
        await view.click('#optDe');
        const good = new URL(await view.evaluate(() => location.href)).hash; // #1.12-de-9-n-…
        const [prefix, entries] = [good.slice(0, good.lastIndexOf('-') + 1), good.slice(good.lastIndexOf('-') + 1)];
        // Entries out of their tables, too few, too many middle words for the
        // length, a middle word twice (without doubles, and after itself).
        const [caster, opening, closing] = [entries[0], entries[1], entries.at(-1)];
        for (const fragment of ['#', '#garbage', good.replace(/^#[0-9.]+-/, '#0.9-'), good.replace('-de-', '-fr-'),
                                good.replace('-9-', '-2-'), prefix + 'Z'.repeat(entries.length), prefix + entries.slice(0, 2),
                                `${prefix}${caster}${opening}${'0123456'}7${closing}`, `${prefix.replace('-9-', '-3-')}${caster}${opening}01${closing}`,
                                `${prefix}${caster}${opening}404${closing}`, `${prefix.replace('-n-', '-d-')}${caster}${opening}44${closing}`,
                                `${prefix}${entries}%20`, `${good}-`]) {
            const opened = await open(visit, `${pageUrl}${fragment}`, `link ${fragment}`);
            const state = await opened.evaluate(() => [document.documentElement.lang, document.getElementById('txtMax').value,
                                                       document.querySelector('#chkDouble input').checked]);
            const attack = await attackOf(opened);
            expect(state.join() === 'en,9,false' && attack.length > 0, `${fragment}: ${state}, "${attack}"`);
            checkNatively([['en', 9, false, attack]]);
            await opened.close();
        }
    } finally {
        await visit.close();
    }
});

await browser.close();

await check('with only the Liberation fonts every caption still fits and the box keeps 26 × 5', async () => {
    const other = await launch(liberationFonts);
    try {
        const view = await open(await other.newContext(), pageUrl, 'liberation');
        const fonts = await fontsOf(view);
        if (fonts !== null) {
            console.log(`     font used: ${fonts.lblMax}`);
            expect(fonts.lblMax.includes('Liberation Sans'), `captions in ${fonts.lblMax}`);
        }
        await captionsFit(view);
        for (const [text, lines] of [['M'.repeat(26), 1], ['M'.repeat(27), 2], ['ÜÄgjy'.repeat(26), 5]]) {
            const shown = await attackLines(view, text);
            expect(shown.lines === lines && !shown.clipped && shown.monospaced, `"${text.slice(0, 30)}": ${JSON.stringify(shown)}`);
        }
        await umlautsClear(view);
    } finally {
        await other.close();
    }
});

await check('no console error or warning on any of this', async () => {
    expect(problems.length === 0, problems.join('\n'));
});

server.close();
fs.rmSync(scratch, {recursive: true, force: true});
console.log(`${engine.name}: ${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed === 0 ? 0 : 1);
