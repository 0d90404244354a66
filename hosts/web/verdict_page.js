// The page's side of the title's searches (see verdict_page.h): the worker (verdict.js) and the
// questions put to it. Linked into index.js with emcc --js-library, beside parvenna.js.

mergeInto(LibraryManager.library, {
  $Verdict__deps: ['$Page'],
  // A worker still searching when a newer question comes is ended and another started: nothing
  // else can stop a search, since the page shares no memory with its workers. A worker that
  // cannot load its module or dies cannot tell, and the next question starts another. The
  // browser test reads started.
  $Verdict: {
    worker: null,
    started: 0,       // workers started so far
    busy: false,      // the worker has a question it has not answered
    asked: 0,         // the number of the last question
    answer: -1,       // its answer, until taken
    line: null,       // the winning line's bytes that came with it

    start: function() {
      try {
        Verdict.worker = new Worker('verdict.js');
        ++Verdict.started;
      } catch (e) {
        Verdict.worker = null;
        return;
      }
      var worker = Verdict.worker;
      worker.onmessage = function(event) {
        if (event.data.failed) return Verdict.fail(worker);
        if (event.data.number !== Verdict.asked) return;
        Verdict.settle(event.data.verdict, event.data.line);
        if (event.data.memory > Verdict.restMemory) Verdict.end(worker);
      };
      worker.onerror = function(event) {
        event.preventDefault();
        Verdict.fail(worker);
      };
    },

    // A worker's memory never shrinks: one that a long search left large is ended once it has
    // answered, and the next question starts another.
    restMemory: 64 * 1024 * 1024,

    end: function(worker) {
      worker.terminate();
      if (Verdict.worker === worker) Verdict.worker = null;
    },

    // The script or its module did not load, or the worker ran out of memory.
    fail: function(worker) {
      var current = Verdict.worker === worker;
      Verdict.end(worker);
      if (current && Verdict.busy) Verdict.settle(2);
    },

    // A new question: the search of the one before is of no use any more.
    cancel: function() {
      ++Verdict.asked;
      Verdict.answer = -1;
      if (Verdict.busy && Verdict.worker) {
        Verdict.worker.terminate();
        Verdict.worker = null;
      }
      Verdict.busy = false;
    },

    settle: function(verdict, line) {
      Verdict.busy = false;
      Verdict.answer = verdict;
      Verdict.line = line || null;
      Page.woken();
    },
  },

  web_verdict_ask__deps: ['$Verdict'],
  web_verdict_ask: function(position, size, budget, deep) {
    var question = HEAPU8.slice(position, position + size);
    Verdict.cancel();
    if (!Verdict.worker) Verdict.start();
    Verdict.busy = true;
    if (!Verdict.worker) return Verdict.settle(2);
    Verdict.worker.postMessage({number: Verdict.asked, position: question, budget: budget, deep: deep},
                               [question.buffer]);
  },

  web_verdict_cancel__deps: ['$Verdict'],
  web_verdict_cancel: function() {
    Verdict.cancel();
  },

  web_verdict_take__deps: ['$Verdict'],
  web_verdict_take: function() {
    var answer = Verdict.answer;
    Verdict.answer = -1;
    return answer;
  },

  web_verdict_line__deps: ['$Verdict'],
  web_verdict_line: function(moves, most) {
    var line = Verdict.line || new Uint8Array(0);
    HEAPU8.set(line.subarray(0, Math.min(most, line.length)), moves);
    return line.length;
  },

  web_verdict_forget__deps: ['$Verdict'],
  web_verdict_forget: function() {
    if (Verdict.worker) Verdict.worker.postMessage({forget: true});
  },
});
