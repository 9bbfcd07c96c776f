// Writes the page's files that come from the build, beside the rest of the
// page in the build tree:
// - sources/boot_words.js: the few words the page shows before its module
//   is there (the loading state's labels, and what it says if the module
//   never comes), taken from the module's one table of words;
// - main.js: the page's modules (copied to sources/ by the build) bundled
//   into one minified module by esbuild, so that a first visit makes one
//   small request for them; and computer.js, the computer's side, which
//   main.js loads when the computer is first needed;
// - service_worker.js: page/service_worker.js with its cache named by the
//   project's version and a hash of every file it caches, so that a new
//   build's worker replaces the old one's cache.
// Run by the build (web/CMakeLists.txt) under node:
//   node write_page_files.mjs <page directory> <source service worker> <version> <cached file>... -- <served file>...
// The cached files fill the worker's cache at once; the served ones, every
// file of the page, name it, so that a change to any gives a new cache.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { buildSync } from 'esbuild';

const [directory, serviceWorkerSource, version, ...lists] = process.argv.slice(2);
const files = lists.slice(0, lists.indexOf('--'));
const served = lists.slice(lists.indexOf('--') + 1);
if (!lists.includes('--') || served.length === 0) throw new Error('no list of the served files after --');

// The keys of the words the page shows before its module: every label of
// index.html (its data-text attributes) and those of its loading state.
const kBootKeys = ['loading', 'pageFailed', 'reload'];

// index.html without its indentation, which the browser would collapse anyway.
const page = readFileSync(join(directory, 'index.html'), 'utf8').replace(/\n\s*/g, '\n');
writeFileSync(join(directory, 'index.html'), page);
const labels = [...page.matchAll(/data-text="([A-Za-z]+)"/g)].map((match) => match[1]);
const keys = [...new Set([...kBootKeys, ...labels])].sort();

// The page's module is built for the browser: here it is handed its bytes.
const module = await createRequire(import.meta.url)(join(directory, 'kanji_duel.js'))({
  wasmBinary: readFileSync(join(directory, 'kanji_duel.wasm')),
});
const words = {};
for (const [language, number] of [
  ['ja', 0],
  ['en', 1],
]) {
  const all = {};
  for (let i = 0; i < module._kd_word_count(); ++i) {
    all[module.UTF8ToString(module._kd_word_key(i))] = module.UTF8ToString(module._kd_word(number, i));
  }
  // The legend's labels name the players already.
  all.legendOne = all.legendOne.replace('{}', all.playerOne);
  all.legendTwo = all.legendTwo.replace('{}', all.playerTwo);
  words[language] = Object.fromEntries(
    keys.map((key) => {
      if (!(key in all)) throw new Error(`index.html names a word the module has not: ${key}`);
      return [key, all[key]];
    }),
  );
}
writeFileSync(
  join(directory, 'sources', 'boot_words.js'),
  `// Written by the build from the module's words (web/write_page_files.mjs).\n` +
    `export const bootWords = ${JSON.stringify(words)};\n`,
);

// The computer's side, which main.js imports when first needed, stays a file
// of its own, computer.js; nothing else may come out.
const bundled = buildSync({
  entryPoints: [join(directory, 'sources', 'main.js')],
  outdir: directory,
  entryNames: '[name]',
  chunkNames: '[name]',
  bundle: true,
  splitting: true,
  format: 'esm',
  minify: true,
  metafile: true,
  logLevel: 'warning',
});
const outputs = Object.keys(bundled.metafile.outputs)
  .map((path) => path.split('/').pop())
  .sort();
if (outputs.join(' ') !== 'computer.js main.js') throw new Error(`the bundle wrote ${outputs.join(', ')}`);

const hash = createHash('sha256');
for (const file of [...served].sort()) {
  hash.update(file);
  hash.update(readFileSync(join(directory, file)));
}
const build = `${version}-${hash.digest('hex').slice(0, 12)}`;
const source = readFileSync(serviceWorkerSource, 'utf8');
if (!source.includes('@BUILD@')) throw new Error('the service worker names no @BUILD@');
const cached = files.join(' ');
writeFileSync(join(directory, 'service_worker.js'), source.replaceAll('@BUILD@', build).replaceAll('@FILES@', cached));
