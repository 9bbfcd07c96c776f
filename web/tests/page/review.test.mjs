// The review on the page: a game played by clicks looked back on, each of
// its strokes a button named by its number, its stroke, who drew it and its
// verdict; a stroke chosen shows its position, where nothing can be drawn;
// Play from here goes on from it, and leaving returns to the game as it was.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  board,
  browserForTheseTests,
  clickStrokes,
  currentFragment,
  drawnPlaces,
  kMountainShort,
  message,
  openPage,
  place,
  screenshotPath,
  status,
} from './browser.mjs';

// kMountainShort: Player 1's five strokes of 山, one short of 1 2 2 2 after
// stroke 9. Whoever draws 1 2 2 2 completes it: so stroke 10, Player 2's
// 0 3 0 4, passes up a win and leaves it to Player 1 (threw the win
// away); stroke 11, Player 1's 4 0 4 1, does the same back; stroke 12,
// Player 2's 1 2 2 2, wins (kept the win). Stroke 9 left Player 2 that
// completion: whatever it was before, it kept no win.
const kFinished = [...kMountainShort, '4 0 4 1', '1 2 2 2'];
const fragmentOf = (names) => names.map((name) => name.replaceAll(' ', '')).join('-');

// Routes see every request only with the service worker out of the way.
const browser = browserForTheseTests({ serviceWorkers: 'block' });

const reviewPanel = (page, name = 'Review') => page.getByRole('region', { name, exact: true });
// The panel's buttons: Play from here, then the start and each stroke in
// order, entry n showing the position after n strokes.
const entry = (page, n, name) =>
  reviewPanel(page, name)
    .getByRole('button')
    .nth(n + 1);
const entryNames = async (page, name) => {
  const names = await reviewPanel(page, name)
    .getByRole('button')
    .evaluateAll((nodes) => nodes.map((node) => node.getAttribute('aria-label') ?? node.textContent));
  assert.equal(names[0], name === '振り返り' ? 'ここから続ける' : 'Play from here');
  return names.slice(1);
};
const shownEntry = (page) =>
  reviewPanel(page)
    .locator('[aria-current="step"]')
    .evaluate((node) => node.getAttribute('aria-label') ?? node.textContent);
// Every place of the board refuses a stroke.
const allClosed = (page) =>
  board(page)
    .getByRole('button')
    .evaluateAll((nodes) => nodes.every((node) => node.getAttribute('aria-disabled') === 'true'));

