// Fails the page's build when a call through a function pointer could reach the wait. Asyncify
// is told to ignore indirect calls (constraints.cmake), so such a call would not be unwound and
// the page would stop at its first wait.
// Usage: node check_waits.mjs MODULE.wat [--wait IMPORT]... [--trusted FUNCTION]...
// MODULE.wat is the text of a build with function names (wasm-dis); --wait names an import that
// waits, or invoke_X for each wrapper Asyncify unwinds; --trusted a function whose indirect
// calls are known never to wait, though their type alone does not show it.
//
// The functions that can wait are those with a chain of direct calls to a waiting import. One
// of them in the function table can be called indirectly: then every indirect call of its type
// is a fault, but for an invoke_X import named as waiting (main's try around RunParvenna) and
// the dynCall_X trampolines through which those imports call the table.
import {readFileSync} from 'node:fs';
import {parseArgs} from 'node:util';

const usage = 'usage: node check_waits.mjs MODULE.wat [--wait IMPORT]... [--trusted FUNCTION]...';
let options;
try {
  options = parseArgs({allowPositionals: true, options: {
    wait: {type: 'string', multiple: true, default: []},
    trusted: {type: 'string', multiple: true, default: []},
  }});
} catch (error) {
  console.error(`check_waits.mjs: ${error.message}\n${usage}`);
  process.exit(2);
}
const [watPath, ...extra] = options.positionals;
const waitImports = options.values.wait;
const trusted = new Set(options.values.trusted);
if (!watPath || extra.length > 0 || waitImports.length === 0) {
  console.error(usage);
  process.exit(2);
}

const readable = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const typeName = (params, results) => `${params.join('_') || 'none'}_=>_${results.join('_') || 'none'}`;
const letters = {v: [], i: ['i32'], j: ['i64'], f: ['f32'], d: ['f64']};

// invoke_vii calls a table function of type (i32, i32) -> none.
function invokeType(name) {
  const code = name.slice('invoke_'.length);
  return typeName([...code.slice(1)].flatMap((c) => letters[c]), letters[code[0]]);
}

function signature(header) {
  const params = [...header.matchAll(/\(param (?:\$\S+ )?([^)]+)\)/g)].flatMap((m) => m[1].trim().split(/\s+/));
  const results = [...header.matchAll(/\(result ([^)]+)\)/g)].flatMap((m) => m[1].trim().split(/\s+/));
  return typeName(params, results);
}

// Each function's type, the functions it calls directly, and the types it calls indirectly.
function parse(text) {
  const functions = new Map();
  const types = new Map();
  const imports = new Set();
  let table = [];
  let current = null;
  for (const line of text.split('\n')) {
    const imported = line.match(/^ \(import "[^"]*" "[^"]*" \(func \$(\S+)/);
    if (imported) imports.add(imported[1]);
    const type = line.match(/^ \(type \$(\S+) \(func(.*)\)\)$/);
    if (type) types.set(type[1], signature(type[2]));
    const elem = line.match(/^ \(elem \(i32\.const \d+\) (?:func )?(.*)\)$/);
    if (elem) table = table.concat(elem[1].split(' ').map((name) => name.replace(/^\$/, '')));
    const header = line.match(/^ \(func \$(\S+)(.*)$/);
    if (header) {
      current = {type: signature(header[2]), calls: new Set(), indirect: new Set()};
      functions.set(header[1], current);
      continue;
    }
    if (!current) continue;
    const call = line.match(/\(call \$(\S+)/);
    if (call) current.calls.add(call[1]);
    const indirect = line.match(/\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)/);
    if (indirect) current.indirect.add(types.get(indirect[1]) || indirect[1]);
  }
  return {functions, imports, table};
}

const {functions, imports, table} = parse(readFileSync(watPath, 'utf8'));
const missing = waitImports.filter((name) => !imports.has(name));
if (missing.length > 0) {
  console.error(`check_waits.mjs: ${watPath} imports no ${missing.join(', ')}`);
  process.exit(1);
}

// Who calls whom, turned round, walked back from the waiting imports.
const callers = new Map();
for (const [name, f] of functions) {
  for (const callee of f.calls) {
    if (!callers.has(callee)) callers.set(callee, []);
    callers.get(callee).push(name);
  }
}
const waits = new Set(waitImports.filter((name) => !name.startsWith('invoke_')));
const pending = [...waits];
while (pending.length > 0) {
  for (const caller of callers.get(pending.pop()) || []) {
    if (!waits.has(caller)) {
      waits.add(caller);
      pending.push(caller);
    }
  }
}

const waitingTypes = new Map();
for (const name of table.filter((entry) => waits.has(entry) && functions.has(entry))) {
  const type = functions.get(name).type;
  waitingTypes.set(type, [...(waitingTypes.get(type) || []), name]);
}
const faults = [];
for (const [name, f] of functions) {
  const sites = name.startsWith('dynCall_') || trusted.has(readable(name)) ? [] : [...f.indirect];
  for (const callee of f.calls) {
    if (callee.startsWith('invoke_') && imports.has(callee) && !waitImports.includes(callee)) sites.push(invokeType(callee));
  }
  for (const type of sites.filter((t) => waitingTypes.has(t))) {
    const targets = waitingTypes.get(type).map(readable).join(', ');
    faults.push(`${readable(name)} calls through a pointer what may be ${targets}, which waits`);
  }
}
for (const fault of faults) console.error(`check_waits.mjs: ${fault}`);
process.exit(faults.length > 0 ? 1 : 0);
