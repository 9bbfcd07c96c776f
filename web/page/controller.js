// The page's controller, without the DOM: it hands the player's choices to
// the module's session, runs the computer's turns that the session asks for
// on the computer (a worker on the page, anything with choose() and
// cancel() in a test), and says what the screen shows, in the page's words.
// Who may undo, what a stroke does and when the computer moves are the
// session's to say.

import { EventKind, Verdict, gameTextOf, strokeName } from './module.js';
import { readFragment, readQuery } from './link.js';
import { pageWords } from './texts.js';

const modeSeats = {
  two: [false, false],
  computer1: [true, false],
  computer2: [false, true],
  both: [true, true],
};

export class Controller {
  // game: the module's view (module.js); computer: choose(request) giving a
  // promise of {stroke} that rejects when the computer cannot be loaded or
  // stops answering, and cancel(); location: {search, hash};
  // language: the browser's, 'en' or 'ja'; changed(): called after every
  // change of what the screen shows or of the address; wait(ms, then): a
  // timer; analyst: values({game, codes}) giving a promise of a Map from
  // each stroke code to 'win', 'loss' or 'unknown', and cancel(); reviewer:
  // review({game}) giving a promise of one {before, after, verdict} for
  // each stroke of the game, and cancel().
  constructor({ game, computer, location, language, changed, wait, analyst, reviewer }) {
    this.game = game;
    this.computer = computer;
    this.analyst = analyst;
    this.reviewer = reviewer;
    // The review under way, or null: the game looked back on as it was when
    // the review began, and how many of its strokes the board shows.
    this.reviewing = null;
    // Whether the analysis is on; the values of the position shown, once
    // they came (null until then); the request they answer.
    this.analysis = false;
    this.values = null;
    this.asked = null;
    this.changedHook = changed;
    this.wait = wait;
    this.defaults = { level: game.defaultLevel(), think: game.defaultThinkSeconds() };
    const query = readQuery(location.search, game);
    this.settings = {
      lang: query.settings.lang ?? language,
      mode: query.settings.computer ?? 'two',
      level: query.settings.level ?? this.defaults.level,
      think: query.settings.think ?? this.defaults.think,
      seed: query.settings.seed ?? null,
    };
    const allowed = {
      lang: 'allowedLang',
      computer: 'allowedComputer',
      level: 'allowedLevel',
      think: 'allowedThink',
      seed: 'allowedSeed',
    };
    // Notes are kept as functions of the language's words, so that a switch
    // of language says them again in the other.
    this.queryNotes = query.problems.map(
      ({ name, value }) =>
        (w) =>
          w.badQuery(name, value, w[allowed[name]]),
    );
    this.note = null;
    this.busy = false;
    // The computer's stroke just drawn, said in the status until the next
    // change; whether the computer could not be had (a Try again offered);
    // whether the address still holds the link as it was opened, a bad
    // value in it left for the player to mend until they act.
    this.announced = null;
    this.computerDown = false;
    this.keepAddress = false;
    this.wordsCache = new Map();
    this.seat();
    this.loadFragment(location.hash);
    this.keepAddress = this.queryNotes.length > 0 || this.note !== null;
  }

  words() {
    const language = this.settings.lang;
    if (!this.wordsCache.has(language)) this.wordsCache.set(language, pageWords(this.game, language));
    return this.wordsCache.get(language);
  }

  // What the screen shows.
  view() {
    if (this.reviewing) return this.reviewView();
    const w = this.words();
    const game = this.game;
    const win = game.win();
    const toMove = game.toMove();
    const computer = game.computerPlays(toMove);
    // Against the computer, the one person at the board is "you".
    const oneComputer = this.settings.mode === 'computer1' || this.settings.mode === 'computer2';
    let status;
    let result = null;
    if (win) {
      const side = !oneComputer ? 'player' : game.computerPlays(win.winner) ? 'computer' : 'you';
      status = w.wins(win, side);
      result = { title: w.winner(win.winner, side), kanji: w.kanji(win.kanji), shape: w.turn(win.quarterTurns) };
    } else if (this.announced !== null && oneComputer && !computer) {
      status = w.computerDrewYourTurn(strokeName(this.announced));
    } else {
      status = w.toMove(toMove) + (computer || !oneComputer ? '' : ` ${w.you}`);
    }
    return {
      words: w,
      settings: { ...this.settings },
      strokes: game.strokes(),
      win,
      result,
      toMove,
      busy: this.busy,
      status,
      computerDown: this.computerDown,
      reviewDown: false,
      keepAddress: this.keepAddress,
      message: [...this.queryNotes, ...(this.note ? [this.note] : [])].map((say) => say(w)).join(' '),
      analysis: this.analysis,
      values: this.analysis ? this.values : null,
      canUndo: game.canUndo(),
      canRedo: game.canRedo(),
      canReview: game.strokes().length > 0,
      review: null,
      locked: false,
      fragment: game.gameText(),
      defaults: this.defaults,
    };
  }

