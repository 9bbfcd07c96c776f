// The page's PNG icons (page/icon-192.png, page/icon-512.png), drawn from
// page/icon.svg by Debian's Chromium. Run by hand after a change of the
// icon, from web/: node make_icons.mjs
import { readFileSync } from 'node:fs';

import { chromium } from 'playwright-core';

const page = (name) => new URL(`page/${name}`, import.meta.url).pathname;
const svg = readFileSync(page('icon.svg'), 'utf8');
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--disable-gpu', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
for (const size of [192, 512]) {
  const tab = await browser.newPage({ viewport: { width: size, height: size } });
  await tab.setContent(`<style>body{margin:0}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
  await tab.screenshot({ path: page(`icon-${size}.png`), omitBackground: true });
}
await browser.close();
