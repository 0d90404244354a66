// The verdict worker's message loop, appended to verdict.js (emcc --post-js). The page posts
// {number, position, budget, deep} with the position's bytes as the game holds them and gets
// {number, verdict, line, memory} back (the winning line's bytes, empty unless won, and the
// module's memory in bytes), or posts {forget} when a deal ends. The page ends a worker whose search
// a newer question overtakes and starts another, so one worker answers one question at a time.
// A module that fails to load or aborts says {failed}, so that the page does not wait for it.

var questions = [];
var ready = false;

function answer(question) {
  if (question.forget) return _verdict_forget();
  var verdict = 2;  // unknown, for a position of another build's layout
  var line = new Uint8Array(0);
  if (question.position.length === _verdict_question_size()) {
    HEAPU8.set(question.position, _verdict_question());
    verdict = _verdict_solve(question.budget, question.deep || question.budget);
    line = HEAPU8.slice(_verdict_line(), _verdict_line() + _verdict_line_size());
  }
  postMessage({number: question.number, verdict: verdict, line: line, memory: HEAPU8.length},
              [line.buffer]);
}

Module['onRuntimeInitialized'] = function() {
  ready = true;
  questions.splice(0).forEach(answer);
};

Module['onAbort'] = function() {
  postMessage({failed: true});
};

self.onmessage = function(event) {
  if (ready) answer(event.data);
  else questions.push(event.data);
};
