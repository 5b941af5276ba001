// A million seeded attacks from the npm package's batch call, written to
// standard output as vostrimel-attacks writes them; the time of the call
// alone goes to standard error. Usage: node npm_batch.mjs PACKAGE_DIR LANGUAGE SEED
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const [packageDir, language, seed] = process.argv.slice(2);
const {composeAttackLines} = await import(pathToFileURL(path.resolve(packageDir, 'node.js')).href);
const start = process.hrtime.bigint();
const lines = composeAttackLines(1000000, {language, seed: BigInt(seed)});
const composed = process.hrtime.bigint();
process.stdout.write(lines);
process.stderr.write(`${(composed - start) / 1000000n}\n`);