describe('the review', () => {
  test('a game played by clicks: each stroke with its verdict; a position chosen, then played on from', async () => {
    const { page, seen } = await openPage(browser);
    await clickStrokes(page, kFinished);
    assert.equal(await page.getByRole('heading', { name: 'Player 2 wins' }).count(), 1);

    const review = page.getByRole('button', { name: 'Review', exact: true });
    await review.click();
    assert.equal(await review.getAttribute('aria-pressed'), 'true');
    assert.equal(await status(page).textContent(), 'Reviewing the game…');
    await reviewPanel(page).waitFor();

    const names = await entryNames(page);
    // The start and each stroke.
    assert.equal(names.length, 13);
    assert.equal(names[0], 'Before the first stroke');
    assert.deepEqual(names.slice(10, 13), [
      'Stroke 10 of 12, 0 3 0 4, Player 2, threw the win away',
      'Stroke 11 of 12, 4 0 4 1, Player 1, threw the win away',
      'Stroke 12 of 12, 1 2 2 2, Player 2, kept the win',
    ]);
    assert.match(names[9], /^Stroke 9 of 12, 0 2 1 2, Player 1, (threw the win away|lost anyway|not known)$/);
    for (const [index, name] of names.slice(1, 13).entries()) {
      const player = index % 2 === 0 ? 1 : 2;
      assert.match(name, new RegExp(`^Stroke ${index + 1} of 12, ${kFinished[index]}, Player ${player}, `), name);
    }
    // At first the game's last position.
    assert.equal(await shownEntry(page), names[12]);
    assert.equal(await status(page).textContent(), names[12]);
    assert.equal(Object.keys(await drawnPlaces(page)).length, 12);

    // Stroke 9 chosen: its position, in which nothing can be drawn.
    await reviewPanel(page).getByRole('button', { name: names[9] }).click();
    assert.equal(await status(page).textContent(), names[9]);
    assert.equal(await shownEntry(page), names[9]);
    assert.deepEqual(
      await drawnPlaces(page),
      Object.fromEntries(kMountainShort.slice(0, 9).map((name, index) => [name, index % 2 === 0 ? 1 : 2])),
    );
    assert.equal(await allClosed(page), true);
    assert.equal(await page.getByRole('heading', { name: 'Player 2 wins' }).count(), 0);
    await place(page, '1 2 2 2').click({ force: true });
    assert.equal(Object.keys(await drawnPlaces(page)).length, 9, 'nothing is drawn in a position of the review');
    await page.screenshot({ path: screenshotPath('review-en-1280x800.png') });

    // Play from here: stroke 10 on is gone; Player 2 to move draws 1 2 2 2.
    await reviewPanel(page).getByRole('button', { name: 'Play from here' }).click();
    assert.equal(await reviewPanel(page).isVisible(), false);
    assert.equal(await review.getAttribute('aria-pressed'), 'false');
    assert.equal(await status(page).textContent(), 'Player 2 to move');
    assert.equal(await page.getByRole('button', { name: 'Redo', exact: true }).isDisabled(), true);
    await place(page, '1 2 2 2').click();
    assert.equal(await status(page).textContent(), 'Player 2 wins with 山 upright');
    assert.equal(await currentFragment(page), fragmentOf([...kMountainShort.slice(0, 9), '1 2 2 2']));
    assert.deepEqual(seen.errors, []);
  });

  test('left by Escape or the Review button: the game as it was, its win and its link', async () => {
    const fragment = fragmentOf(kFinished);
    const { page, seen } = await openPage(browser, { fragment });
    const review = page.getByRole('button', { name: 'Review', exact: true });
    for (const leave of ['Escape', 'Review']) {
      await review.click();
      await reviewPanel(page).waitFor();
      await entry(page, 3).click();
      assert.equal(Object.keys(await drawnPlaces(page)).length, 3);
      if (leave === 'Escape') await page.keyboard.press('Escape');
      else await review.click();
      assert.equal(await reviewPanel(page).isVisible(), false, leave);
      assert.equal(Object.keys(await drawnPlaces(page)).length, 12, leave);
      assert.equal(await page.getByRole('heading', { name: 'Player 2 wins' }).count(), 1, leave);
      assert.equal(await status(page).textContent(), 'Player 2 wins with 山 upright', leave);
      assert.equal(await currentFragment(page), fragment, leave);
    }
    // The arrow keys step through the strokes, the board following.
    await review.click();
    await reviewPanel(page).waitFor();
    await entry(page, 12).focus();
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    assert.equal(Object.keys(await drawnPlaces(page)).length, 10);
    assert.match(await shownEntry(page), /^Stroke 10 of 12, /);
    assert.deepEqual(seen.errors, []);
  });

  test("against the computer, in Japanese: Play from here where it is the computer's turn, and it plays", async () => {
    const { page } = await openPage(browser, {
      query: 'lang=ja&computer=2&level=hard&think=0.5',
      fragment: fragmentOf(kMountainShort),
    });
    await page.getByRole('button', { name: '振り返り', exact: true }).click();
    assert.equal(await status(page).textContent(), '対局を調べています…');
    await reviewPanel(page, '振り返り').waitFor();
    const names = await entryNames(page, '振り返り');
    assert.deepEqual([names[0], names[10]], ['初手の前', '10手目(全10手)、0 3 0 4、プレイヤー2、勝ちを逃した']);
    await entry(page, 9, '振り返り').click();
    await reviewPanel(page, '振り返り').getByRole('button', { name: 'ここから続ける' }).click();
    // Player 2, the computer, to move: it completes 山.
    await page.getByRole('heading', { name: 'コンピューターの勝ち' }).waitFor({ timeout: 10000 });
    assert.equal(Object.keys(await drawnPlaces(page)).length, 10);
    assert.equal((await drawnPlaces(page))['1 2 2 2'], 2);
  });

  test('at 390 px wide the list is below the board, beside it on a wide screen', async () => {
    for (const [width, height] of [
      [390, 844],
      [1280, 800],
    ]) {
      const { page } = await openPage(browser, { fragment: fragmentOf(kFinished), viewport: { width, height } });
      await page.getByRole('button', { name: 'Review', exact: true }).click();
      await reviewPanel(page).waitFor();
      const boardBox = await board(page).boundingBox();
      const listBox = await reviewPanel(page).boundingBox();
      if (width === 390) assert.ok(listBox.y >= boardBox.y + boardBox.height, JSON.stringify({ boardBox, listBox }));
      else assert.ok(listBox.x >= boardBox.x + boardBox.width, JSON.stringify({ boardBox, listBox }));
      const sideways = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(sideways <= 0, `${sideways} px to scroll sideways at ${width}`);
      if (width === 390) {
        await reviewPanel(page).scrollIntoViewIfNeeded();
        await page.screenshot({ path: screenshotPath('review-en-390x844.png') });
      }
      await page.close();
    }
  });

  test("with the computer's module blocked: the sentence and Try again, which reviews once it loads", async () => {
    const pattern = '**/kanji_duel_computer.wasm';
    const { page, seen } = await openPage(browser, {
      fragment: fragmentOf(kFinished),
      routes: (opened) => opened.route(pattern, (route) => route.abort('failed')),
    });
    await page.getByRole('button', { name: 'Review', exact: true }).click();
    const tryAgain = page.getByRole('button', { name: 'Try again' });
    await tryAgain.waitFor({ timeout: 10000 });
    assert.equal(await message(page).textContent(), 'The computer could not be loaded, or it stopped answering.');
    assert.notEqual(await status(page).textContent(), 'Reviewing the game…');
    assert.deepEqual(seen.errors, []);

    await page.unroute(pattern);
    await tryAgain.click();
    await reviewPanel(page).waitFor();
    assert.equal(await tryAgain.isVisible(), false);
    assert.equal(await message(page).textContent(), '');
    assert.match((await entryNames(page))[12], /^Stroke 12 of 12, 1 2 2 2, Player 2, kept the win$/);
  });
});
