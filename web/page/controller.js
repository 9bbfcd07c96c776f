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
  // promise of {stroke}, cancel(), start(); location: {search, hash};
  // language: the browser's, 'en' or 'ja'; changed(): called after every
  // change of what the screen shows or of the address; wait(ms, then): a
  // timer.
  constructor({ game, computer, location, language, changed, wait }) {
    this.game = game;
    this.computer = computer;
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
    this.wordsCache = new Map();
    this.seat();
    this.loadFragment(location.hash);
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
    let status;
    if (win) status = w.wins(win);
    else status = w.toMove(toMove) + (computer ? '' : this.settings.mode === 'two' ? '' : ` ${w.you}`);
    return {
      words: w,
      settings: { ...this.settings },
      strokes: game.strokes(),
      win,
      busy: this.busy,
      status,
      message: [...this.queryNotes, ...(this.note ? [this.note] : [])].map((say) => say(w)).join(' '),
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
  }

  // After every change of the match or of who plays: a stroke the computer
  // was choosing for what came before is dropped, the screen and the link
  // follow, and the computer moves when the session asks it to.
  changed() {
    this.computer.cancel();
    this.busy = false;
    const request = this.game.computerRequest();
    if (request) this.computerTurn(request);
    this.changedHook();
  }

  computerTurn(request) {
    this.busy = true;
    this.wait(request.pause, () => {
      if (this.game.computerRequest()?.generation !== request.generation) return;
      this.computer.choose(request).then(
        ({ stroke }) => {
          const event = this.game.computerDrew(request.generation, stroke);
          if (event.kind === EventKind.none) return;
          if (event.kind === EventKind.refused) this.note = (w) => w.computerFailed(strokeName(stroke));
          else this.note = (w) => w.drew(event.player, strokeName(event.stroke));
          this.changed();
        },
        (error) => {
          if (this.game.computerRequest()?.generation !== request.generation) return;
          this.busy = false;
          this.note = (w) => w.computerFailed(error.message);
          this.changedHook();
        },
      );
    });
  }

  // The computer's worker failed on its own, before any answer.
  computerStopped(reason) {
    this.busy = false;
    this.note = (w) => w.computerFailed(reason);
    this.changedHook();
  }

  // The place of stroke `code` chosen on the board.
  choose(code) {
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
    const event = this.game.undo();
    this.say(event);
    if (event.kind === EventKind.undone) this.changed();
    else this.changedHook();
  }

  redo() {
    const event = this.game.redo();
    this.say(event);
    if (event.kind === EventKind.redone) this.changed();
    else this.changedHook();
  }

  newGame() {
    this.game.newGame();
    this.note = null;
    this.changed();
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
    this.settings.mode = mode;
    if (mode !== 'two') this.computer.start();
    this.note = null;
    this.seat();
    this.changed();
  }

  setLevel(level) {
    const name = this.game.parseLevel(level);
    if (name === null) return;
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
    this.settings.think = seconds;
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
    this.loadFragment(hash);
    this.changed();
  }
}
