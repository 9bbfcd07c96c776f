// The module's C++ entry points under node: the match, its fragment, the
// rules' texts and shapes, and the computer, as the page and its worker call
// them.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { before, describe, test } from 'node:test';

const kBuilt = (name) => new URL(`../../../build-web/web/${name}`, import.meta.url).pathname;
const kModule = process.env.KANJI_DUEL_MODULE ?? kBuilt('kanji_duel.js');
const kComputerModule = process.env.KANJI_DUEL_COMPUTER_MODULE ?? kBuilt('kanji_duel_computer.js');

const kDrawn = 0;
const kWon = 1;
const kOffGrid = 2;
const kNotNeighbours = 3;
const kAlreadyDrawn = 4;
const kGameOver = 5;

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
const load = (value) => withText(value, (pointer) => m._kd_load_fragment(pointer));
const start = (level, think, seed) => withText(seed, (pointer) => c._kd_computer_start(level, think, pointer), c);
const choose = (value) => withText(value, (pointer) => c._kd_computer_choose(pointer), c);
before(async () => {
  const require = createRequire(import.meta.url);
  m = await require(kModule)();
  c = await require(kComputerModule)();
});

const digits = (code) => String(code).padStart(4, '0');
const play = (stroke) => m._kd_play(...stroke.split(' ').map(Number));
const fragment = () => string(m._kd_fragment());

describe('the match', () => {
  test("every legal stroke once, in the engine's order, each drawn on an empty grid", () => {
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
      assert.equal(m._kd_play(...code.split('').map(Number)), kDrawn, code);
    }
    assert.equal(m._kd_segment_stroke(40), -1);
  });

  test('play judges each move as the rules do, and a refused one changes nothing', () => {
    m._kd_new_game();
    const cases = [
      ['2 1 1 1', kDrawn], // either end first
      ['1 1 2 1', kAlreadyDrawn],
      ['0 0 1 1', kNotNeighbours],
      ['2 2 2 2', kNotNeighbours],
      ['0 0 2 0', kNotNeighbours],
      ['4 0 5 0', kOffGrid],
      ['-1 0 0 0', kOffGrid],
    ];
    for (const [move, verdict] of cases) assert.equal(play(move), verdict, move);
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
      assert.equal(play(stroke), kDrawn, stroke);
      assert.equal(m._kd_winner(), 0);
    }
    assert.equal(play('3 3 3 2'), kWon);
    assert.equal(m._kd_winner(), 2);
    assert.equal(m._kd_win_kanji(), 1);
    assert.equal(m._kd_win_quarter_turns(), 1);
    assert.equal(m._kd_win_window(), 21);
    const strokes = Array.from({ length: m._kd_win_stroke_count() }, (_, i) => digits(m._kd_win_stroke(i)));
    assert.deepEqual(strokes.sort(), ['2232', '3242', '3233', '4142', '4243'].sort());
    assert.equal(play('0 4 1 4'), kGameOver);
    assert.equal(m._kd_drawn_by(3233), 2);
    assert.equal(m._kd_drawn_by(1121), 0);
  });

  test("undo takes back the last stroke; back to a player's turn takes back to before their last stroke", () => {
    assert.equal(load('1121-0010-2223-3344'), 4); // 3 3 4 4 is diagonal
    assert.equal(load('1121-0010-2223-3444'), 0);
    assert.equal(m._kd_take_back_turn(1), 1);
    assert.equal(fragment(), '1121-0010');
    assert.equal(m._kd_to_move(), 1);
    assert.equal(m._kd_undo(), 1);
    assert.equal(m._kd_take_back_turn(2), 0);
    assert.equal(fragment(), '1121');
    assert.equal(m._kd_undo(), 1);
    assert.equal(m._kd_undo(), 0);
  });
});

describe('the fragment', () => {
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
      assert.equal(m._kd_fragment_fault(), fault, given.slice(0, 20));
      assert.equal(string(m._kd_fragment_stroke_text()), written);
      assert.equal(fragment(), '3444');
    }
  });
});

describe('the rules', () => {
  test('the nine texts of the rules screen, in UTF-8 and in English', () => {
    assert.equal(m._kd_rules_text_count(), 9);
    assert.equal(string(m._kd_rules_text(0, 0)), '【遊び方】');
    assert.equal(string(m._kd_rules_text(0, 8)), 'ゲームを始めるにはEnterキーを押してください');
    assert.equal(string(m._kd_rules_text(1, 0)), '[How to play]');
    assert.equal(string(m._kd_rules_text(1, 9)), '');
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
    assert.equal(start(2, 0.1, ''), 1);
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
    for (const seed of ['18446744073709551616', '-1', '+1', '1x', ' 1']) assert.equal(start(0, 1, seed), 0, seed);
    start(0, 1, '');
    assert.equal(choose('0102-0212-1011-1112-1222-2122'), -1); // won
    assert.equal(choose('1121-1121'), -1);
  });
});
