// The computer player, as the page sees it: a Web Worker with its own
// instance of the computer's module (computer_worker.js), asked for one
// stroke at a time. The page's thread never runs the search, so it never
// freezes. The module's code is fetched and compiled here, once, on the
// first stroke wanted, and handed compiled to every worker, so that a
// fresh worker after Undo or New game fetches nothing.

// How long after its thinking time the computer may answer before it
// counts as stopped.
export const kGraceMs = 5000;

// One question at a time to a worker of its own on the computer's compiled
// module: the question fails when the worker does, or when no answer comes
// within its seconds and the grace; a search cannot be told to stop from
// here, so dropping a question ends its worker.
class WorkerQuestions {
  constructor(workerUrl, graceMs, stopped) {
    this.workerUrl = workerUrl;
    this.graceMs = graceMs;
    this.stopped = stopped;
    this.worker = null;
    this.pending = null;
    this.wanted = null;
    this.nextId = 1;
  }

  // A promise of `settle(answer)` for `question` ({request}, {analyse} or
  // {review}), asked of a worker on what `compiled` gives once it is there
  // ({wasm, values}: the compiled module and the known values' bytes). It
  // rejects when the module or the worker cannot be had; it never settles
  // if drop() comes first.
  ask(compiled, question, seconds, settle) {
    const id = this.nextId++;
    this.wanted = id;
    return new Promise((resolve, reject) => {
      compiled.then(
        (computer) => {
          if (this.wanted !== id) return;
          const timer = setTimeout(() => this.fail(id), seconds * 1000 + this.graceMs);
          this.pending = { id, resolve: (data) => resolve(settle(data)), reject, timer };
          this.startWorker(computer);
          this.worker.postMessage({ id, ...question });
        },
        (error) => {
          if (this.wanted === id) reject(error);
        },
      );
    });
  }

  // `computer`: {wasm, values}, as ComputerPlayer.module() gives them.
  startWorker(computer) {
    if (this.worker) return;
    const worker = new Worker(this.workerUrl);
    worker.addEventListener('message', (event) => this.answer(event.data));
    // A script that did not load, or a worker that failed: the browser's
    // own message is kept from the page, and the question waited for fails.
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      if (this.pending) this.fail(this.pending.id);
      else this.stop();
    });
    worker.postMessage(computer);
    this.worker = worker;
  }

  answer(data) {
    if (!this.pending) return;
    // The module failed to start in the worker: whatever was asked fails.
    if (data.error === 'instantiate') data = { id: this.pending.id, error: data.error };
    if (data.id !== this.pending.id) return;
    if (data.error) {
      this.fail(data.id);
      return;
    }
    const { resolve, timer } = this.pending;
    clearTimeout(timer);
    this.pending = null;
    resolve(data);
  }

  fail(id) {
    if (!this.pending || this.pending.id !== id) return;
    const { reject } = this.pending;
    this.stop();
    reject(new Error(this.stopped));
  }

  // Drops the question under way, and its worker with it.
  drop() {
    this.wanted = null;
    if (!this.pending) return false;
    this.stop();
    return true;
  }

  stop() {
    if (this.pending) clearTimeout(this.pending.timer);
    this.pending = null;
    if (this.worker) this.worker.terminate();
    this.worker = null;
  }
}

export class ComputerPlayer extends WorkerQuestions {
  constructor({
    worker = 'computer_worker.js',
    wasm = 'kanji_duel_computer.wasm',
    values = 'known_values.bin',
    graceMs = kGraceMs,
  } = {}) {
    super(worker, graceMs, 'the computer stopped');
    this.urls = { worker, wasm, values };
    this.compiled = null; // a promise of {wasm: the WebAssembly.Module, values: their bytes or null}
  }

  // The files the computer has fetched so far, for the service worker to keep.
  fetchedFiles() {
    return this.compiled ? [this.urls.wasm, this.urls.worker, 'kanji_duel_computer.js', this.urls.values] : [];
  }

