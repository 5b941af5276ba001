/** The language of the words: English or German. */
export type Language = 'en' | 'de';

export interface AttackOptions {
    /** The language of the words, 'en' (the default) or 'de'. */
    language?: Language;
    /** The most table entries after the caster's name, 3 to 9 (the default); others are taken as 3 or 9. */
    maxLength?: number;
    /** Whether a middle word may occur more than once (not by default). */
    allowDoubles?: boolean;
    /**
     * Draw from this seed, 0 to 2^64 - 1, as `vostrimel-attacks --seed N` does:
     * the same seed and options give the same attacks on every platform.
     */
    seed?: number | bigint;
    /** Or a draw of your own, called for every choice: a whole number from 0 to `max`. */
    draw?: (max: number) => number;
}

export interface Attack {
    /** Without break spaces: to print, store or copy. */
    text: string;
    /** With break spaces after some hyphens of long German chains, where a box may wrap its lines. */
    shown: string;
    /** The entries it is made of, as `vostrimel-attacks --format json` names them: the caster's name, */
    caster: string;
    /** the opening word, */
    opening: string;
    /** the middle words in their order (none to maxLength - 2), */
    middle: string[];
    /** and the closing word. */
    closing: string;
}

/** One attack; with a seed, the first that `vostrimel-attacks --seed N` prints. */
export function composeAttack(options?: AttackOptions): Attack;

/** `count` attacks (texts), each followed by a line feed: with a seed, what `vostrimel-attacks -n COUNT --seed N` prints. */
export function composeAttackLines(count: number, options?: AttackOptions): string;

/** The same attacks as an array of objects, each as composeAttack gives it. */
export function composeAttacks(count: number, options?: AttackOptions): Attack[];
