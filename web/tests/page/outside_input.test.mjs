// The link's query and fragment are outside input: they set what they are
// documented to set, read as the command line reads its options, and reach
// the page only as text.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { board, drawnPlaces, browserForTheseTests, message, openPage, openSettings, status } from './browser.mjs';

const kMarkup = '<img src=x onerror=alert(1)>';

const browser = browserForTheseTests();

const waitForDrawn = (page, count) =>
  page.waitForFunction((n) => document.querySelectorAll('#board [aria-disabled="true"]').length === n, count, {
    timeout: 5000,
  });

describe('markup in the link', () => {
  test('is shown as text, and no script of it runs', async () => {
    const value = encodeURIComponent(kMarkup);
    const query = ['lang', 'computer', 'level', 'think', 'seed'].map((name) => `${name}=${value}`).join('&');
    const { page, seen } = await openPage(browser, { query, fragment: value });
    await page.waitForTimeout(300);
    assert.deepEqual(seen.dialogs, []);
    assert.deepEqual(seen.errors, []);
    assert.equal(await page.locator('img').count(), 0);
    const text = await message(page).textContent();
    // Quoted to its first 20 characters, so that no message widens the page.
    const quoted = `${[...kMarkup].slice(0, 20).join('')}…`;
    for (const name of ['lang', 'computer', 'level', 'think', 'seed'])
      assert.ok(text.includes(`?${name}=${quoted} is not`), name);
    assert.ok(text.includes(`Stroke 1 of the link, “${quoted}”, is not four digits`));
    // Nothing was set by it: two players, an empty board.
    assert.equal(await page.locator('#mode').inputValue(), 'two');
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    assert.equal(await board(page).getByRole('button', { disabled: false }).count(), 40);
  });
});

describe('the query', () => {
  test('takes values in any case, the last of a repeated name counting, as the command line does', async () => {
    const { page } = await openPage(browser, {
      query: 'lang=JA&computer=Both&computer=1&level=Medium&think=.5&seed=7',
    });
    assert.equal(await page.locator('html').getAttribute('lang'), 'ja');
    assert.equal(await page.locator('#mode').inputValue(), 'computer1');
    assert.equal(await page.locator('#level').inputValue(), 'medium');
    assert.equal(await page.locator('#think').inputValue(), '0.5');
    // The computer is Player 1, so it draws first.
    await waitForDrawn(page, 1);
    const [first] = Object.keys(await drawnPlaces(page));
    assert.equal(await status(page).textContent(), `コンピューターが${first}を引きました。あなたの番です。`);
  });

  const refused = [
    ['think=1e4', /^\?think=1e4 is not a number of seconds from 0 to 3600/],
    ['think=0x10', /^\?think=0x10 is not a number of seconds/],
    ['think=-1', /^\?think=-1 is not a number of seconds/],
    ['seed=18446744073709551616', /^\?seed=18446744073709551616 is not a whole number/],
    ['seed=-1', /^\?seed=-1 is not a whole number/],
    ['level=expert', /^\?level=expert is not easy, medium or hard/],
    ['computer=3', /^\?computer=3 is not 1, 2 or both/],
  ];
  for (const [query, expected] of refused) {
    test(`?${query} is refused with a message and changes nothing`, async () => {
      const { page } = await openPage(browser, { query: `lang=en&${query}` });
      assert.match(await message(page).textContent(), expected);
      assert.equal(await page.locator('#think').inputValue(), '1');
      assert.equal(await page.locator('#level').inputValue(), 'hard');
      assert.equal(await page.locator('#mode').inputValue(), 'two');
    });
  }

  test('the largest seed and the longest thinking time are taken', async () => {
    const { page } = await openPage(browser, { query: 'lang=en&think=3600&seed=18446744073709551615' });
    assert.equal(await message(page).textContent(), '');
    assert.equal(await page.locator('#think').inputValue(), '3600');
  });

  test("a seed repeats the computer's strokes", async () => {
    const strokes = [];
    for (let run = 0; run < 2; ++run) {
      const { page } = await openPage(browser, { query: 'lang=en&computer=2&level=medium&seed=7' });
      await page.getByRole('button', { name: '2 2 2 3', exact: true }).click();
      await waitForDrawn(page, 2);
      strokes.push(await drawnPlaces(page));
    }
    assert.deepEqual(strokes[0], strokes[1]);
  });

  test('the controls write the query, so that a link keeps them', async () => {
    const { page } = await openPage(browser, { query: 'lang=en' });
    await openSettings(page);
    await page.getByRole('combobox', { name: 'Level' }).selectOption({ label: 'easy' });
    await page
      .getByRole('combobox', { name: 'Players' })
      .selectOption({ label: 'The computer is Player 1, you Player 2' });
    await waitForDrawn(page, 1);
    const link = new URL(page.url());
    assert.equal(link.searchParams.get('computer'), '1');
    assert.equal(link.searchParams.get('level'), 'easy');
    assert.match(link.hash, /^#\d{4}$/);
  });
});
