// The package's calls, over the generator compiled to WebAssembly
// (generator.js and generator.wasm), which index.js (browsers and bundlers)
// and node.js (Node.js) load each in their environment's way.
import createGenerator from './generator.js';

const languages = {en: 0, de: 1};
const largestSeed = (1n << 64n) - 1n;
// A composition draws a few dozen times; the generator gives up after 5000
// draws, which a draw of the caller's that keeps giving refused words would
// reach. Past this many, the draw goes round every value once more, which
// always finishes the attack, and the call reports the draw as faulty.
const mostCallerDraws = 4000;

function settingsOf(options) {
    const {language = 'en', maxLength = 9, allowDoubles = false, seed, draw} = options;
    if (typeof language !== 'string' || !Object.hasOwn(languages, language)) {
        throw new RangeError(`language must be 'en' or 'de', not ${JSON.stringify(language)}`);
    }
    if (!Number.isInteger(maxLength)) {
        throw new TypeError(`maxLength must be a whole number, not ${maxLength}`);
    }
    if (seed !== undefined && draw !== undefined) {
        throw new TypeError('give a seed or a draw, not both');
    }
    if (draw !== undefined && typeof draw !== 'function') {
        throw new TypeError('draw must be a function of max');
    }
    // Clamped here to 3..9, as the generator would, so that any number fits.
    return {language: languages[language], maxLength: Math.min(9, Math.max(3, maxLength)),
            allowDoubles: Boolean(allowDoubles), seed: seed === undefined ? undefined : seedOf(seed), draw};
}

function seedOf(seed) {
    if ((typeof seed !== 'number' || !Number.isSafeInteger(seed)) && typeof seed !== 'bigint') {
        throw new TypeError(`seed must be a whole number or a bigint, not ${seed}`);
    }
    // A safe whole number splits into its halves without a bigint, which
    // would cost more than composing.
    if (typeof seed === 'number' && seed >= 0) {
        return [Math.floor(seed / 2 ** 32), seed % 2 ** 32];
    }
    const value = BigInt(seed);
    if (value < 0n || value > largestSeed) {
        throw new RangeError(`seed must be from 0 to ${largestSeed}, not ${value}`);
    }
    return [Number(value >> 32n), Number(value & 0xffffffffn)];
}

function countOf(count) {
    if (!Number.isInteger(count) || count < 0 || count > 0x7fffffff) {
        throw new RangeError(`count must be a whole number from 0 to ${0x7fffffff}, not ${count}`);
    }
    return count;
}

/**
 * The calls, on the generator made from the bytes of generator.wasm; those
 * without a seed draw from `freshSeed`, two random 32-bit numbers.
 */
