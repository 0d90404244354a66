// The moves of a found win, for the browser test and the browser figures: of the solver's script
// only the moves, each the mouse states after its comment line.
import {execFileSync} from 'node:child_process';

export function winningMoves(solver, rule, deal) {
  const text = execFileSync(solver, ['--rule', String(rule), '--script', String(deal)], {encoding: 'utf8'});
  const moves = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('# ')) moves.push({name: line.slice(2), states: []});
    const state = line.match(/^mouse (\d+) (\d+) (\d+)$/);
    if (state && moves.length > 0) moves.at(-1).states.push(state.slice(1).map(Number));
  }
  return moves.filter((move) => / from .+ to /.test(move.name));
}
