// The page: one match in the module on this thread, the computer in a
// worker, the board, the controls and the link kept in step with them.

import { Board } from './board.js';
import { ComputerPlayer } from './computer.js';
import { kDefaultThinkSeconds, pageAddress, parseSeconds, readFragment, readQuery } from './link.js';
import { Verdict, loadGame, strokeName } from './module.js';
import { renderRules } from './rules_panel.js';
import { texts } from './texts.js';

// When the computer plays both players, the least time between two strokes,
// so that a person can follow the game.
const kWatchPauseMs = 500;

const $ = (id) => document.getElementById(id);

function browserLanguage() {
  return (navigator.language || '').toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

async function main() {
  const game = await loadGame();
  const query = readQuery(location.search);
  const settings = {
    lang: query.settings.lang ?? browserLanguage(),
    mode: query.settings.computer ?? 'two',
    level: query.settings.level ?? 'hard',
    think: query.settings.think ?? kDefaultThinkSeconds,
    seed: query.settings.seed ?? null,
  };
  const allowed = {
    lang: 'allowedLang',
    computer: 'allowedComputer',
    level: 'allowedLevel',
    think: 'allowedThink',
    seed: 'allowedSeed',
  };
  // Messages are kept as functions of the language's words, so that a switch
  // of language says them again in the other.
  const queryNotes = query.problems.map(
    ({ name, value }) =>
      (words) =>
        words.badQuery(name, value, words[allowed[name]]),
  );
  let note = null;

  // A new game number makes a new computer, so that a seed repeats a game.
  let gameNumber = 0;
  // Bumped by every change of the match or the settings: a stroke that the
  // computer chose for an older one is dropped.
  let generation = 0;
  let busy = false;
  let lastStrokeAt = 0;

  const words = () => texts[settings.lang];
  const computer = new ComputerPlayer((reason) => {
    busy = false;
    note = (w) => w.computerFailed(reason);
    render();
  });
  const computerSettings = () => ({
    level: settings.level,
    think: settings.think,
    seed: settings.seed,
    game: gameNumber,
  });
  const computerPlays = (player) =>
    settings.mode === 'both' ||
    (settings.mode === 'computer1' && player === 1) ||
    (settings.mode === 'computer2' && player === 2);

  const board = new Board($('board'), game.allStrokes(), choose);

  function render() {
    const w = words();
    const win = game.win();
    const toMove = game.toMove();
    $('status').textContent = win ? w.wins(win) : w.toMove(toMove, computerPlays(toMove));
    $('thinking').classList.toggle('idle', !busy);
    board.render({ strokes: game.strokes(), win, busy, words: w });
    $('message').textContent = [...queryNotes, ...(note ? [note] : [])].map((say) => say(w)).join(' ');
    $('undo').disabled = settings.mode === 'both' || game.strokes().length === 0;
  }

  function writeAddress() {
    history.replaceState(null, '', pageAddress(location, settings, game.fragment()));
  }

  // After every change of the match or of who plays: draw it, keep the link
  // in step, and let the computer move when it is its turn.
  function changed() {
    ++generation;
    busy = false;
    computer.cancel();
    render();
    writeAddress();
    if (!game.win() && computerPlays(game.toMove())) computerTurn();
  }

  function computerTurn() {
    const mine = generation;
    busy = true;
    render();
    const pause = settings.mode === 'both' ? Math.max(0, lastStrokeAt + kWatchPauseMs - performance.now()) : 0;
    setTimeout(() => {
      if (mine !== generation) return;
      computer.choose(game.fragment(), computerSettings()).then(
        ({ stroke }) => {
          if (mine !== generation) return;
          const verdict = game.play(stroke);
          if (verdict !== Verdict.drawn && verdict !== Verdict.won) note = (w) => w.computerFailed(strokeName(stroke));
          lastStrokeAt = performance.now();
          changed();
        },
        (error) => {
          if (mine !== generation) return;
          busy = false;
          note = (w) => w.computerFailed(error.message);
          render();
        },
      );
    }, pause);
  }

  function choose(code) {
    if (busy) {
      note = (w) => w.waitForComputer;
      render();
      return;
    }
    if (!game.win() && computerPlays(game.toMove())) {
      note = (w) => w.computerMoves;
      render();
      return;
    }
    const verdict = game.play(code);
    if (verdict === Verdict.drawn || verdict === Verdict.won) {
      note = null;
      queryNotes.length = 0;
      lastStrokeAt = performance.now();
      changed();
      return;
    }
    note = verdict === Verdict.alreadyDrawn ? (w) => w.alreadyDrawn(strokeName(code)) : (w) => w.gameOver;
    render();
  }

  function undo() {
    let undone;
    if (settings.mode === 'both') undone = false;
    else if (settings.mode === 'two') undone = game.undo();
    else undone = game.takeBackTurn(settings.mode === 'computer1' ? 2 : 1);
    if (!undone) {
      note = settings.mode === 'both' ? (w) => w.undoWatching : (w) => w.nothingToUndo;
      render();
      return;
    }
    note = null;
    changed();
  }

  function newGame() {
    game.newGame();
    ++gameNumber;
    note = null;
    changed();
  }

  // The game of the fragment, or an empty board and the reason why not.
  function loadFragment() {
    const text = readFragment(location.hash);
    ++gameNumber;
    game.newGame();
    note = null;
    if (text === '') return;
    const error = game.loadFragment(text);
    if (error) note = (w) => w.badLink(error);
  }

  function applyLanguage() {
    const w = words();
    document.documentElement.lang = settings.lang;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = w[node.dataset.text];
    for (const option of $('level').options) option.textContent = w.levels[option.value];
    const other = settings.lang === 'ja' ? 'en' : 'ja';
    $('rules-language').textContent = other === 'ja' ? '日本語' : 'English';
    $('rules-language').lang = other;
    $('rules-close').setAttribute('aria-label', w.closeRules);
    $('language').value = settings.lang;
    if ($('rules').open) renderRules($('rules-content'), game, settings.lang, w, closeRules);
    render();
  }

  function setLanguage(language) {
    settings.lang = language;
    applyLanguage();
    writeAddress();
  }

  // The rules open at their top, their last text (the button that starts
  // the game) focused, so that Enter starts it as after the rules screen.
  function focusStart() {
    $('rules-content').querySelector('button.start').focus({ preventScroll: true });
    $('rules').scrollTop = 0;
  }

  function openRules() {
    renderRules($('rules-content'), game, settings.lang, words(), closeRules);
    $('rules').showModal();
    focusStart();
  }

  function closeRules() {
    $('rules').close();
    const first = $('board').querySelector('.place[tabindex="0"]');
    if (first) first.focus();
  }

  // The controls.
  $('mode').value = settings.mode;
  $('level').value = settings.level;
  $('think').value = String(settings.think);
  $('new-game').addEventListener('click', newGame);
  $('undo').addEventListener('click', undo);
  $('rules-button').addEventListener('click', openRules);
  $('rules-close').addEventListener('click', () => $('rules').close());
  $('rules-language').addEventListener('click', () => {
    setLanguage(settings.lang === 'ja' ? 'en' : 'ja');
    focusStart();
  });
  $('language').addEventListener('change', () => setLanguage($('language').value));
  $('mode').addEventListener('change', () => {
    settings.mode = $('mode').value;
    if (settings.mode !== 'two') computer.start(computerSettings());
    note = null;
    changed();
  });
  $('level').addEventListener('change', () => {
    settings.level = $('level').value;
    changed();
  });
  $('think').addEventListener('change', () => {
    const seconds = parseSeconds($('think').value.trim());
    if (seconds === null) {
      $('think').value = String(settings.think);
      note = (w) => w.badThink;
      render();
      return;
    }
    settings.think = seconds;
    changed();
  });
  window.addEventListener('hashchange', () => {
    loadFragment();
    changed();
  });

  loadFragment();
  if (settings.mode !== 'two') computer.start(computerSettings());
  applyLanguage();
  changed();
  performance.mark('kanji-duel-ready');
}

main().catch((error) => {
  document.getElementById('status').textContent = `The page could not start: ${error.message}`;
});
