// Prints attacks from the vostrimel package, as vostrimel-attacks does:
//   npm install vostrimel-1.12.0.tgz
//   node attacks.mjs [-n COUNT] [-l en|de] [-m 3..9] [-d] [--seed N]
import {parseArgs} from 'node:util';
import {composeAttackLines} from 'vostrimel';

const {values} = parseArgs({options: {
    count: {type: 'string', short: 'n', default: '1'},
    language: {type: 'string', short: 'l', default: 'en'},
    max: {type: 'string', short: 'm', default: '9'},
    doubles: {type: 'boolean', short: 'd', default: false},
    seed: {type: 'string'},
}});

process.stdout.write(composeAttackLines(Number(values.count), {
    language: values.language,
    maxLength: Number(values.max),
    allowDoubles: values.doubles,
    seed: values.seed === undefined ? undefined : BigInt(values.seed),
}));
