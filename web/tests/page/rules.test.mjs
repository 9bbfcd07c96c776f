// The rules panel: the page's own rules in Japanese or English (tap or
// click, not type), the example stroke and the three winning shapes, a
// language switch, and a Start playing button.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { browserForTheseTests, openPage, screenshotPath, status } from './browser.mjs';

// What the console's rules screen says of typing, which the page's rules
// must not: the page is played by tapping, clicking or the keyboard.
const kConsoleOnly = {
  ja: ['座標を入力する対戦ゲーム', 'ゲームを始めるにはEnterキーを押してください', 'エンターキーによる改行'],
  en: ['entering coordinates', 'Press the Enter key to start the game', 'separated by the space key'],
};
// The page's own: a heading, how to draw, and the button that starts.
const kPageRules = {
  ja: { heading: '遊び方', draws: '隣り合う2点の間をタップかクリック', start: '遊び始める' },
  en: { heading: 'Rules', draws: 'Tap or click between two neighbouring dots', start: 'Start playing' },
};
// The three shapes of the rules screen's picture, with how many strokes each.
const kShapes = {
  ja: [
    ['「山」', 6],
    ['「下」', 5],
    ['「山」（左に90度回転）', 6],
  ],
  en: [
    ['山 upright', 6],
    ['下 upright', 5],
    ['山 turned a quarter turn anticlockwise', 6],
  ],
};

const browser = browserForTheseTests();

async function openRules(lang) {
  const opened = await openPage(browser, { query: `lang=${lang}`, viewport: { width: 390, height: 844 } });
  await opened.page.getByRole('button', { name: lang === 'ja' ? '遊び方' : 'Rules' }).click();
  const rules = opened.page.getByRole('dialog');
  await rules.waitFor();
  return { ...opened, rules };
}

// The fonts that Chromium drew a node's text with, as its developer tools
// report them.
async function fontsOf(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  await cdp.detach();
  return fonts;
}

describe('the rules', () => {
  for (const lang of ['ja', 'en']) {
    test(`in ${lang}: written for the page, with the example, the three shapes and a Start playing button`, async () => {
      const { page, rules } = await openRules(lang);
      const expected = kPageRules[lang];
      assert.equal(await rules.getByRole('heading').textContent(), expected.heading);
      const text = await rules.evaluate((node) => node.textContent);
      assert.ok(text.includes(expected.draws), text);
      for (const line of kConsoleOnly[lang]) assert.ok(!text.includes(line), `does not say ${line}`);
      assert.equal(await rules.getByRole('button', { name: expected.start }).isVisible(), true);
      assert.equal(
        await rules
          .getByRole('img', { name: lang === 'ja' ? '線 1 1 2 1' : 'The stroke 1 1 2 1' })
          .locator('line')
          .count(),
        1,
      );
      const figures = rules.locator('.shapes figure');
      assert.equal(await figures.count(), 3);
      for (const [i, [caption, strokes]] of kShapes[lang].entries()) {
        assert.equal(await figures.nth(i).locator('figcaption').textContent(), caption);
        assert.equal(await figures.nth(i).locator('line').count(), strokes, caption);
      }
      await page.screenshot({ path: screenshotPath(`rules-${lang}-390x844.png`) });
    });
  }

  test('遊び方 is drawn with a Japanese font, glyph by glyph', async () => {
    const { page } = await openRules('ja');
    const fonts = await fontsOf(page, '#rules-heading');
    assert.ok(fonts.length > 0);
    for (const font of fonts) assert.match(font.familyName, /IPA.*Gothic|Noto Sans CJK/, JSON.stringify(fonts));
    assert.equal(
      fonts.reduce((sum, font) => sum + font.glyphCount, 0),
      [...'遊び方'].length,
    );
  });

  test('switch language within the rules, and Enter on Start playing goes to the board', async () => {
    const { page, rules } = await openRules('ja');
    await rules.getByRole('button', { name: 'English' }).click();
    assert.equal(await rules.getByRole('heading').textContent(), 'Rules');
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    await page.keyboard.press('Enter');
    assert.equal(await rules.isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), '0 0 1 0');
  });
});
