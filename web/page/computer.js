// The computer player, as the page sees it: a Web Worker with its own
// instance of the computer's module (computer_worker.js), asked for one
// stroke at a time. The page's thread never runs the search, so it never
// freezes. The module's code is fetched and compiled here, once, on the
// first stroke wanted, and handed compiled to every worker, so that a
// fresh worker after Undo or New game fetches nothing.

// How long after its thinking time the computer may answer before it
// counts as stopped.
export const kGraceMs = 5000;

export class ComputerPlayer {
  constructor({ worker = 'computer_worker.js', wasm = 'kanji_duel_computer.wasm', graceMs = kGraceMs } = {}) {
    this.urls = { worker, wasm };
    this.graceMs = graceMs;
    this.compiled = null; // a promise of the WebAssembly.Module
    this.worker = null;
    this.pending = null;
    this.nextId = 1;
  }

  // The files the computer has fetched so far, for the service worker to keep.
  fetchedFiles() {
    return this.compiled ? [this.urls.wasm, this.urls.worker, 'kanji_duel_computer.js'] : [];
  }

  // The computer's module, compiled; fetched again only if it never came.
  module() {
    if (!this.compiled) {
      this.compiled = fetch(this.urls.wasm)
        .then((response) => {
          if (!response.ok) throw new Error(`${this.urls.wasm}: ${response.status}`);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.compile(bytes));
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
      (wasm) => {
        if (!this.pending) this.startWorker(wasm);
      },
      () => {},
    );
  }

  // A promise of {stroke, value} for the session's request: `stroke` is a
  // stroke code. It rejects when the module or the worker cannot be loaded,
  // when the worker fails, or when no answer comes within the thinking time
  // and kGraceMs; it never settles if cancel() comes first.
  choose(request) {
    const id = this.nextId++;
    this.wanted = id;
    return new Promise((resolve, reject) => {
      this.module().then(
        (wasm) => {
          if (this.wanted !== id) return;
          this.pending = { id, resolve, reject, timer: null };
          this.pending.timer = setTimeout(() => this.fail(id), request.think * 1000 + this.graceMs);
          this.startWorker(wasm);
          this.worker.postMessage({ id, request });
        },
        (error) => {
          if (this.wanted === id) reject(error);
        },
      );
    });
  }

  startWorker(wasm) {
    if (this.worker) return;
    const worker = new Worker(this.urls.worker);
    worker.addEventListener('message', (event) => this.answer(event.data));
    // A script that did not load, or a worker that failed: the browser's
    // own message is kept from the page, and the stroke being waited for
    // fails.
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      if (this.pending) this.fail(this.pending.id);
      else this.stop();
    });
    worker.postMessage({ wasm });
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
    resolve({ stroke: data.stroke, value: data.value });
  }

  fail(id) {
    if (!this.pending || this.pending.id !== id) return;
    const { reject } = this.pending;
    this.stop();
    reject(new Error('the computer stopped'));
  }

  // Drops the stroke being thought about. A search cannot be told to stop
  // from here, so its worker goes, and a fresh one starts on the module
  // compiled already.
  cancel() {
    this.wanted = null;
    if (!this.pending) return;
    this.stop();
    this.prepare();
  }

  stop() {
    if (this.pending) clearTimeout(this.pending.timer);
    this.pending = null;
    if (this.worker) this.worker.terminate();
    this.worker = null;
  }
}

// How long one analysis searches, in seconds: the values still unknown
// then stay so until the position changes.
export const kAnalysisSeconds = 2;

const kValueNames = ['win', 'loss', 'unknown'];

// The analysis: every undrawn stroke's value, searched in a worker of its
// own on the computer's module (compiled once, by `computer`), so that it
// neither holds up the page nor waits for the computer's stroke.
export class StrokeAnalyst {
  constructor(computer, { graceMs = kGraceMs } = {}) {
    this.computer = computer;
    this.graceMs = graceMs;
    this.worker = null;
    this.pending = null;
    this.nextId = 1;
  }

  // A promise of a Map from each stroke code of `codes` to 'win', 'loss' or
  // 'unknown', for the player to move in the game of `game` (a game text),
  // searched for `seconds`. It rejects when the module or the worker cannot
  // be had; it never settles if cancel() comes first.
  values({ game, codes, seconds = kAnalysisSeconds }) {
    this.cancel();
    const id = this.nextId++;
    this.wanted = id;
    return new Promise((resolve, reject) => {
      this.computer.module().then(
        (wasm) => {
          if (this.wanted !== id) return;
          this.pending = { id, codes, resolve, reject, timer: null };
          this.pending.timer = setTimeout(() => this.fail(id), seconds * 1000 + this.graceMs);
          this.startWorker(wasm);
          this.worker.postMessage({ id, analyse: { game, think: seconds, codes } });
        },
        (error) => {
          if (this.wanted === id) reject(error);
        },
      );
    });
  }

  startWorker(wasm) {
    if (this.worker) return;
    const worker = new Worker(this.computer.urls.worker);
    worker.addEventListener('message', (event) => this.answer(event.data));
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      if (this.pending) this.fail(this.pending.id);
    });
    worker.postMessage({ wasm });
    this.worker = worker;
  }

  answer(data) {
    if (!this.pending) return;
    if (data.error === 'instantiate') data = { id: this.pending.id, error: data.error };
    if (data.id !== this.pending.id) return;
    if (data.error) {
      this.fail(data.id);
      return;
    }
    const { codes, resolve, timer } = this.pending;
    clearTimeout(timer);
    this.pending = null;
    resolve(new Map(codes.map((code, index) => [code, kValueNames[data.values[index]] ?? 'unknown'])));
  }

  fail(id) {
    if (!this.pending || this.pending.id !== id) return;
    const { reject } = this.pending;
    this.stop();
    reject(new Error('the analysis stopped'));
  }

  // Drops the analysis under way: its worker goes, as the computer's does,
  // since a search cannot be told to stop from here; the next analysis
  // starts a fresh one on the module compiled already.
  cancel() {
    this.wanted = null;
    if (this.pending) this.stop();
  }

  stop() {
    if (this.pending) clearTimeout(this.pending.timer);
    this.pending = null;
    if (this.worker) this.worker.terminate();
    this.worker = null;
  }
}
