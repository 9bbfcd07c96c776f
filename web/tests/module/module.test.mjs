// The module's C++ entry points under node: the session, the game as text,
// the words and settings, the rules' texts and shapes, and the computer, as
// the page and its worker call them.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { before, describe, test } from 'node:test';

const kBuilt = (name) => new URL(`../../../build-web/web/${name}`, import.meta.url).pathname;
const kModule = process.env.KANJI_DUEL_MODULE ?? kBuilt('kanji_duel.js');
const kComputerModule = process.env.KANJI_DUEL_COMPUTER_MODULE ?? kBuilt('kanji_duel_computer.js');

// Verdicts and events by number, as web/module_api.hpp gives them.
const kOffGrid = 2;
const kNotNeighbours = 3;
const kAlreadyDrawn = 4;
const kGameOver = 5;
const kDrew = 1;
const kWonEvent = 2;
const kRefused = 3;
const kWaitForComputer = 4;
const kUndone = 5;
const kRedone = 6;
const kNothingToUndo = 7;
const kComputerPlaysBoth = 9;
// Values, for the player to move or the player who drew.
const kWin = 0;
const kLoss = 1;
const kUnknown = 2;

let m; // the page's module
let c; // the computer's, as its worker has it
// Calls `call` with a pointer to `value` as UTF-8 in `module`, as the page does.
function withText(value, call, module = m) {
  const size = module.lengthBytesUTF8(value) + 1;
  const pointer = module._malloc(size);
  module.stringToUTF8(value, pointer, size);
  try {
    return call(pointer);
  } finally {
    module._free(pointer);
  }
}
const string = (pointer) => m.UTF8ToString(pointer);
const load = (value) => withText(value, (pointer) => m._kd_load_game_text(pointer));
const start = (level, think, seed) => withText(seed, (pointer) => c._kd_computer_start(level, think, pointer), c);
const choose = (value) => withText(value, (pointer) => c._kd_computer_choose(pointer), c);
before(async () => {
  const require = createRequire(import.meta.url);
  // Built for the browser, the page's module is handed its bytes here.
  m = await require(kModule)({ wasmBinary: readFileSync(kModule.replace(/\.js$/, '.wasm')) });
  c = await require(kComputerModule)();
});

const digits = (code) => String(code).padStart(4, '0');
const play = (stroke) => m._kd_play(...stroke.split(' ').map(Number));
const fragment = () => string(m._kd_game_text());
const seats = (one, two, seed = '1') => withText(seed, (pointer) => m._kd_set_seats(one, two, 0, 0.05, pointer));

