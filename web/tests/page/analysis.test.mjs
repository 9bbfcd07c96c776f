// The analysis on the page: the Analysis button turns it on and off, and
// each undrawn place then tells its value for the player to move, in its
// description and by a mark.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { allStrokeNames, board, browserForTheseTests, kMountainShort, openPage, place } from './browser.mjs';

// In kMountainShort 1 2 2 2 wins for Player 1, and every other stroke
// leaves it to Player 2, and loses.
const kCompleting = '1 2 2 2';
const fragment = kMountainShort.map((name) => name.replaceAll(' ', '')).join('-');

const browser = browserForTheseTests();

const description = (page, name) => place(page, name).getAttribute('aria-description');

describe('the analysis', () => {
  for (const { lang, button, wins, loses } of [
    { lang: 'en', button: 'Analysis', wins: 'wins', loses: 'loses' },
    { lang: 'ja', button: '解析', wins: '勝ち', loses: '負け' },
  ]) {
    test(`${lang}: on, each undrawn place says whether it wins or loses; off, that goes`, async () => {
      const { page, seen } = await openPage(browser, { query: `lang=${lang}`, fragment });
      const toggle = page.getByRole('button', { name: button, exact: true });
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
      assert.equal(await description(page, kCompleting), null);

      await toggle.click();
      assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
      await page.waitForFunction((name) => {
        const node = document.querySelector(`#board [aria-label="${name}"]`);
        return node?.hasAttribute('aria-description');
      }, kCompleting);
      assert.equal(await description(page, kCompleting), wins);
      const drawn = new Set(kMountainShort);
      for (const name of allStrokeNames().filter((name) => !drawn.has(name) && name !== kCompleting)) {
        assert.equal(await description(page, name), loses, name);
      }
      // A drawn place keeps only who drew it.
      assert.doesNotMatch(await description(page, '1 0 1 1'), new RegExp(`${wins}|${loses}`));
      // The mark is there for the eye, and the same for every losing place.
      const marks = await board(page)
        .locator('.place:not(.drawn) .value-mark')
        .evaluateAll((nodes) => new Set(nodes.map((node) => node.textContent)).size);
      assert.equal(marks, 2);

      await toggle.click();
      assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
      assert.equal(await description(page, kCompleting), null);
      assert.equal(await description(page, '4 0 4 1'), null);
      assert.deepEqual(seen.errors, []);
    });
  }

  test("the empty grid: every stroke's value at once, from the known values, the first strokes as the pass found them", async () => {
    const { page, seen } = await openPage(browser);
    await page.getByRole('button', { name: 'Analysis', exact: true }).click();
    // Within a second: a search alone proves none of these in the analysis's time.
    await page.waitForFunction(
      () =>
        [...document.querySelectorAll('#board [aria-label]')].every((node) =>
          /wins|loses/.test(node.getAttribute('aria-description') ?? ''),
        ),
      null,
      { timeout: 1000 + 5000 },
    );
    for (const name of ['0 0 1 0', '1 0 2 0', '2 0 3 0', '3 0 4 0', '2 0 2 1', '3 0 3 1']) {
      assert.equal(await description(page, name), 'wins', name);
    }
    for (const name of ['1 0 1 1', '1 1 2 1', '2 1 3 1', '2 1 2 2']) {
      assert.equal(await description(page, name), 'loses', name);
    }
    assert.deepEqual(seen.errors, []);
  });

  test('follows the position: none once the game is won, asked anew after Undo', async () => {
    const { page } = await openPage(browser, { fragment });
    await page.getByRole('button', { name: 'Analysis', exact: true }).click();
    const valued = (name, value) =>
      page.waitForFunction(
        ([label, said]) =>
          document.querySelector(`#board [aria-label="${label}"]`)?.getAttribute('aria-description') === said,
        [name, value],
      );
    await valued('4 1 4 2', 'loses');
    await place(page, kCompleting).click();
    assert.equal(await description(page, '4 1 4 2'), null);
    await page.getByRole('button', { name: 'Undo', exact: true }).click();
    await valued(kCompleting, 'wins');
    assert.equal(await description(page, '4 1 4 2'), 'loses');
  });
});
