// hosts/web/check_waits.mjs on small modules, written as text, assembled with binaryen's wasm-as
// and read back with wasm-dis as the page's build reads its program. Exit 77 without binaryen.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const checker = new URL('../../hosts/web/check_waits.mjs', import.meta.url).pathname;
if (spawnSync('wasm-as', ['--version']).error || spawnSync('wasm-dis', ['--version']).error) {
  console.log('skipped: binaryen (wasm-as, wasm-dis) is not installed (scripts/setup.sh web)');
  process.exit(77);
}

// $poll waits; $loop calls a page through a pointer of $poll's type; main calls the loop in a try.
function module({table = '$poll $draw', pageType = '$v', mainCalls = '(call $invoke_v (i32.const 3))'} = {}) {
  return `(module
  (type $v (func))
  (type $vi (func (param i32)))
  (import "env" "web_wait_input" (func $web_wait_input (param i32)))
  (import "env" "invoke_v" (func $invoke_v (param i32)))
  (import "env" "invoke_vi" (func $invoke_vi (param i32 i32)))
  (table 8 8 funcref)
  (elem (i32.const 1) ${table})
  (func $poll (call $web_wait_input (i32.const 100)))
  (func $poll_for (param $ms i32) (call $web_wait_input (local.get $ms)))
  (func $draw)
  (func $loop (param $page i32)
    (call_indirect (type ${pageType}) ${pageType === '$vi' ? '(i32.const 0) ' : ''}(local.get $page)))
  (func $main ${mainCalls})
  (export "main" (func $main)))`;
}

const cases = [
  {name: 'a call through a pointer that may reach the wait', wat: module(), fails: 'loop'},
  {name: 'a pointer of a type that no waiting function has', wat: module({pageType: '$vi', mainCalls: '(nop)'}), fails: null},
  {name: 'a waiting function that is not in the table', wat: module({table: '$draw $loop'}), fails: null},
  {name: "main's try through the unwound invoke_v", wat: module({pageType: '$vi'}), fails: null},
  {name: 'a try through invoke_vi, which is not unwound',
   wat: module({table: '$poll_for', mainCalls: '(call $invoke_vi (i32.const 1) (i32.const 5))'}), fails: 'main'},
  {name: 'a trusted caller', wat: module(), trusted: ['loop'], fails: null},
];

const work = mkdtempSync(join(tmpdir(), 'parvenna-waits-'));
let failures = 0;
try {
  for (const c of cases) {
    writeFileSync(join(work, 'm.wat'), c.wat);
    const assembled = spawnSync('wasm-as', [join(work, 'm.wat'), '-g', '-o', join(work, 'm.wasm')], {encoding: 'utf8'});
    spawnSync('wasm-dis', [join(work, 'm.wasm'), '-o', join(work, 'back.wat')]);
    const trusted = (c.trusted || []).map((name) => `--trusted=${name}`);
    const run = spawnSync(process.execPath, [checker, join(work, 'back.wat'), '--wait=web_wait_input',
                                             '--wait=invoke_v', ...trusted], {encoding: 'utf8'});
    const ok = assembled.status === 0 &&
        (c.fails ? run.status === 1 && run.stderr.includes(`${c.fails} calls through a pointer`) : run.status === 0);
    if (!ok) ++failures;
    console.log(`${ok ? 'ok' : 'FAIL'}: ${c.name}${ok ? '' : `: exit ${run.status} ${assembled.stderr}${run.stderr}`}`);
  }
} finally {
  rmSync(work, {recursive: true, force: true});
}
process.exit(failures > 0 ? 1 : 0);