describe('the session', () => {
  test("every legal stroke once, in the engine's order, each drawn on an empty grid", () => {
    seats(0, 0);
    const codes = Array.from({ length: m._kd_segment_count() }, (_, i) => digits(m._kd_segment_stroke(i)));
    assert.equal(codes.length, 40);
    assert.equal(new Set(codes).size, 40);
    assert.deepEqual(codes.slice(0, 10), [
      '0010',
      '1020',
      '2030',
      '3040',
      '0001',
      '1011',
      '2021',
      '3031',
      '4041',
      '0111',
    ]);
    for (const code of codes) {
      m._kd_new_game();
      assert.equal(m._kd_play(...code.split('').map(Number)), kDrew, code);
    }
    assert.equal(m._kd_segment_stroke(40), -1);
  });

  test('play judges each move as the rules do, and a refused one changes nothing', () => {
    m._kd_new_game();
    const cases = [
      ['2 1 1 1', kDrew, 0, '1121'], // either end first
      ['1 1 2 1', kRefused, kAlreadyDrawn, '1121'],
      ['0 0 1 1', kRefused, kNotNeighbours, '0011'],
      ['2 2 2 2', kRefused, kNotNeighbours, '2222'],
      ['0 0 2 0', kRefused, kNotNeighbours, '0020'],
      ['4 0 5 0', kRefused, kOffGrid, '4050'],
    ];
    for (const [move, kind, verdict, stroke] of cases) {
      assert.equal(play(move), kind, move);
      assert.equal(m._kd_event_verdict(), verdict, move);
      assert.equal(digits(m._kd_event_stroke()), stroke, move);
    }
    assert.equal(m._kd_stroke_count(), 1);
    assert.equal(m._kd_to_move(), 2);
    assert.equal(fragment(), '1121');
  });

  test('a win: the kanji, its quarter turns, its window and its strokes, and nothing after it', () => {
    m._kd_new_game();
    // 下 with its bar on the right, one quarter turn clockwise, in the window at (2, 1).
    for (const stroke of [
      '0 0 1 0',
      '4 1 4 2',
      '0 3 0 4',
      '4 2 4 3',
      '1 4 2 4',
      '2 2 3 2',
      '3 0 4 0',
      '3 2 4 2',
      '0 1 1 1',
    ]) {
      assert.equal(play(stroke), kDrew, stroke);
      assert.equal(m._kd_winner(), 0);
    }
    assert.equal(play('3 3 3 2'), kWonEvent);
    assert.equal(m._kd_event_player(), 2);
    assert.equal(m._kd_winner(), 2);
    assert.equal(m._kd_win_kanji(), 1);
    assert.equal(m._kd_win_quarter_turns(), 1);
    assert.equal(m._kd_win_window(), 21);
    const strokes = Array.from({ length: m._kd_win_stroke_count() }, (_, i) => digits(m._kd_win_stroke(i)));
    assert.deepEqual(strokes.sort(), ['2232', '3242', '3233', '4142', '4243'].sort());
    assert.equal(play('0 4 1 4'), kRefused);
    assert.equal(m._kd_event_verdict(), kGameOver);
  });

  test('undo and redo between two people go one stroke at a time', () => {
    seats(0, 0);
    assert.equal(load('1121-0010-2223'), 0);
    assert.equal(m._kd_undo(), kUndone);
    assert.equal(m._kd_event_count(), 1);
    assert.equal(m._kd_undo(), kUndone);
    assert.equal(fragment(), '1121');
    assert.equal(m._kd_can_redo(), 1);
    assert.equal(m._kd_redo(), kRedone);
    assert.equal(fragment(), '1121-0010');
    play('3 4 4 4');
    assert.equal(m._kd_can_redo(), 0, 'a new stroke clears what could be redone');
    m._kd_undo();
    m._kd_undo();
    m._kd_undo();
    assert.equal(m._kd_undo(), kNothingToUndo);
  });

  test("against the computer: its turn as a request, its answer handed back, undo back to the person's turn", () => {
    assert.equal(seats(0, 1), 1);
    m._kd_new_game();
    assert.equal(m._kd_computer_request(), 0);
    play('1 1 2 1');
    assert.equal(play('0 0 1 0'), kWaitForComputer);
    assert.equal(m._kd_computer_request(), 1);
    assert.equal(m._kd_request_player(), 2);
    assert.equal(string(m._kd_request_game()), '1121');
    assert.equal(m._kd_request_level(), 0);
    assert.equal(m._kd_request_think(), 0.05);
    assert.match(string(m._kd_request_seed()), /^\d+$/, 'the seed of this game, from the seed given');
    const generation = m._kd_request_generation();
    assert.equal(m._kd_computer_drew(generation, 10), kDrew);
    assert.equal(m._kd_event_player(), 2);
    assert.equal(m._kd_computer_drew(generation, 3444), 0, 'a second answer is dropped');
    assert.equal(fragment(), '1121-0010');
    // An answer no longer wanted after undo is dropped too.
    play('3 4 4 4');
    m._kd_computer_request();
    const stale = m._kd_request_generation();
    assert.equal(m._kd_undo(), kUndone);
    assert.equal(m._kd_event_count(), 1);
    assert.equal(m._kd_computer_drew(stale, 4344), 0);
    assert.equal(fragment(), '1121-0010');
    assert.equal(m._kd_undo(), kUndone);
    assert.equal(m._kd_event_count(), 2);
    assert.equal(fragment(), '');
    assert.equal(m._kd_redo(), kRedone);
    assert.equal(m._kd_event_count(), 2);
    assert.equal(fragment(), '1121-0010');
    // The computer on both sides: nothing of yours to take back.
    seats(1, 1);
    assert.equal(m._kd_undo(), kComputerPlaysBoth);
    assert.equal(m._kd_computer_request(), 1);
    assert.equal(m._kd_request_pause_ms() > 0, true);
    seats(0, 0);
  });

  test('refuses seats with a level, a time or a seed that is none', () => {
    const set = (level, think, seed) => withText(seed, (pointer) => m._kd_set_seats(0, 1, level, think, pointer));
    assert.equal(set(3, 1, '1'), 0);
    assert.equal(set(-1, 1, '1'), 0);
    assert.equal(set(0, 3600.5, '1'), 0);
    assert.equal(set(0, -1, '1'), 0);
    assert.equal(set(0, NaN, '1'), 0);
    // The page draws a seed when the player gives none; the module has no
    // random source to fall back on.
    assert.equal(set(0, 1, ''), 0);
    assert.equal(set(0, 1, '18446744073709551616'), 0);
    assert.equal(set(2, 3600, '18446744073709551615'), 1);
    seats(0, 0);
  });
});

