// The page's controller under node, without a browser: the player's choices
// handed to the module's session, the computer's turns run on a stand-in
// that answers when the test says, and what the screen is told to show.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { before, describe, test } from 'node:test';

import { Controller } from '../../page/controller.js';
import { Game } from '../../page/module.js';

const kModule =
  process.env.KANJI_DUEL_MODULE ?? new URL('../../../build-web/web/kanji_duel.js', import.meta.url).pathname;

let module;
before(async () => {
  // Built for the browser, the page's module is handed its bytes here.
  module = await createRequire(import.meta.url)(kModule)({
    wasmBinary: readFileSync(kModule.replace(/\.js$/, '.wasm')),
  });
});

// A computer that keeps each request until the test answers it, or fails
// it as a computer that could not be loaded.
class StandInComputer {
  constructor() {
    this.requests = [];
    this.cancelled = 0;
  }
  choose(request) {
    return new Promise((resolve, reject) =>
      this.requests.push({ request, answer: (stroke) => resolve({ stroke }), fail: () => reject(new Error('gone')) }),
    );
  }
  cancel() {
    ++this.cancelled;
  }
}

// An analyst that keeps each request until the test answers it, counting
// the cancels.
class StandInAnalyst {
  constructor() {
    this.requests = [];
    this.cancelled = 0;
  }
  values(request) {
    return new Promise((resolve) => this.requests.push({ request, answer: resolve }));
  }
  cancel() {
    ++this.cancelled;
  }
}

// A reviewer that keeps each request until the test answers or fails it,
// counting the cancels.
class StandInReviewer {
  constructor() {
    this.requests = [];
    this.cancelled = 0;
  }
  review(request) {
    return new Promise((resolve, reject) =>
      this.requests.push({ request, answer: resolve, fail: () => reject(new Error('gone')) }),
    );
  }
  cancel() {
    ++this.cancelled;
  }
}

// A controller on a fresh session of the module; `search` and `hash` as in
// the page's address.
function open({ search = '', hash = '', language = 'en' } = {}) {
  const game = new Game(module);
  game.setSeats([false, false], 'hard', 1, null);
  game.newGame();
  const computer = new StandInComputer();
  const analyst = new StandInAnalyst();
  const reviewer = new StandInReviewer();
  let renders = 0;
  const controller = new Controller({
    game,
    computer,
    analyst,
    reviewer,
    location: { search, hash },
    language,
    changed: () => ++renders,
    wait: (ms, then) => then(),
  });
  controller.changed();
  return { controller, computer, analyst, reviewer, game, renders: () => renders };
}

const settle = () => new Promise((resolve) => setImmediate(resolve));

