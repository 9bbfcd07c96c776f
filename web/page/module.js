// The page's view of the WebAssembly module (web/module_api.hpp): the session
// in progress with its seats, undo and redo and the computer's requests; the
// game as text; the words of play and the readers of the computer's settings;
// and the rules' texts and shapes. Every rule, word and limit is the
// module's; this file only converts numbers and strings.

// What happened (Event::Kind), by number.
export const EventKind = Object.freeze({
  none: 0,
  drew: 1,
  won: 2,
  refused: 3,
  waitForComputer: 4,
  undone: 5,
  redone: 6,
  nothingToUndo: 7,
  nothingToRedo: 8,
  computerPlaysBoth: 9,
  newGame: 10,
  loaded: 11,
  seatsChanged: 12,
});

// The match's verdict on a move (Verdict), by number.
export const Verdict = Object.freeze({
  drawn: 0,
  won: 1,
  offGrid: 2,
  notNeighbours: 3,
  alreadyDrawn: 4,
  gameOver: 5,
});

// Why a game text was refused (GameTextFault), by number.
export const GameTextFault = Object.freeze({
  notFourDigits: 1,
  offGrid: 2,
  notNeighbours: 3,
  alreadyDrawn: 4,
  afterTheWin: 5,
});

export const Kanji = Object.freeze({ mountain: 0, below: 1 });

// A stroke's code is its four coordinates as decimal digits: 1121 is 1 1 2 1.
export function strokeCoordinates(code) {
  return [Math.floor(code / 1000), Math.floor(code / 100) % 10, Math.floor(code / 10) % 10, code % 10];
}

// The stroke's name as a player types it, the same in every language.
export function strokeName(code) {
  return strokeCoordinates(code).join(' ');
}

// The game text (the link's fragment) of the strokes `codes` in order, as
// the module writes it: each stroke's four digits, joined by '-'.
export function gameTextOf(codes) {
  return codes.map((code) => String(code).padStart(4, '0')).join('-');
}

// Calls `call` with a pointer to `text` as UTF-8 in the module's memory; the
// text may be of any length, as a link's fragment may be.
export function withText(module, text, call) {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  try {
    module.stringToUTF8(text, pointer, size);
    return call(pointer);
  } finally {
    module._free(pointer);
  }
}

function range(count, each) {
  return Array.from({ length: count }, (_, i) => each(i));
}

const languageNumber = (language) => (language === 'ja' ? 0 : 1);

// A seed of 64 random bits in digits. The page's module has no random
// source of its own: the browser's is the platform's.
function randomSeed() {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
}

export class Game {
  constructor(module) {
    this.module = module;
  }

  // Every legal stroke's code, in the module's order.
  allStrokes() {
    const m = this.module;
    return range(m._kd_segment_count(), (segment) => m._kd_segment_stroke(segment));
  }

  // The last thing that happened: {kind, player, stroke, verdict, count}.
  event() {
    const m = this.module;
    return {
      kind: m._kd_event_kind(),
      player: m._kd_event_player(),
      stroke: m._kd_event_stroke(),
      verdict: m._kd_event_verdict(),
      count: m._kd_event_count(),
    };
  }

  // Who plays: `computer` [Player 1, Player 2] as booleans, the computer's
  // level name, thinking time in seconds and seed (digits, or null: then
  // one from the browser's random source, so that games differ). False when
  // the module refuses one of them.
  setSeats(computer, level, think, seed) {
    const m = this.module;
    const levelNumber = this.levelNumber(level);
    return (
      withText(m, seed ?? randomSeed(), (text) =>
        m._kd_set_seats(computer[0] ? 1 : 0, computer[1] ? 1 : 0, levelNumber, think, text),
      ) === 1
    );
  }

  play(code) {
    const [x1, y1, x2, y2] = strokeCoordinates(code);
    this.module._kd_play(x1, y1, x2, y2);
    return this.event();
  }

  undo() {
    this.module._kd_undo();
    return this.event();
  }

  redo() {
    this.module._kd_redo();
    return this.event();
  }

  newGame() {
    this.module._kd_new_game();
    return this.event();
  }

  canUndo() {
    return this.module._kd_can_undo() === 1;
  }

  canRedo() {
    return this.module._kd_can_redo() === 1;
  }

  computerPlays(player) {
    return this.module._kd_computer_plays(player) === 1;
  }

