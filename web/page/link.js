// The page's link: settings in the query (?lang=, ?computer=, ?level=,
// ?think=, ?seed=, read as the command line reads its options) and the game
// in the fragment. Both are outside input: they are only ever compared,
// parsed as numbers, or shown as text.

export const kLongestThinkSeconds = 3600;
export const kDefaultThinkSeconds = 1;
const kLargestSeed = (1n << 64n) - 1n;

export const kModes = ['two', 'computer2', 'computer1', 'both'];
export const kLevels = ['easy', 'medium', 'hard'];

const computerModes = { 1: 'computer1', 2: 'computer2', both: 'both' };

// A number of seconds as strtod writes a decimal one (an optional sign,
// digits with at most one point, an optional exponent), from 0 to 3600;
// null for anything else.
export function parseSeconds(text) {
  if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(text)) return null;
  const seconds = Number(text);
  if (!Number.isFinite(seconds) || seconds > kLongestThinkSeconds) return null;
  if (seconds < 0) return null;
  return seconds === 0 ? 0 : seconds; // -0 is 0
}

// A seed: decimal digits only, 0 to 2^64 - 1; kept as its digits.
export function parseSeed(text) {
  if (!/^\d{1,20}$/.test(text) || BigInt(text) > kLargestSeed) return null;
  return text;
}

// The settings of the query and the values it held that mean nothing, each
// as {name, value}. A name given twice counts as its last value.
export function readQuery(search) {
  const query = new URLSearchParams(search);
  const settings = {};
  const problems = [];
  const last = (name) => {
    const values = query.getAll(name);
    return values.length === 0 ? null : values[values.length - 1];
  };
  const read = (name, parse) => {
    const value = last(name);
    if (value === null) return;
    const parsed = parse(value);
    if (parsed === null || parsed === undefined) problems.push({ name, value });
    else settings[name] = parsed;
  };
  read('lang', (value) => ({ en: 'en', ja: 'ja' })[value.toLowerCase()]);
  read('computer', (value) => computerModes[value.toLowerCase()]);
  read('level', (value) => (kLevels.includes(value.toLowerCase()) ? value.toLowerCase() : null));
  read('think', parseSeconds);
  read('seed', parseSeed);
  return { settings, problems };
}

// The fragment as text: what follows '#', percent-escapes decoded when they
// decode.
export function readFragment(hash) {
  const text = hash.startsWith('#') ? hash.slice(1) : hash;
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

// The page's address for these settings and this game, without a value
// that is the default.
export function pageAddress(location, settings, fragment) {
  const query = new URLSearchParams();
  query.set('lang', settings.lang);
  const computer = Object.keys(computerModes).find((key) => computerModes[key] === settings.mode);
  if (computer !== undefined) query.set('computer', computer);
  if (settings.level !== 'hard') query.set('level', settings.level);
  if (settings.think !== kDefaultThinkSeconds) query.set('think', String(settings.think));
  if (settings.seed !== null) query.set('seed', settings.seed);
  return `${location.pathname}?${query}${fragment === '' ? '' : `#${fragment}`}`;
}