export async function attacksFrom(wasmBinary, freshSeed) {
    const generator = await createGenerator({wasmBinary});
    generator._vostrimel_start_fresh(...freshSeed);
    // The generator's UTF-8, seen in its memory, decoded before it runs again.
    const utf8 = new TextDecoder();
    const textOf = (bytes) => utf8.decode(bytes);
    // What a composition left in the generator's memory, `length` bytes.
    const composedBytes = (length) => {
        const at = generator._vostrimel_composed();
        return generator.HEAPU8.subarray(at, at + length);
    };
    // Each language's four tables of words, to name the entries the generator
    // gives by their places.
    const tables = Object.values(languages).map((language) => {
        const words = textOf(composedBytes(generator._vostrimel_tables(language))).split('\n');
        const sizes = generator.HEAPU8.subarray(generator._vostrimel_entries());
        const four = [];
        for (let table = 0, first = 0; table < 4; first += sizes[table++]) {
            four.push(words.slice(first, first + sizes[table]));
        }
        return four;
    });

    // Names the entries of an attack whose places in their tables start at
    // heap[place], in `attack`; gives the place after them.
    function nameEntries(attack, four, heap, place) {
        const [casters, openings, middleWords, closings] = four;
        attack.caster = casters[heap[place++]];
        attack.opening = openings[heap[place++]];
        attack.middle = new Array(heap[place++]);
        for (let m = 0; m < attack.middle.length; m++) {
            attack.middle[m] = middleWords[heap[place++]];
        }
        attack.closing = closings[heap[place++]];
        return place;
    }

    // The attacks a call left in the generator's memory, `length` bytes of
    // text and shown form, a line each (the shown form empty when it is the
    // text), and their entries; `count` of them.
    function composedAttacks(language, length, count) {
        const lines = textOf(composedBytes(length)).split('\n');
        const heap = generator.HEAPU8;
        const attacks = new Array(count);
        for (let i = 0, place = generator._vostrimel_entries(); i < count; i++) {
            const text = lines[2 * i];
            attacks[i] = {text, shown: lines[2 * i + 1] || text};
            place = nameEntries(attacks[i], tables[language], heap, place);
        }
        return attacks;
    }

    // The same for one attack, whose two lines the generator left in UTF-16,
    // `length` units.
    function composedAttack(language, length) {
        const at = generator._vostrimel_composed_utf16() / 2;
        const lines = String.fromCharCode.apply(null, generator.HEAPU16.subarray(at, at + length));
        const end = lines.indexOf('\n');
        const text = lines.slice(0, end);
        const attack = {text, shown: end + 2 === length ? text : lines.slice(end + 1, -1)};
        nameEntries(attack, tables[language], generator.HEAPU8, generator._vostrimel_entries());
        return attack;
    }

    // One attack with a draw of the caller's, which must give a whole number
    // from 0 to max; what it throws, or a wrong number, is thrown from here once
    // the generator is done (an exception never crosses the generator itself).
    function composeDrawn(settings) {
        let fault = null;
        let calls = 0;
        const draw = (max) => {
            if (fault === null && ++calls <= mostCallerDraws) {
                try {
                    const value = settings.draw(max);
                    if (Number.isInteger(value) && value >= 0 && value <= max) {
                        return value;
                    }
                    fault = new RangeError(`draw(${max}) gave ${value}, not a whole number from 0 to ${max}`);
                } catch (error) {
                    fault = error;
                }
            }
            fault ??= new Error(`draw gave words the rules refuse ${mostCallerDraws} times in one attack`);
            return calls++ % (max + 1);
        };
        const attack = composedAttack(settings.language,
                                      generator.composeDrawn(settings.language, settings.maxLength, settings.allowDoubles, draw));
        if (fault !== null) {
            throw fault;
        }
        return attack;
    }

    /**
     * One attack, as `{text, shown, caster, opening, middle, closing}`: `text`
     * without break spaces (to print, store or copy), `shown` with them (the
     * window's form), and the entries it is made of.
     */
    function composeAttack(options = {}) {
        const settings = settingsOf(options);
        const {language, maxLength, allowDoubles} = settings;
        if (settings.draw !== undefined) {
            return composeDrawn(settings);
        }
        if (settings.seed !== undefined) {
            return composedAttack(language, generator._vostrimel_compose_seeded(language, maxLength, allowDoubles, ...settings.seed));
        }
        return composedAttack(language, generator._vostrimel_compose_fresh(language, maxLength, allowDoubles));
    }

    /**
     * `count` attacks without break spaces, each followed by a line feed: with a
     * seed, exactly what `vostrimel-attacks -n COUNT --seed SEED` prints with the
     * same language, maximum length and double words.
     */
    function composeAttackLines(count, options = {}) {
        countOf(count);
        const settings = settingsOf(options);
        if (settings.draw !== undefined) {
            let lines = '';
            for (let i = 0; i < count; i++) {
                lines += composeDrawn(settings).text + '\n';
            }
            return lines;
        }
        const {language, maxLength, allowDoubles} = settings;
        if (settings.seed !== undefined) {
            const draws = new generator.SeededDraws(...settings.seed);
            try {
                return inChunks(count, (n) => draws.composeLines(language, maxLength, allowDoubles, n));
            } finally {
                draws.delete();
            }
        }
        return inChunks(count, (n) => composedBytes(generator._vostrimel_compose_fresh_lines(language, maxLength,
                                                                                          allowDoubles, n)));
    }

    // Many attacks a chunk at a time, so that the generator's memory stays
    // small (a million attacks are some 50 MB of text) and need not grow.
    const chunk = 16384;
    function inChunks(count, composeLines) {
        const parts = [];
        for (let done = 0; done < count; done += chunk) {
            parts.push(textOf(composeLines(Math.min(chunk, count - done))));
        }
        return parts.join('');
    }

    /** The same attacks as an array of composeAttack's objects. */
    function composeAttacks(count, options = {}) {
        countOf(count);
        const settings = settingsOf(options);
        if (settings.draw !== undefined) {
            return Array.from({length: count}, () => composeDrawn(settings));
        }
        const {language, maxLength, allowDoubles} = settings;
        const inChunksOf = (composeSome) => {
            const attacks = [];
            for (let done = 0; done < count; done += chunk) {
                const n = Math.min(chunk, count - done);
                attacks.push(...composedAttacks(language, composeSome(n), n));
            }
            return attacks;
        };
        if (settings.seed !== undefined) {
            const draws = new generator.SeededDraws(...settings.seed);
            try {
                return inChunksOf((n) => draws.composeAttacks(language, maxLength, allowDoubles, n));
            } finally {
                draws.delete();
            }
        }
        return inChunksOf((n) => generator._vostrimel_compose_fresh_attacks(language, maxLength, allowDoubles, n));
    }

    return {composeAttack, composeAttackLines, composeAttacks};
}
