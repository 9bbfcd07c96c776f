// The computer player, as the page sees it: a Web Worker with its own
// instance of the module (computer_worker.js), asked for one stroke at a
// time. The page's thread never runs the search, so it never freezes.

export class ComputerPlayer {
  constructor(failed) {
    this.failed = failed;
    this.worker = null;
    this.pending = null;
    this.nextId = 1;
  }

  // Starts the worker, so that its module is loaded before the first stroke
  // is wanted.
  start() {
    if (this.worker) return;
    this.worker = new Worker('computer_worker.js');
    this.worker.addEventListener('message', (event) => this.answer(event.data));
    this.worker.addEventListener('error', (event) => {
      event.preventDefault();
      this.stop();
      this.failed(event.message || 'error');
    });
    this.worker.postMessage({ id: 0 });
  }

  // A promise of {stroke, value} for the session's request: `stroke` is a
  // stroke code. It never settles if cancel() comes first.
  choose(request) {
    this.start();
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending = { id, resolve, reject };
      this.worker.postMessage({ id, request });
    });
  }

  answer(data) {
    if (!this.pending || data.id !== this.pending.id) return;
    const { resolve, reject } = this.pending;
    this.pending = null;
    if (data.error) reject(new Error(data.error));
    else resolve({ stroke: data.stroke, value: data.value });
  }

  // Drops the stroke being thought about. A search cannot be told to stop
  // from here, so its worker goes, and a fresh one starts.
  cancel() {
    if (!this.pending) return;
    this.stop();
    this.start();
  }

  stop() {
    this.pending = null;
    if (this.worker) this.worker.terminate();
    this.worker = null;
  }
}
