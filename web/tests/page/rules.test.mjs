// The rules panel: the rules screen's nine texts in Japanese or English, its
// example stroke and its three winning shapes, a language switch, and Enter
// to start.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { browserForTheseTests, openPage, screenshotPath, status } from './browser.mjs';

// The rules screen's texts, each one line of the screen (the README's
// opening screen, unwrapped).
const kJapanese = [
  '【遊び方】',
  'このプログラムは2人のプレイヤーが交互に座標を入力する対戦ゲームです。',
  'プレイヤーは 2 点の座標を指定して線を引きます。ただし斜めに線を引くことはできません。',
  '入力の引数は、 x軸の値 y軸の値 x軸の値 y軸の値 の順でスペースキー、',
  '若しくはエンターキーによる改行で区切ります。',
  '例えば  1 1 2 1 と入力した場合以下のように線が描写されます。例の場合 2 1 1 1 と入力しても同じ線が引かれます。',
  '交互に値を入力し、以下のような「山」か「下」の漢字を最後の一筆で完成させた方のプレイヤーが勝ちです。',
  'また漢字は次のように90度ずつ回転したそれぞれの形でも有効です。',
  'ゲームを始めるにはEnterキーを押してください',
];
// The English rules screen (--lang=en).
const kEnglish = [
  '[How to play]',
  'This is a game for two players, who compete by entering coordinates in turn.',
  'A player draws a line by naming the coordinates of 2 points, never diagonally.',
  'The input is x, y, x and y values in this order, separated by the space key,',
  'or by a line break with the Enter key.',
  'For example, entering 1 1 2 1 draws the line below; so does entering 2 1 1 1.',
  "Whoever's last stroke completes a kanji for mountain or below, as shown, wins.",
  'Each kanji also counts turned in steps of 90 degrees, as shown next.',
  'Press the Enter key to start the game',
];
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
  for (const [lang, expected] of [
    ['ja', kJapanese],
    ['en', kEnglish],
  ]) {
    test(`in ${lang}: the nine texts, the example and the three shapes`, async () => {
      const { page, rules } = await openRules(lang);
      assert.equal(await rules.getByRole('heading').textContent(), expected[0]);
      const text = await rules.evaluate((node) => node.textContent);
      for (const line of expected) assert.ok(text.includes(line), `shows ${line}`);
      assert.equal(
        await rules
          .getByRole('img', { name: lang === 'ja' ? '線 1 1 2 1' : 'The stroke 1 1 2 1' })
          .locator('line')
          .count(),
        1,
      );
      const figures = rules.locator('figure');
      assert.equal(await figures.count(), 3);
      for (const [i, [caption, strokes]] of kShapes[lang].entries()) {
        assert.equal(await figures.nth(i).locator('figcaption').textContent(), caption);
        assert.equal(await figures.nth(i).locator('line').count(), strokes, caption);
      }
      await page.screenshot({ path: screenshotPath(`rules-${lang}-390x844.png`) });
    });
  }

  test('【遊び方】 is drawn with a Japanese font, glyph by glyph', async () => {
    const { page } = await openRules('ja');
    const fonts = await fontsOf(page, '#rules-heading');
    assert.ok(fonts.length > 0);
    for (const font of fonts) assert.match(font.familyName, /IPA.*Gothic|Noto Sans CJK/, JSON.stringify(fonts));
    assert.equal(
      fonts.reduce((sum, font) => sum + font.glyphCount, 0),
      [...'【遊び方】'].length,
    );
  });

  test('switch language within the rules, and Enter starts the game on the board', async () => {
    const { page, rules } = await openRules('ja');
    await rules.getByRole('button', { name: 'English' }).click();
    assert.equal(await rules.getByRole('heading').textContent(), '[How to play]');
    assert.equal(await status(page).textContent(), 'Player 1 to move');
    await page.keyboard.press('Enter');
    assert.equal(await rules.isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), '0 0 1 0');
  });
});
