// Names of special attacks, from Vostrimel's C++ generator in WebAssembly:
// the module for browsers, plain or through a bundler, which fetch the
// WebAssembly from beside this file (node.js is the one for Node.js).
import {attacksFrom} from './attacks.js';

const binary = await fetch(new URL('./generator.wasm', import.meta.url)).then((response) => {
    if (!response.ok) {
        throw new Error(`vostrimel: cannot load generator.wasm: ${response.status} ${response.statusText}`);
    }
    return response.arrayBuffer();
});

export const {composeAttack, composeAttackLines, composeAttacks} =
    await attacksFrom(binary, crypto.getRandomValues(new Uint32Array(2)));
