// Against the computer: its strokes are legal, come in time, take a win that
// is there, and never freeze the page; undo goes back to your last turn.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { board, drawnPlaces, browserForTheseTests, message, openPage, place, status } from './browser.mjs';

const kThink = 0.2;
// The computer's stroke may come this much after its thinking time.
const kLateMs = 300;

const browser = browserForTheseTests();

// Notes the time of every animation frame the page draws from now on.
async function watchFrames(page) {
  await page.evaluate(() => {
    window.frameTimes = [];
    const frame = (time) => {
      window.frameTimes.push(time);
      if (window.frameTimes.length < 100000) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
}

// The longest time between two frames drawn while the page's clock was
// within [from, to], and how many there were.
async function frameGaps(page, from, to) {
  const frames = await page.evaluate(() => window.frameTimes);
  const gaps = frames
    .slice(1)
    .map((time, i) => [frames[i], time])
    .filter(([a, b]) => b >= from && a <= to);
  return { frames: gaps.length, longest: Math.max(...gaps.map(([a, b]) => b - a)) };
}

// Notes the page's clock each time the number of drawn strokes changes.
async function watchStrokes(page) {
  await page.evaluate(() => {
    const svg = document.getElementById('board');
    window.strokeTimes = [];
    new MutationObserver(() => {
      const count = svg.querySelectorAll('.place.drawn').length;
      if (window.strokeTimes.at(-1)?.count !== count) window.strokeTimes.push({ count, at: performance.now() });
    }).observe(svg, { subtree: true, attributes: true, attributeFilter: ['aria-description'] });
  });
}

// A drawn place is described as drawn by its player.
const drawnCount = async (page) => Object.keys(await drawnPlaces(page)).length;
// Polls now and then rather than at every frame, so as to add little work
// to the page's thread while it is watched.
const waitForDrawn = (page, count, timeout = 5000) =>
  page.waitForFunction((n) => document.querySelectorAll('#board [aria-description*="drawn by"]').length === n, count, {
    timeout,
    polling: 50,
  });

describe('the computer as Player 2', () => {
  for (const level of ['easy', 'medium', 'hard']) {
    test(`at ${level}, each stroke is a legal one of its own within the thinking time and ${kLateMs} ms, the page drawing while it thinks`, async () => {
      const { page, seen } = await openPage(browser, { query: `lang=en&computer=2&level=${level}&think=${kThink}` });
      await watchStrokes(page);
      await watchFrames(page);
      for (let turn = 0; turn < 3 && !/wins/.test(await status(page).textContent()); ++turn) {
        const before = await drawnPlaces(page);
        // Player 1 draws the first place still open, then the computer answers.
        const open = board(page).getByRole('button', { disabled: false }).first();
        const mine = await open.getAttribute('aria-label');
        await open.click();
        await waitForDrawn(page, Object.keys(before).length + 2);
        const after = await drawnPlaces(page);
        const added = Object.keys(after).filter((name) => !(name in before) && name !== mine);
        assert.equal(added.length, 1, `one new stroke besides ${mine}`);
        assert.equal(after[added[0]], 2, 'drawn by Player 2');
        const times = await page.evaluate(() => window.strokeTimes);
        const [human, answer] = times.slice(-2);
        assert.equal(answer.count, human.count + 1);
        assert.ok(answer.at - human.at <= kThink * 1000 + kLateMs, `answered after ${answer.at - human.at} ms`);
        const { longest } = await frameGaps(page, human.at, answer.at);
        // A search on the page's own thread would stop the frames for the
        // whole thinking time; a loaded machine drops some frames, not that.
        assert.ok(longest < (kThink * 1000) / 2, `longest gap between frames while it thought ${longest} ms`);
      }
      assert.deepEqual(seen.errors, []);
    });
  }

  for (const level of ['easy', 'medium', 'hard']) {
    test(`at ${level}, it takes a win that is there`, async () => {
      // 山 upright in the bottom-right window lacks the lower half of its
      // middle stroke, and no other stroke completes anything.
      const { page } = await openPage(browser, {
        query: `lang=en&computer=2&level=${level}&think=${kThink}`,
        fragment: '2434-3444-3233-2324-4344',
      });
      await page.waitForFunction(() => /wins/.test(document.querySelector('[role=status]').textContent), null, {
        timeout: 3000,
      });
      assert.equal(await status(page).textContent(), 'The computer wins with 山 upright');
      assert.equal(await page.getByRole('heading', { name: 'The computer wins' }).isVisible(), true);
      assert.match(await place(page, '3 3 3 4').getAttribute('aria-description'), /drawn by Player 2, the last stroke/);
      assert.equal(await drawnCount(page), 6);
    });
  }
});

// Six strokes, then 0 4 1 4 leaves the computer, Player 2, a lost position of
// seven strokes: it knows that from its table at once, but not which stroke
// holds out longest, and thinks for all its time.
const kBeforeThought = '2434-0001-1020-0203-1011-3141';
const kThoughtAbout = '0 4 1 4';

describe('while the computer thinks', () => {
  test('the page keeps drawing frames and shows that it thinks', async () => {
    const { page } = await openPage(browser, {
      query: 'lang=en&computer=2&level=hard&think=1',
      fragment: kBeforeThought,
    });
    await watchStrokes(page);
    await watchFrames(page);
    const before = await drawnPlaces(page);
    await place(page, kThoughtAbout).click();
    assert.equal(await page.getByText('The computer is thinking…').isVisible(), true);
    assert.equal(await status(page).textContent(), 'Player 2 to move');
    await waitForDrawn(page, 8, 3000);
    const answered = Object.keys(await drawnPlaces(page)).find((name) => name !== kThoughtAbout && !(name in before));
    assert.equal(await status(page).textContent(), `The computer drew ${answered}. Your turn.`);
    assert.equal(await page.getByText('The computer is thinking…').isVisible(), false);
    const [human, answer] = await page.evaluate(() => window.strokeTimes.slice(-2));
    const { frames, longest } = await frameGaps(page, human.at, answer.at);
    assert.ok(frames > 10, `${frames} frames in ${answer.at - human.at} ms`);
    assert.ok(longest < 500, `longest gap between frames ${longest} ms, of a second's thought`);
  });

  test('a click on the board draws nothing and says why', async () => {
    const { page } = await openPage(browser, {
      query: 'lang=en&computer=2&level=hard&think=1',
      fragment: kBeforeThought,
    });
    await place(page, kThoughtAbout).click();
    await place(page, '3 4 4 4').click();
    assert.equal(await message(page).textContent(), 'The computer is thinking: its stroke comes first');
    assert.equal(await place(page, '3 4 4 4').getAttribute('aria-disabled'), null);
    await waitForDrawn(page, 8, 3000);
    assert.notEqual(await place(page, '3 4 4 4').getAttribute('aria-description'), 'drawn by Player 1');
  });

  test('undo takes your stroke back and the computer drops the one it was thinking of', async () => {
    const { page } = await openPage(browser, {
      query: 'lang=en&computer=2&level=hard&think=1',
      fragment: kBeforeThought,
    });
    await place(page, kThoughtAbout).click();
    assert.equal(await page.getByText('The computer is thinking…').isVisible(), true);
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.equal(await status(page).textContent(), 'Player 1 to move (you)');
    await page.waitForTimeout(1300);
    assert.equal(await drawnCount(page), 6);
  });
});

describe('undo against the computer', () => {
  test("goes back to your last turn, taking back the computer's answer too", async () => {
    const { page } = await openPage(browser, { query: 'lang=en&computer=1&level=easy&think=0.2' });
    await waitForDrawn(page, 1);
    const first = Object.keys(await drawnPlaces(page));
    assert.equal(await status(page).textContent(), `The computer drew ${first[0]}. Your turn.`);
    // Nothing of yours to take back yet.
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
    await board(page).getByRole('button', { disabled: false }).first().click();
    await waitForDrawn(page, 3);
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.deepEqual(Object.keys(await drawnPlaces(page)), first);
    assert.equal(await status(page).textContent(), 'Player 2 to move (you)');
    await page.waitForTimeout(400);
    assert.equal(await drawnCount(page), 1);
  });
});

describe('redo against the computer', () => {
  test('puts back your stroke and its answer, up to your next turn', async () => {
    const { page } = await openPage(browser, { query: 'lang=en&computer=2&level=easy&think=0.1' });
    const redo = page.getByRole('button', { name: 'Redo' });
    assert.equal(await redo.isDisabled(), true);
    await place(page, '2 2 3 2').click();
    await waitForDrawn(page, 2);
    const played = await drawnPlaces(page);
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.equal(await drawnCount(page), 0);
    await redo.click();
    assert.deepEqual(await drawnPlaces(page), played);
    assert.equal(await status(page).textContent(), 'Player 1 to move (you)');
    assert.equal(await redo.isDisabled(), true);
    await page.waitForTimeout(300);
    assert.equal(await drawnCount(page), 2, 'the computer does not move again');
  });
});

describe('the computer against itself', () => {
  test('plays both players in turn, slowly enough to follow, with nothing to undo', async () => {
    const { page } = await openPage(browser, { query: 'lang=en&computer=both&level=easy&think=0.2' });
    await watchStrokes(page);
    await waitForDrawn(page, 3, 4000);
    const drawn = Object.values(await drawnPlaces(page)).sort();
    assert.deepEqual(drawn, [1, 1, 2]);
    const times = await page.evaluate(() => window.strokeTimes);
    const [second, third] = times.slice(-2);
    assert.ok(third.at - second.at >= 400, `${third.at - second.at} ms between strokes`);
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
    assert.equal(await page.getByRole('button', { name: 'Redo' }).isDisabled(), true);
    await page.getByRole('button', { name: 'New game' }).click();
    assert.ok((await drawnCount(page)) <= 1);
  });
});
