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
  placeNames,
  status,
} from './browser.mjs';

const browser = browserForTheseTests();

const focusedName = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label'));

// Where a place comes in the board's reading order: row by row from the
// top, each row's horizontal strokes and then the vertical ones below it.
function readingIndex(name) {
  const [x1, y1, , y2] = name.split(' ').map(Number);
  return y1 * 9 + (y1 === y2 ? x1 : 4 + x1);
}

// Moves the focus with Tab or Shift+Tab until it is on the place `name`.
async function tabTo(page, name) {
  for (let presses = 0; presses < 45; ++presses) {
    const focused = await focusedName(page);
    if (focused === name) return;
    const back = focused !== null && readingIndex(focused) > readingIndex(name);
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
  }
  assert.fail(`Tab never reached ${name}`);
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

  test('a whole game with Tab, Shift+Tab, Enter and Space', async () => {
    const { page } = await openPage(browser);
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), '0 0 1 0');
    for (const [i, name] of game.entries()) {
      await tabTo(page, name);
      await page.keyboard.press(i % 2 === 0 ? 'Enter' : 'Space');
    }
    assert.equal(await status(page).textContent(), 'Player 1 wins with 山 upright');
    assert.equal(Object.keys(await drawnPlaces(page)).length, game.length);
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