  // The computer's turn, or null: {generation, player, game, level, think,
  // seed, pause} for the worker.
  computerRequest() {
    const m = this.module;
    if (m._kd_computer_request() !== 1) return null;
    return {
      generation: m._kd_request_generation(),
      player: m._kd_request_player(),
      game: m.UTF8ToString(m._kd_request_game()),
      level: m._kd_request_level(),
      think: m._kd_request_think(),
      seed: m.UTF8ToString(m._kd_request_seed()),
      pause: m._kd_request_pause_ms(),
    };
  }

  // Hands the computer's stroke back; what happened (kind none when the
  // answer came too late to be wanted).
  computerDrew(generation, code) {
    this.module._kd_computer_drew(generation, code);
    return this.event();
  }

  toMove() {
    return this.module._kd_to_move();
  }

  // The strokes in the order drawn: [{code, player}].
  strokes() {
    const m = this.module;
    return range(m._kd_stroke_count(), (i) => ({ code: m._kd_stroke(i), player: m._kd_stroke_player(i) }));
  }

  // null while the game goes on.
  win() {
    const m = this.module;
    const winner = m._kd_winner();
    if (winner === 0) return null;
    const window = m._kd_win_window();
    return {
      winner,
      kanji: m._kd_win_kanji(),
      quarterTurns: m._kd_win_quarter_turns(),
      window: { x: Math.floor(window / 10), y: window % 10 },
      strokes: range(m._kd_win_stroke_count(), (i) => m._kd_win_stroke(i)),
    };
  }

  gameText() {
    return this.module.UTF8ToString(this.module._kd_game_text());
  }

  // null when the text's game replaced the game in progress; otherwise that
  // is unchanged and the answer names the first bad stroke.
  loadGameText(text) {
    const m = this.module;
    const stroke = withText(m, text, (pointer) => m._kd_load_game_text(pointer));
    if (stroke === 0) return null;
    return { stroke, fault: m._kd_game_text_fault(), text: m.UTF8ToString(m._kd_game_text_stroke()) };
  }

  // The words of play in `language` ('ja' or 'en'), by key, "{}" where a
  // value goes.
  words(language) {
    const m = this.module;
    const number = languageNumber(language);
    const words = {};
    for (let i = 0; i < m._kd_word_count(); ++i) {
      words[m.UTF8ToString(m._kd_word_key(i))] = m.UTF8ToString(m._kd_word(number, i));
    }
    return words;
  }

  // The computer's settings read as the command line reads them: null for
  // a text that is none.
  parseSeconds(text) {
    const m = this.module;
    const seconds = withText(m, text, (pointer) => m._kd_parse_seconds(pointer));
    return seconds < 0 ? null : seconds;
  }

  parseSeed(text) {
    const m = this.module;
    return withText(m, text, (pointer) => m._kd_parse_seed(pointer)) === 1 ? text : null;
  }

  // A level's name in lower case, or null.
  parseLevel(text) {
    const m = this.module;
    const number = withText(m, text, (pointer) => m._kd_parse_level(pointer));
    return number < 0 ? null : m.UTF8ToString(m._kd_level_name(number));
  }

  levelNames() {
    const m = this.module;
    return range(m._kd_level_count(), (i) => m.UTF8ToString(m._kd_level_name(i)));
  }

  levelNumber(name) {
    return this.levelNames().indexOf(name);
  }

  defaultLevel() {
    return this.module.UTF8ToString(this.module._kd_level_name(this.module._kd_default_level()));
  }

  longestThinkSeconds() {
    return this.module._kd_longest_think_seconds();
  }

  defaultThinkSeconds() {
    return this.module._kd_default_think_seconds();
  }

  rulesExampleStroke() {
    return this.module._kd_rules_example_stroke();
  }

  // The winning shapes the rules show, each with its strokes on the grid.
  rulesShapes() {
    const m = this.module;
    return range(m._kd_rules_shape_count(), (shape) => {
      const pattern = m._kd_rules_shape_pattern(shape);
      const window = m._kd_rules_shape_window(shape);
      const wx = Math.floor(window / 10);
      const wy = window % 10;
      const strokes = range(m._kd_pattern_stroke_count(pattern), (i) => {
        const [a, b, c, d] = strokeCoordinates(m._kd_pattern_stroke(pattern, i));
        return (wx + a) * 1000 + (wy + b) * 100 + (wx + c) * 10 + (wy + d);
      });
      return { kanji: m._kd_pattern_kanji(pattern), quarterTurns: m._kd_pattern_quarter_turns(pattern), strokes };
    });
  }
}

// The module's factory comes from kanji_duel.js, loaded as a classic script
// before the page's modules.
export async function loadGame() {
  return new Game(await globalThis.createKanjiDuel());
}