  // What the screen shows during a review: the position after the strokes
  // chosen, where nothing can be drawn, and the list of the game's strokes
  // once their verdicts came.
  reviewView() {
    const w = this.words();
    const { strokes, win, entries, shown, down } = this.reviewing;
    const count = strokes.length;
    const list =
      entries &&
      entries.map((entry, index) => {
        const { code, player } = strokes[index];
        const parts = [w.reviewStroke(index + 1, count), strokeName(code), w.player(player), w.verdict(entry.verdict)];
        return { ...entry, number: index + 1, code, player, label: parts.join(w.listSeparator) };
      });
    let status = w.reviewing;
    if (down) status = w.review;
    else if (list) status = shown === 0 ? w.reviewStart : list[shown - 1].label;
    const last = shown === count;
    return {
      words: w,
      settings: { ...this.settings },
      strokes: strokes.slice(0, shown),
      win: last ? win : null,
      result: null,
      // The player whose stroke comes next in the game, or who was to move.
      toMove: last ? this.game.toMove() : strokes[shown].player,
      busy: false,
      status,
      computerDown: false,
      reviewDown: down,
      keepAddress: true,
      message: this.note ? this.note(w) : '',
      analysis: this.analysis,
      values: null,
      canUndo: false,
      canRedo: false,
      canReview: true,
      review: { entries: list, shown, running: !list && !down },
      locked: true,
      fragment: this.game.gameText(),
      defaults: this.defaults,
    };
  }

  // The session's seats from the settings.
  seat() {
    const { mode, level, think, seed } = this.settings;
    this.game.setSeats(modeSeats[mode], level, think, seed);
    if (mode !== 'two') this.computer.prepare?.();
  }

  // After every change of the match or of who plays: a stroke the computer
  // was choosing for what came before is dropped, the screen and the link
  // follow, and the computer moves when the session asks it to.
  changed() {
    this.dropReview();
    this.computer.cancel();
    this.busy = false;
    this.computerDown = false;
    this.analyse();
    const request = this.game.computerRequest();
    if (request) this.computerTurn(request);
    this.changedHook();
  }

  // The analysis on or off: on, the position's values are searched for; off,
  // the search under way stops and the values go.
  toggleAnalysis() {
    this.analysis = !this.analysis;
    this.analyse();
    this.changedHook();
  }

  // The values of the position now, asked for afresh: those of the position
  // before go, and an answer for it that comes late is dropped.
  analyse() {
    this.analyst.cancel();
    this.values = null;
    if (!this.analysis || this.reviewing || this.game.win()) return;
    const game = this.game.gameText();
    const drawn = new Set(this.game.strokes().map((stroke) => stroke.code));
    const codes = this.game.allStrokes().filter((code) => !drawn.has(code));
    const asked = (this.asked = {});
    this.analyst.values({ game, codes }).then(
      (values) => {
        if (this.asked !== asked || !this.analysis) return;
        this.values = values;
        this.changedHook();
      },
      () => {},
    );
  }

  computerTurn(request) {
    this.busy = true;
    this.wait(request.pause, () => {
      if (this.reviewing || this.game.computerRequest()?.generation !== request.generation) return;
      this.computer.choose(request).then(
        ({ stroke }) => {
          // A stroke thought of before a review began is not wanted.
          if (this.reviewing) return;
          const event = this.game.computerDrew(request.generation, stroke);
          if (event.kind === EventKind.none) return;
          if (event.kind === EventKind.refused) {
            this.note = (w) => w.computerFailed(strokeName(stroke));
          } else if (this.settings.mode === 'both') {
            this.note = (w) => w.drew(event.player, strokeName(event.stroke));
          } else {
            // The status says it, with whose turn it is now.
            this.note = null;
            this.announced = event.stroke;
          }
          this.changed();
        },
        () => {
          if (this.game.computerRequest()?.generation !== request.generation) return;
          this.busy = false;
          this.computerDown = true;
          this.note = (w) => w.computerUnavailable;
          this.changedHook();
        },
      );
    });
  }

  // Try again, after the computer could not be had: its turn is asked for
  // anew, the computer's module fetched again if it never came.
  retryComputer() {
    this.note = null;
    this.changed();
  }

  // Try again, for whichever could not be had: the review or the computer.
  retry() {
    if (this.reviewing?.down) this.askReview();
    else this.retryComputer();
  }

  // The review begun, or left as Leave leaves it.
  toggleReview() {
    if (this.reviewing) this.leaveReview();
    else this.openReview();
  }

  // Looks back on the game as it is: the computer's stroke and the analysis
  // under way stop meanwhile, and the board shows the game's last position
  // until a stroke is chosen.
  openReview() {
    const strokes = this.game.strokes();
    if (strokes.length === 0) return;
    this.computer.cancel();
    this.analyst.cancel();
    this.busy = false;
    this.note = null;
    this.reviewing = {
      game: this.game.gameText(),
      strokes,
      win: this.game.win(),
      entries: null,
      shown: strokes.length,
    };
    this.askReview();
  }

