// The page on a phone and on a desktop screen: no sideways scrolling, the
// whole board in view, and a target of at least 44 CSS pixels for every
// stroke. Screenshots of both are kept for a person to look at.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { board, drawnPlaces, browserForTheseTests, openPage, place, screenshotPath, status } from './browser.mjs';

// 下 turned a quarter turn clockwise, won by Player 2: every kind of mark.
const kWonGame = '0010-4142-0304-4243-1424-2232-3040-3242-0111-3233';
// A finger's target: a disc of this diameter around a stroke's middle.
const kTargetPixels = 44;

const browser = browserForTheseTests();

// Japanese too, whose texts break differently, and the computer's longest
// name for the players.
const kScreens = [
  [390, 844, 'en'],
  [390, 844, 'ja'],
  [1280, 800, 'en'],
  [1280, 800, 'ja'],
];

for (const [width, height, lang] of kScreens) {
  test(`at ${width} x ${height} in ${lang}: nothing to scroll sideways, the whole board in view, every target finger-sized`, async () => {
    const { page } = await openPage(browser, {
      query: `lang=${lang}&computer=2`,
      fragment: kWonGame,
      viewport: { width, height },
    });
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(sideways <= 0, `${sideways} px to scroll sideways`);
    const box = await board(page).boundingBox();
    assert.ok(
      box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
      JSON.stringify(box),
    );

    // Every point within half the target's size of a stroke's middle is that
    // stroke's button, as the browser hit-tests a tap there.
    const misses = await page.evaluate((radius) => {
      const found = [];
      for (const place of document.querySelectorAll('#board [role=button]')) {
        const rect = place.getBoundingClientRect();
        const [cx, cy] = [rect.x + rect.width / 2, rect.y + rect.height / 2];
        for (let step = 0; step < 16; ++step) {
          const angle = (step * Math.PI) / 8;
          for (const r of [0, radius / 2, radius - 0.5]) {
            const hit = document.elementFromPoint(cx + r * Math.cos(angle), cy + r * Math.sin(angle));
            const name = hit?.closest('[role=button]')?.getAttribute('aria-label');
            if (name !== place.getAttribute('aria-label'))
              found.push(`${place.getAttribute('aria-label')} at ${r} px, ${step * 22.5}°: ${name}`);
          }
        }
      }
      return found;
    }, kTargetPixels / 2);
    assert.deepEqual(misses, []);

    await page.screenshot({ path: screenshotPath(`board-${lang}-${width}x${height}-light.png`) });
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.screenshot({ path: screenshotPath(`board-${lang}-${width}x${height}-dark.png`) });
  });
}

test('at 390 x 844, a tap draws a stroke, and a tap near another stroke draws that one', async () => {
  const { page } = await openPage(browser, { viewport: { width: 390, height: 844 } });
  await place(page, '1 1 2 1').tap();
  // 20 px below the middle of 2 2 3 2, within its target.
  const box = await place(page, '2 2 3 2').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2 + 20);
  assert.deepEqual(await drawnPlaces(page), { '1 1 2 1': 1, '2 2 3 2': 2 });
  assert.equal(await status(page).textContent(), 'Player 1 to move');
});
