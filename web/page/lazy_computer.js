// The computer's side of the page (computer.js: the worker's questions)
// loads with its first use, so that a visit that never plays against the
// computer, nor analyses or reviews, never fetches it. Each of the three
// stands in for its object of computer.js with the same methods: a question
// asked before computer.js is there waits for it, and a cancel meanwhile
// drops it (it never settles, as a cancelled question of computer.js).
export function lazyComputer() {
  let loaded = null;
  const load = () => {
    loaded ??= import('./computer.js').then(({ ComputerPlayer, GameReviewer, StrokeAnalyst }) => {
      const computer = new ComputerPlayer();
      return { computer, analyst: new StrokeAnalyst(computer), reviewer: new GameReviewer(computer) };
    });
    // A script that did not come may come on the next try.
    loaded.catch(() => (loaded = null));
    return loaded;
  };
  const stand = (role, method) => {
    let asked = 0; // questions and cancels, so that a late load drops what was cancelled
    const self = {
      made: null,
      [method](...args) {
        if (self.made) return self.made[method](...args);
        const question = ++asked;
        return load().then((all) => {
          self.made = all[role];
          return question === asked ? self.made[method](...args) : new Promise(() => {});
        });
      },
      cancel() {
        ++asked;
        self.made?.cancel();
      },
    };
    return self;
  };
  const computer = stand('computer', 'choose');
  computer.prepare = () =>
    load().then(
      (all) => (computer.made = all.computer).prepare(),
      () => {},
    );
  // The files fetched so far, for the service worker to keep.
  computer.fetchedFiles = () => (computer.made ? ['computer.js', ...computer.made.fetchedFiles()] : []);
  return { computer, analyst: stand('analyst', 'values'), reviewer: stand('reviewer', 'review') };
}
