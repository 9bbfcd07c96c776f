// What the player meets when things go wrong, and offline: the computer's
// module or its worker blocked, the page's own module blocked, a link too
// long to show whole, no network after one visit; and the dark colours and
// the Share button.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { board, browserForTheseTests, kPageUrl, launchBrowser, message, openPage, place, status } from './browser.mjs';

// Routes see every request only with the service worker out of the way.
const browser = browserForTheseTests({ serviceWorkers: 'block' });

const kThink = 0.5;
// The computer's failure is told within its thinking time and this.
const kToldWithinMs = kThink * 1000 + 5000;

const block = (pattern) => async (page) => {
  await page.route(pattern, (route) => route.abort('failed'));
};

const tryAgain = (page) => page.getByRole('button', { name: 'Try again' });

describe('a computer that cannot be had', () => {
  for (const [what, pattern] of [
    ["the computer's module", '**/kanji_duel_computer.wasm'],
    ["the computer's worker", '**/computer_worker.js'],
  ]) {
    test(`with ${what} blocked: nothing said until its turn, then a sentence and Try again, which plays once it loads`, async () => {
      const { page, seen } = await openPage(browser, {
        query: `lang=en&computer=2&level=easy&think=${kThink}`,
        routes: block(pattern),
      });
      await page.waitForTimeout(500);
      assert.equal(await message(page).textContent(), '', 'not before the computer is needed');
      assert.equal(await tryAgain(page).count(), 0);

      const clicked = Date.now();
      await place(page, '2 2 3 2').click();
      await tryAgain(page).waitFor({ timeout: kToldWithinMs });
      assert.ok(Date.now() - clicked <= kToldWithinMs);
      assert.equal(await message(page).textContent(), 'The computer could not be loaded, or it stopped answering.');
      assert.equal(await page.getByText('The computer is thinking…').count(), 0);
      assert.doesNotMatch(await page.locator('body').innerText(), /importScripts|NetworkError|Failed to fetch/);
      assert.deepEqual(seen.errors, []);

      await page.unroute(pattern);
      await tryAgain(page).click();
      await page.waitForFunction(() => /^The computer drew/.test(document.querySelector('[role=status]').textContent));
      assert.match(await status(page).textContent(), /^The computer drew \d \d \d \d\. Your turn\.$/);
      assert.equal(await tryAgain(page).count(), 0);
      assert.equal(await message(page).textContent(), '');
    });
  }

  test('in Japanese, the same in Japanese', async () => {
    const { page } = await openPage(browser, {
      query: `lang=ja&computer=1&level=easy&think=${kThink}`,
      routes: block('**/kanji_duel_computer.wasm'),
    });
    await page.getByRole('button', { name: 'もう一度試す' }).waitFor({ timeout: kToldWithinMs });
    assert.equal(await message(page).textContent(), 'コンピューターを読み込めなかったか、応答が止まりました。');
  });
});

describe("the page's own module blocked", () => {
  for (const [lang, sentence, reload, rules] of [
    ['en', /^The page could not start/, 'Reload', 'Rules'],
    ['ja', /^ページを始められませんでした/, '読み込み直す', '遊び方'],
  ]) {
    test(`in ${lang}: the labels in the page's language, a sentence and Reload`, async () => {
      const { page, seen } = await openPage(browser, {
        query: `lang=${lang}`,
        routes: block('**/kanji_duel.wasm'),
        waitForBoard: false,
      });
      await page.getByRole('button', { name: reload }).waitFor();
      assert.match(await status(page).textContent(), sentence);
      assert.equal(await page.getByRole('button', { name: rules }).isVisible(), true);
      assert.doesNotMatch(await page.locator('body').innerText(), /Failed to fetch|Aborted/);
      assert.deepEqual(seen.errors, []);
      await page.unroute('**/kanji_duel.wasm');
      await page.getByRole('button', { name: reload }).click();
      await board(page).getByRole('button').first().waitFor();
    });
  }
});

describe('no message widens the page', () => {
  test('a link of 5,000 characters: quoted short, the page as wide as the screen, the link kept until the player acts', async () => {
    const long = '1'.repeat(5000);
    const { page } = await openPage(browser, { fragment: long, viewport: { width: 390, height: 844 } });
    assert.ok((await message(page).textContent()).length < 200);
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(sideways <= 0, `${sideways} px to scroll sideways`);
    assert.equal(new URL(page.url()).hash, `#${long}`, 'the bad link stays to be mended');
    await place(page, '1 1 2 1').click();
    assert.equal(new URL(page.url()).hash, '#1121');
  });
});

describe('dark colours', () => {
  // The relative luminance of a CSS colour rgb(r, g, b).
  const luminance = (color) => {
    const [r, g, b] = color
      .match(/\d+(\.\d+)?/g)
      .slice(0, 3)
      .map((v) => Number(v) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  test('under prefers-color-scheme: dark the page is dark, its text light', async () => {
    const { page } = await openPage(browser);
    const colours = () =>
      page.evaluate(() => {
        const style = getComputedStyle(document.documentElement);
        return [style.backgroundColor, style.color];
      });
    const [lightPaper, lightInk] = (await colours()).map(luminance);
    await page.emulateMedia({ colorScheme: 'dark' });
    const [darkPaper, darkInk] = (await colours()).map(luminance);
    assert.ok(lightPaper > 0.8 && lightInk < 0.1, `light: ${lightPaper}, ${lightInk}`);
    assert.ok(darkPaper < 0.1 && darkInk > 0.6, `dark: ${darkPaper}, ${darkInk}`);
  });
});

describe('Share', () => {
  test("without the Web Share API, the game's link is copied, with a word that it was", async () => {
    const { page } = await openPage(browser, { fragment: '1121-2232' });
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(kPageUrl).origin });
    await page.evaluate(() => {
      delete Navigator.prototype.share;
    });
    await page.getByRole('button', { name: 'Share' }).click();
    await page.getByText('The link to this game is copied').waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
    assert.match(page.url(), /#1121-2232$/);
  });
});

describe('offline', () => {
  let online;
  after(async () => online?.close());

  test('after one visit the page plays offline, and after one game against the computer, that too', async () => {
    online = await launchBrowser();
    const page = await online.context.newPage();
    await page.goto(`${kPageUrl}?lang=en&computer=2&level=easy&think=0.2`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The service worker takes the page over, then the game fetches the
    // computer through it.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await place(page, '2 2 3 2').click();
    await page.waitForFunction(() => /^The computer drew/.test(document.querySelector('[role=status]').textContent));

    // Kept by the service worker, though fetched before it took over.
    await page.waitForFunction(async () => {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('kanji_duel_computer.wasm')) return true;
      }
      return false;
    });

    await online.context.setOffline(true);
    await page.goto(`${kPageUrl}?lang=en`);
    await place(page, '1 1 2 1').click();
    assert.equal(await status(page).textContent(), 'Player 2 to move');

    await page.goto(`${kPageUrl}?lang=en&computer=2&level=easy&think=0.2`);
    await place(page, '2 2 3 2').click();
    await page.waitForFunction(() => /^The computer drew/.test(document.querySelector('[role=status]').textContent));
    assert.equal(await message(page).textContent(), '');
  });
});
