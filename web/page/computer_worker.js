// The computer's worker: the computer's module (kanji_duel_computer.js),
// holding the engine with its opening book and its table, so that a search of any length leaves the page's thread
// free. Asked {id, fragment, settings}, it answers {id, stroke, value}, or
// {id, error}; asked without a fragment, it only makes ready.
'use strict';

importScripts('kanji_duel_computer.js');

const kLevels = { easy: 0, medium: 1, hard: 2 };

const ready = createKanjiDuelComputer();
let started = null; // the settings the computer was started with, as text

function withText(module, text, call) {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  try {
    module.stringToUTF8(text, pointer, size);
    return call(pointer);
  } finally {
    module._free(pointer);
  }
}

// A new computer for new settings, or for a new game, so that a seed gives
// the same game again; the same one, with its table, otherwise.
function startComputer(module, settings) {
  const key = JSON.stringify(settings);
  if (key === started) return true;
  const level = kLevels[settings.level] ?? kLevels.hard;
  const ok = withText(module, settings.seed ?? '', (seed) => module._kd_computer_start(level, settings.think, seed));
  started = ok ? key : null;
  return ok === 1;
}

self.addEventListener('message', async (event) => {
  const { id, fragment, settings } = event.data;
  const module = await ready;
  if (!startComputer(module, settings)) {
    self.postMessage({ id, error: 'seed' });
    return;
  }
  if (fragment === undefined) return;
  const stroke = withText(module, fragment, (text) => module._kd_computer_choose(text));
  if (stroke < 0) self.postMessage({ id, error: 'position' });
  else self.postMessage({ id, stroke, value: module._kd_computer_value() });
});