describe('the words and the settings', () => {
  const word = (language, key) => {
    for (let i = 0; i < m._kd_word_count(); ++i) {
      if (string(m._kd_word_key(i)) === key) return string(m._kd_word(language, i));
    }
    return null;
  };
  test('the words of play in both languages, by key', () => {
    assert.equal(word(1, 'newGame'), 'New game');
    assert.equal(word(0, 'newGame'), '新しいゲーム');
    assert.equal(word(0, 'hard'), '上級');
    assert.equal(word(1, 'toMove'), '{} to move');
    assert.equal(word(1, 'noSuchWord'), null);
    assert.equal(string(m._kd_word_key(-1)), '');
  });
  test('seconds, seeds and levels read as the command line reads them', () => {
    const seconds = (text) => withText(text, (pointer) => m._kd_parse_seconds(pointer));
    assert.equal(seconds('0.5'), 0.5);
    assert.equal(seconds('3600'), 3600);
    for (const bad of ['3601', '-1', 'inf', '0x10', ' 1', '']) assert.equal(seconds(bad), -1, bad);
    const seed = (text) => withText(text, (pointer) => m._kd_parse_seed(pointer));
    assert.equal(seed('18446744073709551615'), 1);
    for (const bad of ['18446744073709551616', '-1', '+1', '1x', '']) assert.equal(seed(bad), 0, bad);
    const level = (text) => withText(text, (pointer) => m._kd_parse_level(pointer));
    assert.deepEqual(['easy', 'MEDIUM', 'Hard', 'hardest'].map(level), [0, 1, 2, -1]);
    assert.equal(string(m._kd_level_name(m._kd_default_level())), 'hard');
    assert.equal(m._kd_longest_think_seconds(), 3600);
    assert.equal(m._kd_default_think_seconds(), 1);
  });
});

describe('the game as text', () => {
  test('reads back the game it writes, each stroke in normal form', () => {
    assert.equal(load('2111-0100-4434'), 0);
    assert.equal(fragment(), '1121-0001-3444');
    assert.equal(m._kd_stroke_player(2), 1);
    assert.equal(load(''), 0);
    assert.equal(m._kd_stroke_count(), 0);
  });

  test('a bad one leaves the game as it was and names its first bad stroke', () => {
    const cases = [
      ['1121-1121', 2, kAlreadyDrawn, '1121'],
      ['1121-0050', 2, kOffGrid, '0050'],
      ['0011', 1, kNotNeighbours, '0011'],
      ['1121-112', 2, 1, '112'],
      ['1121-', 2, 1, ''],
      ['-', 1, 1, ''],
      ['1121 0010', 1, 1, '1121 0010'],
      ['１１２１', 1, 1, '１１２１'], // digits, but not ASCII ones
      ['1121-1121-x', 2, kAlreadyDrawn, '1121'],
      ['0102-0212-1011-1112-1222-2122-4344', 7, 5, '4344'], // after 山
      ['0010-'.repeat(20000), 2, kAlreadyDrawn, '0010'],
    ];
    assert.equal(load('3444'), 0);
    for (const [given, stroke, fault, written] of cases) {
      assert.equal(load(given), stroke, given.slice(0, 20));
      assert.equal(m._kd_game_text_fault(), fault, given.slice(0, 20));
      assert.equal(string(m._kd_game_text_stroke()), written);
      assert.equal(fragment(), '3444');
    }
  });
});