describe('the controller', () => {
  test('between two people: strokes, refusals, undo and redo, said in the page words', () => {
    const { controller } = open();
    controller.choose(1121);
    assert.equal(controller.view().status, 'Player 2 to move');
    controller.choose(1121);
    assert.equal(controller.view().message, 'Already drawn: 1 1 2 1');
    assert.equal(controller.view().canRedo, false);
    controller.undo();
    assert.equal(controller.view().status, 'Player 1 to move');
    assert.equal(controller.view().canRedo, true);
    controller.redo();
    assert.equal(controller.view().fragment, '1121');
    controller.redo();
    assert.equal(controller.view().message, 'Nothing to put back');
  });

  test('against the computer: its turn runs on the computer, and an answer after undo is dropped', async () => {
    const { controller, computer } = open({ search: '?computer=2&level=easy&think=0.1&seed=5' });
    controller.choose(1121);
    assert.equal(computer.requests.length, 1);
    const { request, answer } = computer.requests[0];
    assert.deepEqual([request.game, request.player, request.level, request.think], ['1121', 2, 0, 0.1]);
    assert.equal(controller.view().busy, true);
    controller.choose(10);
    assert.equal(controller.view().message, 'The computer is thinking: its stroke comes first');
    answer(10);
    await settle();
    const view = controller.view();
    assert.equal(view.fragment, '1121-0010');
    assert.equal(view.message, '');
    assert.equal(view.status, 'The computer drew 0 0 1 0. Your turn.');
    assert.equal(view.busy, false);

    controller.choose(3444);
    const late = computer.requests[1];
    controller.undo();
    assert.equal(controller.view().fragment, '1121-0010');
    late.answer(4344);
    await settle();
    assert.equal(controller.view().fragment, '1121-0010', 'the answer came too late to be wanted');
  });

  test('a bad query and a bad link are told, in the language of the page, and the board starts empty', () => {
    const { controller } = open({ search: '?lang=ja&think=7200', hash: '#1121-1121' });
    const view = controller.view();
    assert.equal(view.fragment, '');
    assert.equal(
      view.message,
      '?think=7200 は使えません（0から3600までの秒数）。無視しました。 リンクの2番目の線「1121」はもう引かれています。空の盤で始めます。',
    );
    assert.equal(view.settings.think, 1);
    assert.equal(controller.view().keepAddress, true, 'the link stays for the player to mend');
    assert.equal(controller.setThink('abc'), false);
    assert.equal(controller.view().message.endsWith('考える時間は0から3600までの秒数です。'), true);
    assert.equal(controller.setThink('2'), true);
    assert.equal(controller.view().message.includes('考える時間'), false, 'a good value takes the note away');
    assert.equal(controller.view().keepAddress, false);
  });

  test('a long bad link or query value is quoted to its first 20 characters', () => {
    const long = '9'.repeat(5000);
    const { controller } = open({ search: `?level=${long}`, hash: `#${long}` });
    const { message } = controller.view();
    assert.ok(message.length < 300, message);
    assert.ok(message.includes(`?level=${'9'.repeat(20)}\u2026 is not`), message);
    assert.ok(message.includes(`“${'9'.repeat(20)}\u2026”`), message);
  });

  test('a computer that cannot be had is told, with a try again that asks anew', async () => {
    const { controller, computer } = open({ search: '?computer=1&think=0.5' });
    computer.requests[0].fail();
    await settle();
    let view = controller.view();
    assert.deepEqual([view.busy, view.computerDown], [false, true]);
    assert.equal(view.message, 'The computer could not be loaded, or it stopped answering.');
    controller.retryComputer();
    assert.equal(computer.requests.length, 2);
    assert.equal(controller.view().computerDown, false);
    computer.requests[1].answer(1121);
    await settle();
    view = controller.view();
    assert.equal(view.status, 'The computer drew 1 1 2 1. Your turn.');
    assert.equal(view.message, '');
  });

  test("a win is named from the player's side", () => {
    // Player 1 completes 山 upright in the top-left square.
    const game = '0212-3040-1222-4041-1011-0304-1112-3444-0102-4344-2122';
    const cases = [
      ['', 'Player 1 wins with 山 upright', 'Player 1 wins'],
      ['?computer=2', 'You win with 山 upright', 'You win'],
      ['?computer=1', 'The computer wins with 山 upright', 'The computer wins'],
    ];
    for (const [search, status, title] of cases) {
      const { controller } = open({ search, hash: `#${game}` });
      const view = controller.view();
      assert.equal(view.status, status, search);
      assert.deepEqual(view.result, { title, kanji: '山', shape: 'upright' }, search);
    }
  });

  test('the analysis: asked for the position shown when on, dropped when it changes or goes off', async () => {
    const { controller, analyst, game } = open();
    controller.choose(1121);
    assert.equal(analyst.requests.length, 0, 'off, nothing is analysed');
    assert.equal(controller.view().values, null);

    controller.toggleAnalysis();
    assert.equal(controller.view().analysis, true);
    assert.equal(analyst.requests.length, 1);
    const first = analyst.requests[0].request;
    assert.equal(first.game, game.gameText());
    assert.equal(first.codes.length, 39, 'every stroke but the one drawn');
    assert.ok(!first.codes.includes(1121));
    assert.equal(controller.view().values, null, 'no values before they come');

    // The position changes before the answer: it is dropped, and the new
    // position is asked for.
    const cancelsBefore = analyst.cancelled;
    controller.choose(2131);
    assert.ok(analyst.cancelled > cancelsBefore);
    assert.equal(analyst.requests.length, 2);
    analyst.requests[0].answer(new Map([[2131, 'win']]));
    await settle();
    assert.equal(controller.view().values, null);
    const values = new Map(analyst.requests[1].request.codes.map((code) => [code, 'unknown']));
    analyst.requests[1].answer(values);
    await settle();
    assert.equal(controller.view().values, values);

    // Off: the values go, and an undo asks for nothing.
    controller.toggleAnalysis();
    assert.equal(controller.view().analysis, false);
    assert.equal(controller.view().values, null);
    controller.undo();
    assert.equal(analyst.requests.length, 2);
  });

  test('the analysis asks for nothing once the game is won', () => {
    const { controller, analyst } = open({ hash: '#1011-3334-1112-3444-0102-4344-2122-3343-0212-0304-1222' });
    assert.ok(controller.view().win, 'the link is a won game');
    controller.toggleAnalysis();
    assert.equal(analyst.requests.length, 0);
  });
});