  // The verdicts asked for afresh; an answer for a review left meanwhile is
  // dropped.
  askReview() {
    const reviewing = this.reviewing;
    reviewing.down = false;
    this.note = null;
    this.reviewer.review({ game: reviewing.game }).then(
      (entries) => {
        if (this.reviewing !== reviewing) return;
        reviewing.entries = entries;
        this.changedHook();
      },
      () => {
        if (this.reviewing !== reviewing) return;
        reviewing.down = true;
        this.note = (w) => w.computerUnavailable;
        this.changedHook();
      },
    );
    this.changedHook();
  }

  // The board shows the position after the first `count` strokes (0: the
  // empty grid).
  showStroke(count) {
    const reviewing = this.reviewing;
    if (!reviewing || !Number.isInteger(count) || count < 0 || count > reviewing.strokes.length) return;
    reviewing.shown = count;
    this.changedHook();
  }

  // Back to the game as it was before the review.
  leaveReview() {
    if (!this.reviewing) return;
    this.note = null;
    this.changed();
  }

  // The game goes on from the position shown: the strokes after it go, and
  // whoever is to move there moves, the computer too.
  playFromHere() {
    const reviewing = this.reviewing;
    if (!reviewing) return;
    this.dropReview();
    this.acted();
    this.note = null;
    this.game.loadGameText(gameTextOf(reviewing.strokes.slice(0, reviewing.shown).map((stroke) => stroke.code)));
    this.changed();
  }

  dropReview() {
    if (!this.reviewing) return;
    this.reviewer.cancel();
    this.reviewing = null;
  }

  // The player did something: the status stops telling the computer's last
  // stroke and the address follows the game from now on.
  acted() {
    this.announced = null;
    this.keepAddress = false;
  }

  // The place of stroke `code` chosen on the board; nothing is drawn while
  // the board shows a position of the review.
  choose(code) {
    if (this.reviewing) return;
    this.acted();
    const event = this.game.play(code);
    this.say(event);
    if (event.kind === EventKind.drew || event.kind === EventKind.won) {
      this.queryNotes.length = 0;
      this.changed();
      return;
    }
    this.changedHook();
  }

  undo() {
    this.acted();
    const event = this.game.undo();
    this.say(event);
    if (event.kind === EventKind.undone) this.changed();
    else this.changedHook();
  }

  redo() {
    this.acted();
    const event = this.game.redo();
    this.say(event);
    if (event.kind === EventKind.redone) this.changed();
    else this.changedHook();
  }

  newGame() {
    this.acted();
    this.game.newGame();
    this.note = null;
    this.changed();
  }

  // A word for the message line (`say` of the language's words), from the
  // page's side: the link shared or copied, say.
  tell(say) {
    this.note = say;
    this.changedHook();
  }

  // What the message line says of an event of the player's.
  say(event) {
    switch (event.kind) {
      case EventKind.refused:
        if (event.verdict === Verdict.alreadyDrawn) this.note = (w) => w.alreadyDrawn(strokeName(event.stroke));
        else this.note = (w) => w.gameOver;
        return;
      case EventKind.waitForComputer:
        this.note = (w) => w.waitForComputer;
        return;
      case EventKind.nothingToUndo:
        this.note = (w) => w.nothingToUndo;
        return;
      case EventKind.nothingToRedo:
        this.note = (w) => w.nothingToRedo;
        return;
      case EventKind.computerPlaysBoth:
        this.note = (w) => w.computerPlaysBoth;
        return;
      default:
        this.note = null;
    }
  }

  setMode(mode) {
    if (!(mode in modeSeats)) return;
    this.acted();
    this.settings.mode = mode;
    this.note = null;
    this.seat();
    this.changed();
  }

  setLevel(level) {
    const name = this.game.parseLevel(level);
    if (name === null) return;
    this.acted();
    this.settings.level = name;
    this.seat();
    this.changed();
  }

  // False, and nothing changed, for a text that is no thinking time.
  setThink(text) {
    const seconds = this.game.parseSeconds(text.trim());
    if (seconds === null) {
      this.note = (w) => w.badThink;
      this.changedHook();
      return false;
    }
    this.acted();
    this.settings.think = seconds;
    this.note = null;
    this.seat();
    this.changed();
    return true;
  }

  setLanguage(language) {
    this.settings.lang = language === 'ja' ? 'ja' : 'en';
    this.changedHook();
  }

  // The game of a link's fragment, or an empty board and the reason why not.
  loadFragment(hash) {
    const text = readFragment(hash);
    this.note = null;
    const error = this.game.loadGameText(text);
    if (error) {
      this.game.loadGameText('');
      this.note = (w) => w.badLink(error);
    }
  }

  followFragment(hash) {
    this.acted();
    this.loadFragment(hash);
    this.keepAddress = this.note !== null;
    this.changed();
  }
}
