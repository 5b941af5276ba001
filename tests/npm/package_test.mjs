// The npm package as its users have it: installed from the packed tarball
// into a folder of its own, with a Node.js program and a browser page written
// as a user writes them (examples/npm/), which must print the attacks that
// vostrimel-attacks prints for the same seed and options.
// Usage: node package_test.mjs TARBALL VOSTRIMEL_ATTACKS
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {engines} from '../web/engines.mjs';

const [tarball, attacksProgram] = process.argv.slice(2).map((arg) => path.resolve(arg));
const sources = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
let passed = 0;
let failed = 0;

async function check(name, body) {
    try {
        await body();
        passed++;
        console.log(`ok   ${name}`);
    } catch (error) {
        failed++;
        console.log(`FAIL ${name}: ${error.message}`);
    }
}

function expect(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

// The user's folder: the examples and the package installed from the tarball.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vostrimel-npm-'));
const user = path.join(scratch, 'user');
fs.cpSync(path.join(sources, 'examples/npm'), user, {recursive: true});
execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--loglevel=error', tarball],
             {cwd: user, env: {...process.env, npm_config_cache: path.join(scratch, 'npm-cache')}});

// Both languages, short and long attacks, doubles on and off, small and large seeds.
const cases = [];
for (const [i, language] of ['en', 'de'].entries()) {
    for (const maxLength of [3, 5, 7, 9]) {
        for (const doubles of [false, true]) {
            const seed = String([0, 42, 20270103, 4294967296, 9007199254740993n, 18446744073709551615n][(cases.length + i) % 6]);
            cases.push({language, maxLength, doubles, seed});
        }
    }
}
const argsOf = ({language, maxLength, doubles, seed}, count) => ['-n', String(count), '-l', language, '-m', String(maxLength),
                                                                  ...(doubles ? ['-d'] : []), '--seed', seed];
const native = (settings, count) => execFileSync(attacksProgram, argsOf(settings, count), {encoding: 'utf8'});

await check('the tarball holds the modules, their declarations, the WebAssembly, README and licence', () => {
    const listed = execFileSync('tar', ['-tzf', tarball], {encoding: 'utf8'}).trim().split('\n').sort();
    const expected = ['LICENSE', 'README.md', 'attacks.js', 'generator.js', 'generator.wasm', 'index.d.ts', 'index.js', 'node.js',
                      'package.json'].map((name) => `package/${name}`);
    expect(listed.join() === expected.join(), `holds ${listed}`);
    const manifest = JSON.parse(fs.readFileSync(path.join(user, 'node_modules/vostrimel/package.json'), 'utf8'));
    expect(manifest.type === 'module' && manifest.exports['.'].types === './index.d.ts' && manifest.engines.node === '>=18',
           `package.json ${JSON.stringify(manifest)}`);
});

await check('the Node.js program prints what vostrimel-attacks prints, for both languages, lengths 3 to 9, doubles on and off', () => {
    const differ = [];
    for (const settings of cases) {
        const printed = execFileSync(process.execPath, ['attacks.mjs', ...argsOf(settings, 300)], {cwd: user, encoding: 'utf8'});
        if (printed !== native(settings, 300)) {
            differ.push(argsOf(settings, 300).join(' '));
        }
    }
    expect(differ.length === 0, `${differ.length} of ${cases.length} differ: ${differ.slice(0, 3).join('; ')}`);
});

// As Node.js resolves the package's name from the user's folder.
const vostrimel = await import(pathToFileURL(path.join(user, 'node_modules/vostrimel/node.js')).href);

await check('the declarations name what the module exports', () => {
    const declared = [...fs.readFileSync(path.join(user, 'node_modules/vostrimel/index.d.ts'), 'utf8')
                          .matchAll(/^export function (\w+)/gm)].map((match) => match[1]).sort();
    expect(declared.join() === Object.keys(vostrimel).sort().join(), `declared ${declared}, exported ${Object.keys(vostrimel)}`);
});

await check('one attack with a seed is the first line of vostrimel-attacks, its shown form with the break spaces', () => {
    let broken = 0;
    for (const settings of cases) {
        const attack = vostrimel.composeAttack({language: settings.language, maxLength: settings.maxLength,
                                                allowDoubles: settings.doubles, seed: BigInt(settings.seed)});
        expect(`${attack.text}\n` === native(settings, 1), `${argsOf(settings, 1).join(' ')}: "${attack.text}"`);
        expect(attack.shown.replaceAll('- ', '-') === attack.text && !attack.text.includes('- '), `shown "${attack.shown}"`);
        broken += attack.shown === attack.text ? 0 : 1;
    }
    for (const seed of [0, 1, 2 ** 32 - 1, 2 ** 32, 2 ** 32 + 5, Number.MAX_SAFE_INTEGER]) {
        const [asNumber, asBigint] = [seed, BigInt(seed)].map((given) => vostrimel.composeAttacks(3, {language: 'de', seed: given}).map((attack) => attack.text));
        expect(asNumber.join() === asBigint.join(), `seed ${seed}: ${asNumber} as a number, ${asBigint} as a bigint`);
    }
    const german = vostrimel.composeAttacks(2000, {language: 'de', seed: 7}).length;
    expect(german === 2000, `${german} attacks`);
    const shown = Array.from({length: 200}, () => vostrimel.composeAttack({language: 'de'})).filter((attack) => attack.shown !== attack.text);
    expect(shown.length > 0 && shown.every((attack) => attack.shown.includes('- ')), 'no German attack with a break space in 200');
});

