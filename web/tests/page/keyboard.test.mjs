// The board as a keyboard and a screen reader meet it: named buttons, Tab
// and the arrow keys, Enter and Space, and a status that says whose turn it
// is and who won.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  allStrokeNames,
  board,
  drawnPlaces,
  browserForTheseTests,
  openPage,
  place,
  openSettings,
  placeNames,
  status,
} from './browser.mjs';

const browser = browserForTheseTests();

const focusedName = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label'));

// Where a place sits for the arrow keys: rows of horizontal strokes and
// of vertical strokes alternate from the top; the column is its left end.
function rowAndColumn(name) {
  const [x1, y1, , y2] = name.split(' ').map(Number);
  return [2 * y1 + (y1 === y2 ? 0 : 1), x1];
}

// Moves the focus with the arrow keys, first up or down, then along the
// row, until it is on the place `name`.
async function arrowTo(page, name) {
  const [row, column] = rowAndColumn(name);
  for (let presses = 0; presses < 20; ++presses) {
    const focused = await focusedName(page);
    if (focused === name) return;
    const [r, c] = rowAndColumn(focused);
    await page.keyboard.press(r < row ? 'ArrowDown' : r > row ? 'ArrowUp' : c < column ? 'ArrowRight' : 'ArrowLeft');
  }
  assert.fail(`the arrow keys never reached ${name}`);
}

// The names of what Tab stops at, from the top of the page, until it
// comes back round (at most `limit` stops).
async function tabStops(page, limit = 30) {
  const stops = [];
  for (let i = 0; i < limit; ++i) {
    await page.keyboard.press('Tab');
    const name = await page.evaluate(() => {
      const node = document.activeElement;
      if (!node || node === document.body) return null;
      return node.getAttribute('aria-label') ?? node.textContent.trim();
    });
    if (name === null || stops.includes(name)) break;
    stops.push(name);
  }
  return stops;
}

describe('names', () => {
  for (const lang of ['en', 'ja']) {
    test(`in ${lang}, each of the 40 places is a button named by its stroke's four numbers in normal form`, async () => {
      const { page } = await openPage(browser, { query: `lang=${lang}` });
      const names = await placeNames(page);
      assert.equal(names.length, 40);
      assert.deepEqual([...names].sort(), allStrokeNames().sort());
      for (const name of ['1 1 2 1', '0 0 0 1', '3 4 4 4']) assert.equal(await place(page, name).count(), 1, name);
      // As the accessibility tree has it, a drawn one no longer enabled.
      await place(page, '1 1 2 1').click();
      const tree = await board(page).ariaSnapshot();
      assert.match(tree, /- button "1 1 2 1" \[disabled\]/);
      assert.match(tree, /- button "2 1 3 1"\n/);
    });
  }

  test('there is one status, in the language of the page: whose turn it is, then the winner', async () => {
    const { page } = await openPage(browser, { query: 'lang=ja' });
    assert.equal(await page.getByRole('status').count(), 1);
    assert.equal(await status(page).textContent(), 'プレイヤー1の番です');
    await openSettings(page);
    await page.getByRole('combobox', { name: '言語' }).selectOption('en');
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    assert.equal(new URL(page.url()).searchParams.get('lang'), 'en');

    // 山 upright, completed by Player 2.
    const { page: won } = await openPage(browser, { query: 'lang=ja', fragment: '0102-0212-1011-1112-1222-2122' });
    assert.equal(await status(won).textContent(), 'プレイヤー2の勝ちです：「山」');
  });
});

describe('keyboard alone', () => {
  // 山 upright in the top-left window, completed by Player 1.
  const game = [
    '0 2 1 2',
    '3 0 4 0',
    '1 2 2 2',
    '4 0 4 1',
    '1 0 1 1',
    '0 3 0 4',
    '1 1 1 2',
    '3 4 4 4',
    '0 1 0 2',
    '4 3 4 4',
    '2 1 2 2',
  ];

  test('the board is one stop of Tab, after the menu and before the buttons under it', async () => {
    const { page } = await openPage(browser);
    const stops = await tabStops(page);
    // Undo and Redo have nothing to do yet, and are no stops.
    assert.deepEqual(stops, ['Rules', 'Share', 'Settings', '0 0 1 0', 'New game', 'Analysis']);
  });

  test('a whole game with Tab to the board, the arrow keys, Enter and Space; after the win, New game is the next stop', async () => {
    const { page } = await openPage(browser);
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), '0 0 1 0');
    for (const [i, name] of game.entries()) {
      await arrowTo(page, name);
      await page.keyboard.press(i % 2 === 0 ? 'Enter' : 'Space');
    }
    assert.equal(await status(page).textContent(), 'Player 1 wins with 山 upright');
    assert.equal(Object.keys(await drawnPlaces(page)).length, game.length);
    // Every place closed, none enabled, and one Tab from the board to the
    // result's New game.
    assert.equal(await board(page).getByRole('button', { disabled: false }).count(), 0);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'New game');
    assert.equal(await page.getByRole('heading', { name: 'Player 1 wins' }).isVisible(), true);
    await page.keyboard.press('Enter');
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    assert.equal(await board(page).getByRole('button', { disabled: false }).count(), 40);
  });

  test('the arrow keys move along the rows and between them, and Enter draws', async () => {
    const { page } = await openPage(browser);
    await place(page, '1 1 2 1').focus();
    const moves = [
      ['ArrowRight', '2 1 3 1'],
      ['ArrowLeft', '1 1 2 1'],
      ['ArrowLeft', '0 1 1 1'],
      ['ArrowLeft', '0 1 1 1'], // the edge
      ['ArrowDown', '0 1 0 2'],
      ['ArrowRight', '1 1 1 2'],
      ['ArrowDown', '1 2 2 2'],
      ['ArrowUp', '1 1 1 2'],
      ['ArrowUp', '1 1 2 1'],
      ['ArrowUp', '1 0 1 1'],
      ['ArrowUp', '1 0 2 0'],
      ['ArrowUp', '1 0 2 0'], // the top row
    ];
    for (const [key, expected] of moves) {
      await page.keyboard.press(key);
      assert.equal(await focusedName(page), expected, `after ${key}`);
    }
    await page.keyboard.press('Enter');
    assert.deepEqual(await drawnPlaces(page), { '1 0 2 0': 1 });
    // A drawn place can still be reached, and pressing it draws nothing.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focusedName(page), '1 0 2 0');
    await page.keyboard.press('Space');
    assert.deepEqual(await drawnPlaces(page), { '1 0 2 0': 1 });
    assert.equal(await status(page).textContent(), 'Player 2 to move');
  });
});
