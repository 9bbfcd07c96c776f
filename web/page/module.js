// The page's view of the WebAssembly module (web/module_api.hpp): the match
// in progress, its link fragment, and the rules' texts and shapes. Every rule
// is the module's; this file only converts numbers and strings.

// What the module's kd_play answers, by number.
export const Verdict = Object.freeze({
  drawn: 0,
  won: 1,
  offGrid: 2,
  notNeighbours: 3,
  alreadyDrawn: 4,
  gameOver: 5,
});

// Why a fragment was refused (FragmentFault), by number.
export const FragmentFault = Object.freeze({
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

// Calls `call` with a pointer to `text` as UTF-8 in the module's memory; the
// text may be of any length, as a link's fragment may be.
function withText(module, text, call) {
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

export class Game {
  constructor(module) {
    this.module = module;
  }

  // Every legal stroke's code, in the module's order.
  allStrokes() {
    const m = this.module;
    return range(m._kd_segment_count(), (segment) => m._kd_segment_stroke(segment));
  }

  newGame() {
    this.module._kd_new_game();
  }

  play(code) {
    const [x1, y1, x2, y2] = strokeCoordinates(code);
    return this.module._kd_play(x1, y1, x2, y2);
  }

  undo() {
    return this.module._kd_undo() === 1;
  }

  takeBackTurn(player) {
    return this.module._kd_take_back_turn(player) === 1;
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

  fragment() {
    return this.module.UTF8ToString(this.module._kd_fragment());
  }

  // null when the fragment's game replaced the match; otherwise the match is
  // unchanged and the answer names the first bad stroke.
  loadFragment(text) {
    const m = this.module;
    const stroke = withText(m, text, (pointer) => m._kd_load_fragment(pointer));
    if (stroke === 0) return null;
    return { stroke, fault: m._kd_fragment_fault(), text: m.UTF8ToString(m._kd_fragment_stroke_text()) };
  }

  // The nine texts of the rules screen: language 'ja' or 'en'.
  rulesTexts(language) {
    const m = this.module;
    const number = language === 'ja' ? 0 : 1;
    return range(m._kd_rules_text_count(), (i) => m.UTF8ToString(m._kd_rules_text(number, i)));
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