await check('the attacks and their entries are those of vostrimel-attacks --format json, one at a time and many at once', () => {
    const differ = [];
    const entriesOf = ({text, caster, opening, middle, closing}) => JSON.stringify({attack: text, caster, opening, middle, closing});
    for (const settings of cases) {
        const options = {language: settings.language, maxLength: settings.maxLength, allowDoubles: settings.doubles, seed: BigInt(settings.seed)};
        const json = execFileSync(attacksProgram, [...argsOf(settings, 300), '--format', 'json'], {encoding: 'utf8'}).trim().split('\n')
            .map((line) => {
                const {attack, caster, opening, middle, closing} = JSON.parse(line);
                return JSON.stringify({attack, caster, opening, middle, closing});
            });
        const attacks = vostrimel.composeAttacks(300, options);
        const single = vostrimel.composeAttack(options);
        const wrong = attacks.findIndex((attack, i) => entriesOf(attack) !== json[i] || attack.shown.replaceAll('- ', '-') !== attack.text);
        if (attacks.length !== json.length || wrong !== -1 || entriesOf(single) !== json[0] || single.shown !== attacks[0].shown) {
            differ.push(`${argsOf(settings, 300).join(' ')}: ${entriesOf(attacks[wrong] ?? single)} for ${json[Math.max(wrong, 0)]}`);
        }
    }
    expect(differ.length === 0, `${differ.length} of ${cases.length} differ: ${differ.slice(0, 2).join('; ')}`);
    const middles = new Set(vostrimel.composeAttacks(40000, {language: 'de', seed: 3}).map((attack) => attack.middle.length));
    expect(middles.size === 8, `middle words of ${[...middles]} only`);
    const drawn = vostrimel.composeAttacks(2, {draw: () => 0, maxLength: 3});
    expect(drawn.length === 2 && drawn.every((attack) => entriesOf(attack) === entriesOf({text: 'Kaito Dragon Punch', caster: 'Kaito', opening: 'Dragon', middle: [], closing: 'Punch'})),
           `drawn ${drawn.map(entriesOf)}`);
});

await check('a draw of the caller\'s decides every choice, and its faults are thrown, leaving the module working', () => {
    const maxima = [];
    const attack = vostrimel.composeAttack({draw: (max) => {
        maxima.push(max);
        return 0;
    }, maxLength: 3});
    expect(maxima.join() === '1,17,39,25' && attack.text === vostrimel.composeAttack({draw: () => 0, maxLength: 3}).text,
           `draws ${maxima} for "${attack.text}"`);
    for (const [draw, error] of [[() => 40, /gave 40/], [() => 0.5, /gave 0.5/], [() => {
        throw new Error('my own');
    }, /my own/], [(max) => max, /refuse/]]) {
        let thrown = null;
        try {
            vostrimel.composeAttack({draw, allowDoubles: false});
        } catch (caught) {
            thrown = caught;
        }
        expect(thrown !== null && error.test(thrown.message), `${draw}: ${thrown?.message}`);
    }
    expect(vostrimel.composeAttackLines(3, {seed: 1}) === native({language: 'en', maxLength: 9, doubles: false, seed: '1'}, 3),
           'the module no longer composes');
});

await check('wrong options are refused with what was given', () => {
    for (const [options, error] of [[{language: 'fr'}, /'en' or 'de'/], [{language: 'toString'}, /'en' or 'de'/], [{maxLength: 4.5}, /whole number/], [{seed: -1}, /0 to/],
                                    [{seed: 2n ** 64n}, /0 to/], [{seed: 1.5}, /whole number/], [{seed: 1, draw: () => 0}, /not both/]]) {
        let thrown = null;
        try {
            vostrimel.composeAttack(options);
        } catch (caught) {
            thrown = caught;
        }
        expect(thrown !== null && error.test(thrown.message), `${JSON.stringify(options, (key, value) => String(value))}: ${thrown?.message}`);
    }
    for (const [given, taken] of [[100, 9], [-5, 3]]) {
        expect(vostrimel.composeAttackLines(50, {seed: 7, maxLength: given}) === native({language: 'en', maxLength: taken, doubles: false, seed: '7'}, 50),
               `maxLength ${given} not taken as ${taken}`);
    }
    expect(vostrimel.composeAttacks(0).length === 0, 'no attacks asked for');
});

// The page served from the user's folder, as a static host serves it.
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript'};
const server = http.createServer((request, response) => {
    const file = path.join(user, path.normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname)));
    if (!file.startsWith(user + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] ?? 'application/octet-stream'}).end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

for (const engine of Object.values(engines)) {
    await check(`the browser page in ${engine.name} shows what vostrimel-attacks prints`, async () => {
        const browser = await engine.launch({env: {...process.env, XDG_CONFIG_HOME: path.join(scratch, 'config'),
                                                   XDG_CACHE_HOME: path.join(scratch, 'cache')}});
        try {
            const context = await browser.newContext();
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            for (const settings of cases.filter((_, i) => i % 3 === 0)) {
                for (const count of [1, 50]) {
                    const query = `n=${count}&l=${settings.language}&m=${settings.maxLength}${settings.doubles ? '&d' : ''}&seed=${settings.seed}`;
                    await page.goto(`${origin}/index.html?${query}`);
                    await page.waitForSelector('body[data-ready="true"]');
                    const shown = await page.$eval('#attacks', (element) => element.textContent);
                    expect(`${shown}\n` === native(settings, count), `${query}: "${shown.slice(0, 60)}"`);
                }
            }
            expect(errors.length === 0, errors.join('; '));
        } finally {
            await browser.close();
        }
    });
}

server.close();
fs.rmSync(scratch, {recursive: true, force: true});
console.log(`npm package: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
