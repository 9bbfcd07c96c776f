// The page's figures, measured in headless Chromium: the bytes it transfers
// when served with gzip, the time from navigation to a playable board, and
// the engine's exact searches in WebAssembly against the native build on the
// same positions. Run by web/bench/run, which builds the native side.
//
// usage: node measure_page.mjs NATIVE_SOLVE POSITIONS [--loads N] [--rounds N] [--page-only]
// (--page-only: the page's size, start and fetches, without the engine's
// searches)
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [nativeSolve, positionsFile, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
  const at = rest.indexOf(name);
  return at < 0 ? fallback : Number(rest[at + 1]);
};
const loads = option('--loads', 10);
const rounds = option('--rounds', 7);
const root = new URL('../../build-web/web/', import.meta.url).pathname;
const positions = readFileSync(positionsFile, 'utf8').split('\n').filter(Boolean);

// A static server on 127.0.0.1 that sends every file gzipped (level 6, a
// common server default) to a browser that accepts it, fresh for ten
// minutes as static hosts let files be; it notes each body it sends.
const types = {
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.html': 'text/html',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
};
let sent = [];
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(root, path === '/' ? 'index.html' : path);
  let body;
  try {
    body = readFileSync(file);
  } catch {
    response.writeHead(404).end();
    return;
  }
  const headers = {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'max-age=600',
  };
  if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
    body = gzipSync(body, { level: 6 });
    headers['Content-Encoding'] = 'gzip';
  }
  sent.push({ path, bytes: body.length, at: Date.now() });
  response.writeHead(200, headers).end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const args = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// One first visit (a fresh context, so an empty cache): the bodies the
// server sent, the bytes the browser reports as transferred (headers
// included), and the time of the page's mark that its board is playable.
async function firstVisit(query) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const finished = [];
  page.on('requestfinished', (request) => finished.push(request));
  sent = [];
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(() => performance.getEntriesByName('kanji-duel-ready').length > 0);
  const readyAt = Date.now();
  // The worker, when there is one, starts as the board becomes ready.
  await page.waitForTimeout(1000);
  const ready = await page.evaluate(() => performance.getEntriesByName('kanji-duel-ready')[0].startTime);
  let transferred = 0;
  for (const request of finished) {
    const sizes = await request.sizes();
    transferred += sizes.responseBodySize + sizes.responseHeadersSize;
  }
  const files = [...sent];
  // The same page again, its files fresh in the cache.
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('kanji-duel-ready').length > 0);
  const again = await page.evaluate(() => performance.getEntriesByName('kanji-duel-ready')[0].startTime);
  await context.close();
  const untilReady = files.filter((file) => file.at <= readyAt).reduce((sum, file) => sum + file.bytes, 0);
  return { ready, again, transferred, files, untilReady, bodies: files.reduce((sum, file) => sum + file.bytes, 0) };
}

for (const query of ['lang=en', 'lang=en&computer=2']) {
  const visits = [];
  for (let i = 0; i < loads; ++i) visits.push(await firstVisit(query));
  console.log(`?${query}: ${loads} first visits`);
  console.log(
    `  sent: ${median(visits.map((v) => v.bodies))} bytes of gzipped bodies in ${visits[0].files.length} responses; transferred as the browser counts it, headers included: ${median(visits.map((v) => v.transferred))} (medians)`,
  );
  console.log(`  of them until the board is playable: ${median(visits.map((v) => v.untilReady))} bytes`);
  console.log(`    ${visits[0].files.map((file) => `${file.path} ${file.bytes}`).join(', ')}`);
  const readies = visits.map((v) => v.ready);
  console.log(
    `  navigation to a playable board: median ${median(readies).toFixed(1)} ms, min ${Math.min(...readies).toFixed(1)}, max ${Math.max(...readies).toFixed(1)}`,
  );
  const agains = visits.map((v) => v.again);
  console.log(
    `  the same, reloaded from the cache: median ${median(agains).toFixed(1)} ms, min ${Math.min(...agains).toFixed(1)}, max ${Math.max(...agains).toFixed(1)}`,
  );
}

