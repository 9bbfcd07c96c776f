// The computer's worker: the computer's module (kanji_duel_computer.js),
// holding the engine with its opening book and its table, so that a search
// of any length leaves the page's thread free. Its first message is
// {wasm, values}: the module's code compiled by the page, which it
// instantiates rather than fetching it again, and the bytes of the table of
// known values (every position up to 7 strokes), or null if they could not
// be had (the computer then searches where it would have looked them up). Then, asked {id, request} (a request of
// the session: the game as text, the level's number, the thinking time and
// the seed), it answers {id, stroke, value}, or {id, error}; asked
// {id, analyse} (the game as text, the seconds to search and the stroke
// codes wanted), it answers {id, values}: each code's value in order, 0 a
// proved win for the player to move, 1 a proved loss, 2 unknown; asked
// {id, review} (the game as text and the seconds to search in all), it
// answers {id, strokes}: for each stroke of the game in order, [before,
// after, verdict], the values numbered as above and the verdict 0 kept the
// win, 1 threw the win away, 2 lost anyway, 3 not known.
'use strict';

importScripts('kanji_duel_computer.js');

let ready = null;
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

function instantiate(wasm, values) {
  return createKanjiDuelComputer({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then(
        (instance) => done(instance, wasm),
        () => self.postMessage({ id: 0, error: 'instantiate' }),
      );
      return {};
    },
  }).then((module) => {
    if (values) {
      const room = module._kd_known_values_room(values.byteLength);
      if (room) {
        module.HEAPU8.set(new Uint8Array(values), room);
        module._kd_known_values_read();
      }
    }
    return module;
  });
}

// A new computer for new settings (each game has a seed of its own); the
// same one, with its table, otherwise.
function startComputer(module, request) {
  const key = JSON.stringify([request.level, request.think, request.seed]);
  if (key === started) return true;
  const ok = withText(module, request.seed, (seed) => module._kd_computer_start(request.level, request.think, seed));
  started = ok === 1 ? key : null;
  return ok === 1;
}

self.addEventListener('message', async (event) => {
  const { id, request, analyse, review, wasm, values } = event.data;
  if (wasm) {
    ready = instantiate(wasm, values);
    return;
  }
  let module;
  try {
    module = await ready;
  } catch {
    self.postMessage({ id, error: 'instantiate' });
    return;
  }
  if (analyse) {
    const ok = withText(module, analyse.game, (text) => module._kd_values(text, analyse.think));
    if (ok !== 1) self.postMessage({ id, error: 'position' });
    else self.postMessage({ id, values: analyse.codes.map((code) => module._kd_value_of(code)) });
    return;
  }
  if (review) {
    const count = withText(module, review.game, (text) => module._kd_review(text, review.think));
    if (count < 0) self.postMessage({ id, error: 'position' });
    else {
      const strokes = Array.from({ length: count }, (_, index) => [
        module._kd_review_before(index),
        module._kd_review_after(index),
        module._kd_review_verdict(index),
      ]);
      self.postMessage({ id, strokes });
    }
    return;
  }
  if (!startComputer(module, request)) {
    self.postMessage({ id, error: 'settings' });
    return;
  }
  const stroke = withText(module, request.game, (text) => module._kd_computer_choose(text));
  if (stroke < 0) self.postMessage({ id, error: 'position' });
  else self.postMessage({ id, stroke, value: module._kd_computer_value() });
});