describe('the review', () => {
  // 山 upright one stroke short (1 2 2 2) after stroke 9; Player 2 passes it
  // up with stroke 10, Player 1 with stroke 11, and Player 2 draws it.
  const kGame = '1011-3334-1112-3444-0102-4344-2122-3343-0212-0304';
  const kFinished = `${kGame}-4041-1222`;
  // What a reviewer answers for the twelve strokes: a verdict each.
  const verdicts = (last) =>
    Array.from({ length: 12 }, (_, index) => ({
      before: 'unknown',
      after: 'unknown',
      verdict: last[index - 9] ?? 'notKnown',
    }));
  const drawn = (view) => view.strokes.map((stroke) => stroke.code);

  test('of the game as it is: each stroke in words, its position on the board, nothing drawn there, and back', async () => {
    const { controller, reviewer, game } = open({ hash: `#${kFinished}` });
    assert.equal(controller.view().canReview, true);
    controller.toggleReview();
    let view = controller.view();
    assert.equal(reviewer.requests[0].request.game, kFinished);
    assert.deepEqual([view.status, view.review.running, view.review.entries], ['Reviewing the game…', true, null]);
    assert.deepEqual([view.locked, view.canUndo, view.result], [true, false, null]);

    reviewer.requests[0].answer(verdicts(['threw', 'threw', 'kept']));
    await settle();
    view = controller.view();
    assert.equal(view.review.running, false);
    assert.deepEqual(
      view.review.entries.slice(9).map((entry) => entry.label),
      [
        'Stroke 10 of 12, 0 3 0 4, Player 2, threw the win away',
        'Stroke 11 of 12, 4 0 4 1, Player 1, threw the win away',
        'Stroke 12 of 12, 1 2 2 2, Player 2, kept the win',
      ],
    );
    assert.equal(view.review.entries[0].label, 'Stroke 1 of 12, 1 0 1 1, Player 1, not known');
    // At first the game's last position, its win too, and the status says its last stroke.
    assert.deepEqual([view.review.shown, view.strokes.length, view.win?.winner], [12, 12, 2]);
    assert.equal(view.status, 'Stroke 12 of 12, 1 2 2 2, Player 2, kept the win');

    controller.showStroke(9);
    view = controller.view();
    assert.deepEqual(drawn(view), kGame.split('-').slice(0, 9).map(Number));
    assert.deepEqual([view.win, view.toMove, view.locked], [null, 2, true]);
    assert.equal(view.status, 'Stroke 9 of 12, 0 2 1 2, Player 1, not known');
    controller.choose(1222);
    assert.equal(controller.view().strokes.length, 9, 'nothing is drawn in a position of the review');
    controller.showStroke(0);
    assert.deepEqual([controller.view().strokes, controller.view().status], [[], 'Before the first stroke']);
    for (const bad of [-1, 13, 1.5]) {
      controller.showStroke(bad);
      assert.equal(controller.view().review.shown, 0, String(bad));
    }

    // Leaving: the game as it was, its win and its link.
    controller.toggleReview();
    view = controller.view();
    assert.deepEqual([view.review, view.locked, view.strokes.length, view.win?.winner], [null, false, 12, 2]);
    assert.equal(game.gameText(), kFinished);
    assert.equal(reviewer.cancelled, 1);
  });

  test('in Japanese, the same in its words', async () => {
    const { controller, reviewer } = open({ hash: `#${kFinished}`, language: 'ja' });
    controller.toggleReview();
    reviewer.requests[0].answer(verdicts(['threw', 'lostAnyway', 'kept']));
    await settle();
    const { words, review } = controller.view();
    assert.equal(
      review.entries[10].label,
      [words.reviewStroke(11, 12), '4 0 4 1', words.playerOne, words.verdictLostAnyway].join('、'),
    );
    assert.match(review.entries[10].label, /^11手目\(全12手\)、/);
  });

  test('Play from here: the strokes after the position go, and the computer moves if it is its turn', async () => {
    const { controller, reviewer, computer, game } = open({ search: '?computer=2', hash: `#${kGame}` });
    assert.equal(computer.requests.length, 0, "Player 1 to move: the person's turn");
    controller.toggleReview();
    reviewer.requests[0].answer(verdicts([]).slice(0, 10));
    await settle();
    controller.showStroke(9);
    controller.playFromHere();
    const view = controller.view();
    assert.deepEqual([view.review, view.locked, view.canRedo], [null, false, false]);
    assert.equal(game.gameText(), kGame.split('-').slice(0, 9).join('-'));
    assert.equal(computer.requests.length, 1);
    assert.deepEqual([computer.requests[0].request.player, computer.requests[0].request.game], [2, game.gameText()]);
    computer.requests[0].answer(1222);
    await settle();
    assert.equal(controller.view().win?.winner, 2);
  });

  test("while it runs the computer's turn waits, and a change of the game drops it", async () => {
    const { controller, reviewer, computer, game } = open({ search: '?computer=1', hash: '#1121-3444' });
    // Player 1, the computer, to move: it thinks when the review begins.
    assert.equal(computer.requests.length, 1);
    const cancels = computer.cancelled;
    controller.toggleReview();
    assert.ok(computer.cancelled > cancels);
    computer.requests[0].answer(1011);
    await settle();
    assert.equal(game.gameText(), '1121-3444', 'a stroke thought of before the review is not drawn');

    // The link followed meanwhile: the review goes, its late answer too.
    controller.followFragment('#1121-3444-1011-0001');
    assert.deepEqual([controller.view().review, reviewer.cancelled], [null, 1]);
    reviewer.requests[0].answer([{ before: 'win', after: 'win', verdict: 'kept' }]);
    await settle();
    assert.equal(controller.view().review, null);
    assert.equal(game.gameText(), '1121-3444-1011-0001');
    assert.equal(computer.requests.length, 2, "the computer's turn asked anew");
  });

  test('a reviewer that cannot be had: the sentence and Try again, which asks again', async () => {
    const { controller, reviewer } = open({ hash: `#${kGame}` });
    controller.toggleReview();
    reviewer.requests[0].fail();
    await settle();
    let view = controller.view();
    assert.deepEqual([view.reviewDown, view.review.running, view.status], [true, false, 'Review']);
    assert.equal(view.message, 'The computer could not be loaded, or it stopped answering.');
    controller.retry();
    view = controller.view();
    assert.equal(reviewer.requests.length, 2);
    assert.deepEqual([view.reviewDown, view.review.running, view.message], [false, true, '']);
  });

  test('an empty board has nothing to review', () => {
    const { controller, reviewer } = open();
    assert.equal(controller.view().canReview, false);
    controller.toggleReview();
    assert.deepEqual([controller.view().review, reviewer.requests.length], [null, 0]);
  });
});