describe('the rules', () => {
  test("the rules' example stroke", () => {
    assert.equal(digits(m._kd_rules_example_stroke()), '1121');
  });

  test("the three shapes of the rules screen's picture, where it draws them", () => {
    const shapes = Array.from({ length: m._kd_rules_shape_count() }, (_, shape) => {
      const pattern = m._kd_rules_shape_pattern(shape);
      const window = m._kd_rules_shape_window(shape);
      const strokes = Array.from({ length: m._kd_pattern_stroke_count(pattern) }, (_, i) => {
        const [a, b, c, d] = digits(m._kd_pattern_stroke(pattern, i)).split('').map(Number);
        const [x, y] = [Math.floor(window / 10), window % 10];
        return `${x + a}${y + b}${x + c}${y + d}`;
      });
      return {
        kanji: m._kd_pattern_kanji(pattern),
        turns: m._kd_pattern_quarter_turns(pattern),
        strokes: strokes.sort(),
      };
    });
    // The README's picture: 山 upright, 下 upright, 山 turned a quarter turn anticlockwise.
    assert.deepEqual(shapes, [
      { kanji: 0, turns: 0, strokes: ['1213', '1323', '2122', '2223', '2333', '3233'] },
      { kanji: 1, turns: 0, strokes: ['1121', '2122', '2131', '2223', '2232'] },
      { kanji: 0, turns: 3, strokes: ['2333', '3242', '3343', '3444', '4243', '4344'] },
    ]);
  });
});

describe('the computer', () => {
  // 山 upright lacks 3 3 3 4, the only stroke that completes anything.
  const kOneWin = '2434-3444-3233-2324-4344';

  test('at each level takes the only win', () => {
    for (const level of [0, 1, 2]) {
      assert.equal(start(level, 0.2, '1'), 1);
      assert.equal(digits(choose(kOneWin)), '3334', `level ${level}`);
      assert.equal(c._kd_computer_value(), 0);
    }
  });

  test('answers within its thinking time, with a legal stroke', () => {
    assert.equal(start(2, 0.1, '1'), 1);
    const began = performance.now();
    const code = choose('1121');
    const spent = performance.now() - began;
    assert.ok(spent >= 90 && spent < 200, `${spent} ms`);
    assert.equal(load(`1121-${digits(code)}`), 0);
  });

  test('a seed repeats its choices', () => {
    const choices = [];
    for (let run = 0; run < 2; ++run) {
      start(1, 1, '18446744073709551615');
      choices.push([choose(''), choose('1121'), choose('1121-0010')]);
    }
    assert.deepEqual(choices[0], choices[1]);
  });

  test('refuses a seed that is no number from 0 to 2^64 - 1, and a game that is not in progress', () => {
    for (const seed of ['18446744073709551616', '-1', '+1', '1x', ' 1', '']) assert.equal(start(0, 1, seed), 0, seed);
    start(0, 1, '2');
    assert.equal(choose('0102-0212-1011-1112-1222-2122'), -1); // won
    assert.equal(choose('1121-1121'), -1);
  });
});

