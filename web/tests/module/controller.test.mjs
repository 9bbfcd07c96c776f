// The page's controller under node, without a browser: the player's choices
// handed to the module's session, the computer's turns run on a stand-in
// that answers when the test says, and what the screen is told to show.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { before, describe, test } from 'node:test';

import { Controller } from '../../page/controller.js';
import { Game } from '../../page/module.js';

const kModule =
  process.env.KANJI_DUEL_MODULE ?? new URL('../../../build-web/web/kanji_duel.js', import.meta.url).pathname;

let module;
before(async () => {
  module = await createRequire(import.meta.url)(kModule)();
});

// A computer that keeps each request until the test answers it.
class StandInComputer {
  constructor() {
    this.requests = [];
    this.cancelled = 0;
  }
  start() {}
  choose(request) {
    return new Promise((resolve) => this.requests.push({ request, answer: (stroke) => resolve({ stroke }) }));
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
  let renders = 0;
  const controller = new Controller({
    game,
    computer,
    location: { search, hash },
    language,
    changed: () => ++renders,
    wait: (ms, then) => then(),
  });
  controller.changed();
  return { controller, computer, game, renders: () => renders };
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
    assert.equal(view.message, 'Player 2 drew 0 0 1 0');
    assert.equal(view.status, 'Player 1 to move (you)');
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
    assert.equal(controller.setThink('abc'), false);
    assert.equal(controller.view().message.endsWith('考える時間は0から3600までの秒数です。'), true);
  });
});
