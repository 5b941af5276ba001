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
    const value = BigInt(seed);
    if (value < 0n || value > largestSeed) {
        throw new RangeError(`seed must be from 0 to ${largestSeed}, not ${value}`);
    }
    return [Number(value >> 32n), Number(value & 0xffffffffn)];
}

function attackOf(both) {
    const split = both.indexOf('\n');
    return {text: both.slice(0, split), shown: both.slice(split + 1)};
}

function linesOf(text) {
    return text === '' ? [] : text.slice(0, -1).split('\n');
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
    const composed = (length) => textOf(composedBytes(length));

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
        const both = textOf(generator.composeDrawn(settings.language, settings.maxLength, settings.allowDoubles, draw));
        if (fault !== null) {
            throw fault;
        }
        return both;
    }

    /**
     * One attack, as `{text, shown}`: `text` without break spaces (to print,
     * store or copy), `shown` with them (the window's form).
     */
    function composeAttack(options = {}) {
        const settings = settingsOf(options);
        if (settings.draw !== undefined) {
            return attackOf(composeDrawn(settings));
        }
        if (settings.seed !== undefined) {
            return attackOf(composed(generator._vostrimel_compose_seeded(settings.language, settings.maxLength,
                                                                          settings.allowDoubles, ...settings.seed)));
        }
        return attackOf(composed(generator._vostrimel_compose_fresh(settings.language, settings.maxLength,
                                                                     settings.allowDoubles)));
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
                lines += attackOf(composeDrawn(settings)).text + '\n';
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

    /** The same attacks as an array of texts. */
    function composeAttacks(count, options = {}) {
        return linesOf(composeAttackLines(count, options));
    }

    return {composeAttack, composeAttackLines, composeAttacks};
}