describe('the review', () => {
  // 山 upright in the top-left window one stroke short (1 2 2 2) after
  // Player 1's ninth stroke; Player 2 draws apart, in corners. Stroke 10,
  // Player 2's 0 3 0 4, passes up that completion and leaves it to Player 1;
  // stroke 11, Player 1's 4 0 4 1, leaves it back to Player 2, who draws it.
  const kGame = '1011-3334-1112-3444-0102-4344-2122-3343-0212-0304';
  const kFinished = `${kGame}-4041-1222`;
  const review = (text, seconds = 1) => withText(text, (pointer) => c._kd_review(pointer, seconds), c);
  const kKept = 0;
  const kThrew = 1;
  const kNotKnown = 3;
  const reviewed = (index) => [c._kd_review_before(index), c._kd_review_after(index), c._kd_review_verdict(index)];

  test('a finished game: each stroke that left the other an immediate completion threw the win away', () => {
    assert.equal(review(kFinished), 12);
    assert.deepEqual(reviewed(9), [kWin, kLoss, kThrew]);
    assert.deepEqual(reviewed(10), [kWin, kLoss, kThrew]);
    assert.deepEqual(reviewed(11), [kWin, kWin, kKept], 'the completing stroke');
    // Stroke 9 gave Player 2 the completion: a loss after, whatever before.
    assert.equal(c._kd_review_after(8), kLoss);
  });

  test('a game in progress too; an index out of range is not known', () => {
    assert.equal(review(kGame), 10);
    assert.deepEqual(reviewed(9), [kWin, kLoss, kThrew]);
    assert.deepEqual(reviewed(10), [kUnknown, kUnknown, kNotKnown]);
    assert.deepEqual(reviewed(-1), [kUnknown, kUnknown, kNotKnown]);
    assert.equal(review('', 0), 0, 'the empty game has no strokes');
  });

  test('refuses a text that is no game and a time that is none, keeping nothing of the last review', () => {
    assert.equal(review(kFinished), 12);
    for (const [text, seconds] of [
      ['1121-1121', 1],
      [`${kFinished}-4142`, 1],
      [kFinished, -1],
      [kFinished, Number.NaN],
    ]) {
      assert.equal(review(text, seconds), -1, `${text} ${seconds}`);
    }
    assert.deepEqual(reviewed(0), [kUnknown, kUnknown, kNotKnown]);
  });
});

describe("the page's share of the known values", () => {
  const kValues = new URL('../../page/known_values.bin', import.meta.url).pathname;
  let known; // a computer's module of its own, given the values as its worker gives them
  const give = (bytes) => {
    const room = known._kd_known_values_room(bytes.length);
    known.HEAPU8.set(bytes, room);
    return known._kd_known_values_read();
  };
  before(async () => {
    known = await createRequire(import.meta.url)(kComputerModule)();
  });

  test('a damaged file is refused, the file itself read', () => {
    const bytes = new Uint8Array(readFileSync(kValues));
    const damaged = bytes.slice();
    damaged[damaged.length >> 1] ^= 1;
    assert.equal(give(damaged), 0);
    assert.equal(give(bytes.slice(0, 100)), 0);
    assert.equal(known._kd_known_values_room(0), 0, 'no room for nothing');
    assert.equal(give(bytes), 1);
  });

  test('every stroke of the empty grid has its value at once, the first strokes as the pass found them', () => {
    assert.equal(give(new Uint8Array(readFileSync(kValues))), 1);
    // A thousandth of a second: nothing but the table answers in that time.
    assert.equal(
      withText('', (text) => known._kd_values(text, 0.001), known),
      1,
    );
    const value = (stroke) => known._kd_value_of(Number(stroke));
    const winning = ['0010', '1020', '2030', '3040', '2021', '3031'];
    const losing = ['1011', '1121', '2131', '2122'];
    for (const stroke of winning) assert.equal(value(stroke), kWin, stroke);
    for (const stroke of losing) assert.equal(value(stroke), kLoss, stroke);
    for (let segment = 0; segment < m._kd_segment_count(); ++segment) {
      const code = m._kd_segment_stroke(segment);
      assert.notEqual(known._kd_value_of(code), kUnknown, `${digits(code)} known`);
    }
  });

  test('the hard level as Player 2 answers a losing first stroke at once with a winning one', () => {
    assert.equal(give(new Uint8Array(readFileSync(kValues))), 1);
    assert.equal(
      withText('1', (seed) => known._kd_computer_start(2, 1, seed), known),
      1,
    );
    const began = performance.now();
    const answer = withText('1121', (text) => known._kd_computer_choose(text), known);
    assert.ok(performance.now() - began < 500, 'no second of thought');
    assert.equal(known._kd_computer_value(), kWin);
    // Player 1 to move after it: every stroke loses.
    withText(`1121-${digits(answer)}`, (text) => known._kd_values(text, 0.001), known);
    const codes = Array.from({ length: m._kd_segment_count() }, (_, i) => m._kd_segment_stroke(i)).filter(
      (code) => code !== 1121 && code !== answer,
    );
    for (const code of codes) assert.equal(known._kd_value_of(code), kLoss, digits(code));
  });
});
