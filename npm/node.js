// Names of special attacks, from Vostrimel's C++ generator in WebAssembly:
// the module for Node.js 18 and newer, which reads the WebAssembly from
// beside this file (index.js is the one for browsers).
import {webcrypto} from 'node:crypto';
import {readFile} from 'node:fs/promises';
import {attacksFrom} from './attacks.js';

const binary = await readFile(new URL('./generator.wasm', import.meta.url));

export const {composeAttack, composeAttackLines, composeAttacks} =
    await attacksFrom(binary, webcrypto.getRandomValues(new Uint32Array(2)));