  // The computer's module, compiled, and the known values' bytes, fetched
  // side by side; fetched again only if the module never came. Without the
  // values the computer still plays, searching where it would look up.
  module() {
    if (!this.compiled) {
      const bytes = (url) =>
        fetch(url).then((response) => {
          if (!response.ok) throw new Error(`${url}: ${response.status}`);
          return response.arrayBuffer();
        });
      const values = bytes(this.urls.values).catch(() => null);
      this.compiled = Promise.all([bytes(this.urls.wasm).then((code) => WebAssembly.compile(code)), values]).then(
        ([wasm, known]) => ({ wasm, values: known }),
      );
      this.compiled.catch(() => {
        this.compiled = null;
      });
    }
    return this.compiled;
  }

  // Fetches and compiles the module in the background, for a game against
  // the computer, and starts a worker on it, so that its first stroke does
  // not wait for them. A failure here is not told: the stroke wanted
  // fetches again, and fails then.
  prepare() {
    this.module().then(
      (computer) => {
        if (!this.pending) this.startWorker(computer);
      },
      () => {},
    );
  }

  // A promise of {stroke, value} for the session's request: `stroke` is a
  // stroke code. It rejects when the module or the worker cannot be loaded,
  // when the worker fails, or when no answer comes within the thinking time
  // and kGraceMs; it never settles if cancel() comes first.
  choose(request) {
    return this.ask(this.module(), { request }, request.think, (data) => ({ stroke: data.stroke, value: data.value }));
  }

  // Drops the stroke being thought about; a fresh worker starts on the
  // module compiled already.
  cancel() {
    if (this.drop()) this.prepare();
  }
}

// How long one analysis searches, in seconds: the values still unknown
// then stay so until the position changes.
export const kAnalysisSeconds = 2;

const kValueNames = ['win', 'loss', 'unknown'];

// The analysis: every undrawn stroke's value, searched in a worker of its
// own on the computer's module (compiled once, by `computer`), so that it
// neither holds up the page nor waits for the computer's stroke.
export class StrokeAnalyst extends WorkerQuestions {
  constructor(computer, { graceMs = kGraceMs } = {}) {
    super(computer.urls.worker, graceMs, 'the analysis stopped');
    this.computer = computer;
  }

  // A promise of a Map from each stroke code of `codes` to 'win', 'loss' or
  // 'unknown', for the player to move in the game of `game` (a game text),
  // searched for `seconds`. It rejects when the module or the worker cannot
  // be had; it never settles if cancel() comes first.
  values({ game, codes, seconds = kAnalysisSeconds }) {
    this.cancel();
    return this.ask(
      this.computer.module(),
      { analyse: { game, think: seconds, codes } },
      seconds,
      (data) => new Map(codes.map((code, index) => [code, kValueNames[data.values[index]] ?? 'unknown'])),
    );
  }

  // Drops the analysis under way; the next one starts a fresh worker.
  cancel() {
    this.drop();
  }
}

// How long a review of a whole game searches, in seconds, over all its
// positions: the late ones are proved at once, the early ones get what is
// left, and what is not proved then stays unknown.
export const kReviewSeconds = 3;

const kVerdictNames = ['kept', 'threw', 'lostAnyway', 'notKnown'];

// The review of a game: each stroke's value before and after for the player
// who drew it, and its verdict, searched in a worker of its own on the
// computer's module (compiled once, by `computer`).
export class GameReviewer extends WorkerQuestions {
  constructor(computer, { graceMs = kGraceMs } = {}) {
    super(computer.urls.worker, graceMs, 'the review stopped');
    this.computer = computer;
  }

  // A promise of one {before, after, verdict} for each stroke of `game` (a
  // game text), in order: before and after 'win', 'loss' or 'unknown',
  // verdict 'kept', 'threw', 'lostAnyway' or 'notKnown'. It rejects when
  // the module or the worker cannot be had; it never settles if cancel()
  // comes first.
  review({ game, seconds = kReviewSeconds }) {
    this.cancel();
    return this.ask(this.computer.module(), { review: { game, think: seconds } }, seconds, (data) =>
      data.strokes.map(([before, after, verdict]) => ({
        before: kValueNames[before] ?? 'unknown',
        after: kValueNames[after] ?? 'unknown',
        verdict: kVerdictNames[verdict] ?? 'notKnown',
      })),
    );
  }

  // Drops the review under way; the next one starts a fresh worker.
  cancel() {
    this.drop();
  }
}
