// The page's link: settings in the query (?lang=, ?computer=, ?level=,
// ?think=, ?seed=, read by the module as the command line reads its
// options) and the game in the fragment. Both are outside input: they are
// only ever compared, parsed by the module, or shown as text.

const computerModes = { 1: 'computer1', 2: 'computer2', both: 'both' };

// The settings of the query and the values it held that mean nothing, each
// as {name, value}. A name given twice counts as its last value. `game` is
// the module's view, whose readers judge the values.
export function readQuery(search, game) {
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
  read('level', (value) => game.parseLevel(value));
  read('think', (value) => game.parseSeconds(value));
  read('seed', (value) => game.parseSeed(value));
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
// that is the default (`defaults`: the level and thinking time).
export function pageAddress(location, settings, defaults, fragment) {
  const query = new URLSearchParams();
  query.set('lang', settings.lang);
  const computer = Object.keys(computerModes).find((key) => computerModes[key] === settings.mode);
  if (computer !== undefined) query.set('computer', computer);
  if (settings.level !== defaults.level) query.set('level', settings.level);
  if (settings.think !== defaults.think) query.set('think', String(settings.think));
  if (settings.seed !== null) query.set('seed', settings.seed);
  return `${location.pathname}?${query}${fragment === '' ? '' : `#${fragment}`}`;
}
