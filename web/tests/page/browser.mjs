// What the page's tests share: Debian's Chromium driven by playwright-core,
// the page as served on 127.0.0.1, and a person's ways of finding things on
// it: controls by role and name.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, afterEach, before } from 'node:test';

import { chromium } from 'playwright-core';

// The page's address, served by .ci/steps/80-web.sh (or as the README says).
export const kPageUrl = process.env.KANJI_DUEL_WEB_URL ?? 'http://127.0.0.1:8000/';
// Where screenshots are kept, for a person to open.
export const kScreenshots = resolve(
  process.env.KANJI_DUEL_SCREENSHOTS ?? new URL('../../../build-web/screenshots', import.meta.url).pathname,
);

// This machine's network is closed: these flags keep Chromium from trying it.
const kChromiumFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A browser with a fresh profile of its own; close() removes it. With
// serviceWorkers 'block', the page's service worker never serves, so that
// a route sees every request.
export async function launchBrowser({ serviceWorkers = 'allow' } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'kanji-duel-chromium-'));
  const args = [...kChromiumFlags];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args,
    viewport: { width: 1280, height: 800 },
    // Pages take taps as a phone's screen sends them, and clicks as well.
    hasTouch: true,
    serviceWorkers,
  });
  return {
    context,
    // Closes the pages a test opened, between tests.
    async closePages() {
      await Promise.all(context.pages().map((page) => page.close()));
    },
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One browser for the tests of a file: launched before them, the pages each
// test opened closed after it, and closed after them all. Until the first
// test runs it has no context yet.
export function browserForTheseTests(options) {
  const shared = { context: null };
  let browser;
  before(async () => {
    browser = await launchBrowser(options);
    shared.context = browser.context;
  });
  afterEach(async () => {
    await browser.closePages();
  });
  after(async () => {
    await browser.close();
  });
  return shared;
}

// Opens the page at `query` and `fragment` (each without its '?' or '#') and
// waits until its board is there. The page's errors and any dialog (an
// alert() from injected script, say) are collected on the result.
// `routes(page)`, when given, sets the page's routes before it loads;
// without waitForBoard the page is returned as soon as it has loaded.
export async function openPage(
  browser,
  { query = 'lang=en', fragment = '', viewport, routes, waitForBoard = true } = {},
) {
  const page = await browser.context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  const seen = { errors: [], dialogs: [] };
  page.on('pageerror', (error) => seen.errors.push(error.message));
  page.on('dialog', (dialog) => {
    seen.dialogs.push(dialog.message());
    dialog.dismiss().catch(() => {});
  });
  if (routes) await routes(page);
  await page.goto(`${kPageUrl}${query ? `?${query}` : ''}${fragment ? `#${fragment}` : ''}`);
  if (waitForBoard) await board(page).getByRole('button').first().waitFor();
  return { page, seen };
}

// 山 upright in the top-left window, one stroke short (the right half of
// its bottom, 1 2 2 2), Player 1 to move; Player 2 has drawn apart, in
// corners, where nothing can be completed. Whoever draws 1 2 2 2 completes it.
export const kMountainShort = [
  '1 0 1 1',
  '3 3 3 4',
  '1 1 1 2',
  '3 4 4 4',
  '0 1 0 2',
  '4 3 4 4',
  '2 1 2 2',
  '3 3 4 3',
  '0 2 1 2',
  '0 3 0 4',
];

export const board = (page) => page.getByRole('group', { name: /^(Board|盤)$/ });
export const place = (page, name) => board(page).getByRole('button', { name, exact: true });
export const status = (page) => page.getByRole('status');
// The line that says what went wrong, or why nothing happened.
export const message = (page) => page.locator('#message');

// Every stroke place's name, in the order of the page.
export async function placeNames(page) {
  return board(page)
    .getByRole('button')
    .evaluateAll((nodes) => nodes.map((node) => node.getAttribute('aria-label')));
}

// The names of the drawn places, each with the player who drew it, as the
// page tells a screen reader: {"1 1 2 1": 1, ...}.
export async function drawnPlaces(page) {
  const entries = await board(page)
    .getByRole('button')
    .evaluateAll((nodes) =>
      nodes
        .filter((node) => /Player \d|プレイヤー\d/.test(node.getAttribute('aria-description') ?? ''))
        .map((node) => [node.getAttribute('aria-label'), node.getAttribute('aria-description')]),
    );
  return Object.fromEntries(
    entries.map(([name, description]) => [
      name,
      Number(/Player (\d)|プレイヤー(\d)/.exec(description).slice(1).find(Boolean)),
    ]),
  );
}

// Opens the settings' disclosure, where the players, the level, the
// thinking time and the language are chosen, unless it is open.
export async function openSettings(page) {
  const settings = page.locator('details#settings');
  if (!(await settings.evaluate((node) => node.open))) await settings.locator('summary').click();
}

export async function clickStrokes(page, names) {
  for (const name of names) await place(page, name).click();
}

// Every unit stroke of the 5 x 5 grid in normal form, from the rules.
export function allStrokeNames() {
  const names = [];
  for (let y = 0; y < 5; ++y) {
    for (let x = 0; x < 5; ++x) {
      if (x < 4) names.push(`${x} ${y} ${x + 1} ${y}`);
      if (y < 4) names.push(`${x} ${y} ${x} ${y + 1}`);
    }
  }
  return names;
}

export function screenshotPath(name) {
  mkdirSync(kScreenshots, { recursive: true });
  return join(kScreenshots, name);
}

// The fragment of the page's address as it is now, without its '#'.
export async function currentFragment(page) {
  return page.evaluate(() => location.hash.replace(/^#/, ''));
}
