// The page's controller, without the DOM: it hands the player's choices to
// the module's session, runs the computer's turns that the session asks for
// on the computer (a worker on the page, anything with choose() and
// cancel() in a test), and says what the screen shows, in the page's words.
// Who may undo, what a stroke does and when the computer moves are the
// session's to say.

import { EventKind, Verdict, strokeName } from './module.js';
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
  // each stroke code to 'win', 'loss' or 'unknown', and cancel().
  constructor({ game, computer, location, language, changed, wait, analyst }) {
    this.game = game;
    this.computer = computer;
    this.analyst = analyst;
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
      keepAddress: this.keepAddress,
      message: [...this.queryNotes, ...(this.note ? [this.note] : [])].map((say) => say(w)).join(' '),
      analysis: this.analysis,
      values: this.analysis ? this.values : null,
      canUndo: game.canUndo(),
      canRedo: game.canRedo(),
      fragment: game.gameText(),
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
    if (!this.analysis || this.game.win()) return;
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
      if (this.game.computerRequest()?.generation !== request.generation) return;
      this.computer.choose(request).then(
        ({ stroke }) => {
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

  // The player did something: the status stops telling the computer's last
  // stroke and the address follows the game from now on.
  acted() {
    this.announced = null;
    this.keepAddress = false;
  }

  // The place of stroke `code` chosen on the board.
  choose(code) {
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