// A game against the computer with two restarts (New game twice): how
// often the computer's module is fetched, and its bytes.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  sent = [];
  await page.goto(`${url}?lang=en&computer=2&level=easy&think=0.1`);
  const drew = () =>
    page.waitForFunction(() => /^The computer drew/.test(document.querySelector('[role=status]').textContent));
  for (let game = 0; game < 3; ++game) {
    if (game > 0) await page.getByRole('button', { name: 'New game' }).click();
    await page.getByRole('button', { name: '2 2 3 2', exact: true }).click();
    await drew();
  }
  const computer = sent.filter((file) => file.path.includes('computer'));
  console.log(
    `a game against the computer with two restarts: ${computer.map((file) => `${file.path} ${file.bytes}`).join(', ')}`,
  );
  await context.close();
}
if (rest.includes('--page-only')) {
  await browser.close();
  server.close();
  process.exit(0);
}

// The engine: each position solved once a round in the page (its own
// instance of the module, on the page's thread) and once natively, rounds
// interleaved; one round first, untimed, lets the browser's compiler warm up.
const page = await browser.newPage();
await page.goto(`${url}?lang=en`);
await page.waitForFunction(() => performance.getEntriesByName('kanji-duel-ready').length > 0);
await page.addScriptTag({ url: 'kanji_duel_bench.js' });
await page.evaluate(async () => {
  window.measured = await createKanjiDuelBench();
});
const solveInPage = () =>
  page.evaluate((fragments) => {
    const m = window.measured;
    return fragments.map((fragment) => {
      const size = m.lengthBytesUTF8(fragment) + 1;
      const pointer = m._malloc(size);
      m.stringToUTF8(fragment, pointer, size);
      const value = m._kd_solve(pointer);
      m._free(pointer);
      return { value, nodes: m._kd_solve_nodes(), ms: m._kd_solve_ms() };
    });
  }, positions);
const solveNatively = () =>
  execFileSync(nativeSolve, ['1'], { input: positions.join('\n') + '\n', encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((line) => {
      const [, value, nodes, ms] = line.split(' ');
      return { value: Number(value), nodes: Number(nodes), ms: Number(ms) };
    });

await solveInPage();
const wasm = positions.map(() => []);
const native = positions.map(() => []);
for (let round = 0; round < rounds; ++round) {
  solveNatively().forEach((result, i) => native[i].push(result));
  (await solveInPage()).forEach((result, i) => wasm[i].push(result));
}
console.log(
  `engine: ${positions.length} positions, exact search from a cleared table, median of ${rounds} interleaved rounds`,
);
console.log('  strokes      nodes  native ms    wasm ms  ratio');
const ratios = [];
let same = true;
positions.forEach((fragment, i) => {
  const nodes = new Set([...native[i], ...wasm[i]].map((r) => r.nodes));
  const values = new Set([...native[i], ...wasm[i]].map((r) => r.value));
  if (nodes.size !== 1 || values.size !== 1) same = false;
  const n = median(native[i].map((r) => r.ms));
  const w = median(wasm[i].map((r) => r.ms));
  ratios.push(w / n);
  const strokes = fragment.split('-').length;
  console.log(
    `  ${String(strokes).padStart(7)} ${String(native[i][0].nodes).padStart(10)} ${n.toFixed(2).padStart(10)} ${w.toFixed(2).padStart(10)} ${(w / n).toFixed(2).padStart(6)}`,
  );
});
const totalNative = native.reduce((sum, runs) => sum + median(runs.map((r) => r.ms)), 0);
const totalWasm = wasm.reduce((sum, runs) => sum + median(runs.map((r) => r.ms)), 0);
console.log(`  same values and node counts in both: ${same ? 'yes' : 'NO'}`);
console.log(
  `  ratio wasm / native: median ${median(ratios).toFixed(2)}, min ${Math.min(...ratios).toFixed(2)}, max ${Math.max(...ratios).toFixed(2)}; all positions together ${(totalWasm / totalNative).toFixed(2)}`,
);

await browser.close();
server.close();
if (!same) process.exitCode = 1;
