// Two players at one device: whole games by clicks, undo, a new game, and the
// game carried in the link's fragment.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  board,
  clickStrokes,
  currentFragment,
  drawnPlaces,
  browserForTheseTests,
  message,
  openPage,
  openSettings,
  place,
  status,
} from './browser.mjs';

// 山 upright in the top-left window, its last stroke Player 1's (the 11th);
// Player 2 draws apart, in corners, where nothing can be completed.
const kMountainGame = [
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
const kMountainStrokes = ['0 2 1 2', '1 2 2 2', '1 0 1 1', '1 1 1 2', '0 1 0 2', '2 1 2 2'];
// 下 turned a quarter turn clockwise (its bar on the right, its short stroke
// pointing down) in the window at (2, 1), completed by Player 2.
const kBelowGame = [
  '0 0 1 0',
  '4 1 4 2',
  '0 3 0 4',
  '4 2 4 3',
  '1 4 2 4',
  '2 2 3 2',
  '3 0 4 0',
  '3 2 4 2',
  '0 1 1 1',
  '3 2 3 3',
];
const kBelowStrokes = ['4 1 4 2', '4 2 4 3', '2 2 3 2', '3 2 4 2', '3 2 3 3'];

const fragmentOf = (names) => names.map((name) => name.replaceAll(' ', '')).join('-');

const browser = browserForTheseTests();

describe('a whole game by clicks', () => {
  test('ends when Player 1 completes 山, whose strokes are marked as the win', async () => {
    const { page, seen } = await openPage(browser);
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    await clickStrokes(page, kMountainGame.slice(0, -1));
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    await place(page, kMountainGame.at(-1)).click();
    assert.match(await status(page).textContent(), /^Player 1 wins with 山 upright$/);

    const drawn = await drawnPlaces(page);
    assert.deepEqual(Object.keys(drawn).sort(), [...kMountainGame].sort());
    kMountainGame.forEach((name, i) => assert.equal(drawn[name], (i % 2) + 1, name));
    for (const name of kMountainStrokes) {
      assert.match(await place(page, name).getAttribute('aria-description'), /part of the winning 山/, name);
    }
    assert.match(await place(page, '2 1 2 2').getAttribute('aria-description'), /the last stroke/);
    assert.doesNotMatch(await place(page, '3 0 4 0').getAttribute('aria-description'), /winning/);

    // The game is over: the empty places are disabled, with no pointer, and
    // a click there all the same draws nothing and says so.
    assert.equal(await place(page, '2 2 3 2').getAttribute('aria-disabled'), 'true');
    assert.equal(
      await place(page, '2 2 3 2')
        .locator('.target')
        .evaluate((node) => getComputedStyle(node).cursor),
      'default',
    );
    await place(page, '2 2 3 2').click({ force: true });
    assert.equal(await place(page, '2 2 3 2').getAttribute('aria-description'), null);
    assert.match(await message(page).textContent(), /The game is over/);
    assert.deepEqual(seen.errors, []);
  });

  test('ends when Player 2 completes 下 turned a quarter turn', async () => {
    const { page } = await openPage(browser);
    await clickStrokes(page, kBelowGame);
    assert.equal(await status(page).textContent(), 'Player 2 wins with 下 turned a quarter turn clockwise');
    for (const name of kBelowStrokes) {
      assert.match(
        await place(page, name).getAttribute('aria-description'),
        /drawn by Player 2.*part of the winning 下/,
        name,
      );
    }
    assert.equal(await currentFragment(page), fragmentOf(kBelowGame));
  });

  test('a drawn stroke is no button to press any more, and pressing it draws nothing', async () => {
    const { page } = await openPage(browser);
    await place(page, '1 1 2 1').click();
    assert.equal(await place(page, '1 1 2 1').isDisabled(), true);
    assert.equal(await board(page).getByRole('button', { disabled: false }).count(), 39);
    await place(page, '1 1 2 1').click({ force: true });
    assert.equal(await status(page).textContent(), 'Player 2 to move');
    assert.equal(await message(page).textContent(), 'Already drawn: 1 1 2 1');
  });
});

describe("the computer's files", () => {
  test('a game between two people fetches none of them; choosing the computer fetches them, and it answers', async () => {
    const fetched = [];
    const { page } = await openPage(browser, {
      routes: async (opened) => opened.on('request', (request) => fetched.push(new URL(request.url()).pathname)),
    });
    await clickStrokes(page, ['0 0 1 0', '4 3 4 4']);
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    const computerFiles = (paths) => paths.filter((path) => /computer/.test(path));
    assert.deepEqual(computerFiles(fetched), []);
    await openSettings(page);
    await page.getByRole('combobox', { name: 'Players' }).selectOption('computer2');
    await place(page, '2 2 3 2').click();
    await page.waitForFunction(() => /Your turn/.test(document.querySelector('[role=status]').textContent));
    for (const file of [
      '/computer.js',
      '/computer_worker.js',
      '/kanji_duel_computer.js',
      '/kanji_duel_computer.wasm',
    ]) {
      assert.ok(fetched.includes(file), `${file} fetched once the computer plays`);
    }
  });
});

describe('undo and a new game', () => {
  test('undo takes back one stroke at a time, the winning one too', async () => {
    const { page } = await openPage(browser, { fragment: fragmentOf(kMountainGame) });
    assert.match(await status(page).textContent(), /^Player 1 wins/);
    const undo = page.getByRole('button', { name: 'Undo' });
    await undo.click();
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    assert.equal(await place(page, '2 1 2 2').isDisabled(), false);
    await undo.click();
    assert.equal(await status(page).textContent(), 'Player 2 to move');
    assert.equal(await currentFragment(page), fragmentOf(kMountainGame.slice(0, -2)));
    assert.match(await place(page, '0 1 0 2').getAttribute('aria-description'), /drawn by Player 1, the last stroke/);
  });

  test('redo puts the strokes back in order, the win too, and a new stroke clears it', async () => {
    const { page } = await openPage(browser, { fragment: fragmentOf(kMountainGame) });
    const undo = page.getByRole('button', { name: 'Undo' });
    const redo = page.getByRole('button', { name: 'Redo' });
    assert.equal(await redo.isDisabled(), true);
    await undo.click();
    await undo.click();
    assert.equal(await currentFragment(page), fragmentOf(kMountainGame.slice(0, -2)));
    await redo.click();
    assert.equal(await currentFragment(page), fragmentOf(kMountainGame.slice(0, -1)));
    await redo.click();
    assert.match(await status(page).textContent(), /^Player 1 wins/);
    assert.equal(await currentFragment(page), fragmentOf(kMountainGame));
    assert.equal(await redo.isDisabled(), true);
    await undo.click();
    await undo.click();
    await board(page).getByRole('button', { disabled: false }).first().click();
    assert.equal(await redo.isDisabled(), true, 'a new stroke clears what could be redone');
  });

  test('a new game empties the board and the fragment; Player 1 starts', async () => {
    const { page } = await openPage(browser, { fragment: fragmentOf(kBelowGame.slice(0, 3)) });
    assert.equal(await status(page).textContent(), 'Player 2 to move');
    await page.getByRole('button', { name: 'New game' }).click();
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    assert.equal(await board(page).getByRole('button', { disabled: false }).count(), 40);
    assert.equal(await currentFragment(page), '');
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
  });
});

describe('the game in the fragment', () => {
  test('follows the game as played, and a link with it opens the same position', async () => {
    const { page } = await openPage(browser);
    await clickStrokes(page, ['1 1 2 1', '0 0 1 0', '2 2 2 3']);
    assert.equal(await currentFragment(page), '1121-0010-2223');
    const link = page.url();

    const { page: opened } = await openPage(browser, {
      query: new URL(link).search.slice(1),
      fragment: '1121-0010-2223',
    });
    assert.deepEqual(await drawnPlaces(opened), { '1 1 2 1': 1, '0 0 1 0': 2, '2 2 2 3': 1 });
    assert.equal(await status(opened).textContent(), 'Player 2 to move');
    assert.match(await opened.locator('.place.last').getAttribute('aria-label'), /^2 2 2 3$/);
    // Each end first is the same stroke; the page writes the normal form.
    const { page: reversed } = await openPage(browser, { fragment: '2111-1000' });
    assert.deepEqual(await drawnPlaces(reversed), { '1 1 2 1': 1, '0 0 1 0': 2 });
    assert.equal(await currentFragment(reversed), '1121-0010');
  });

  test('a fragment typed into the address replaces the game', async () => {
    const { page } = await openPage(browser);
    await place(page, '3 3 4 3').click();
    await page.evaluate(() => {
      location.hash = '#0001-1011';
    });
    await page.waitForFunction(() => document.querySelectorAll('[aria-disabled="true"]').length === 2);
    assert.deepEqual(await drawnPlaces(page), { '0 0 0 1': 1, '1 0 1 1': 2 });
  });

  // A refused stroke of a record: the message names it, and the board is empty.
  const refused = [
    ['1121-1121', /^Stroke 2 of the link, “1121”, is drawn already; the game starts on an empty board\.$/],
    ['1121-0050', /^Stroke 2 of the link, “0050”, leaves the grid/],
    ['0011-1121', /^Stroke 1 of the link, “0011”, does not join two neighbouring dots/],
    ['1121-2222', /^Stroke 2 of the link, “2222”, does not join two neighbouring dots/],
    ['1121-11x1-1121', /^Stroke 2 of the link, “11x1”, is not four digits/],
    ['1121-', /^Stroke 2 of the link, “”, is not four digits/],
    ['1121-112', /^Stroke 2 of the link, “112”, is not four digits/],
    // The first bad stroke is named, of whatever kind the later ones are.
    ['1121-1121-xxxx', /^Stroke 2 of the link, “1121”, is drawn already/],
    [`${fragmentOf(kMountainGame)}-3344`, /^Stroke 12 of the link, “3344”, comes after the winning stroke/],
  ];
  for (const [fragment, expected] of refused) {
    test(`#${fragment} is refused whole`, async () => {
      const { page } = await openPage(browser, { fragment });
      assert.match(await message(page).textContent(), expected);
      assert.equal(await board(page).getByRole('button', { disabled: false }).count(), 40);
      assert.equal(await status(page).textContent(), 'Player 1 to move');
    });
  }

  test('a bad fragment is named in the language of the page', async () => {
    const { page } = await openPage(browser, { query: 'lang=ja', fragment: '1121-1121' });
    assert.equal(
      await message(page).textContent(),
      'リンクの2番目の線「1121」はもう引かれています。空の盤で始めます。',
    );
  });
});
