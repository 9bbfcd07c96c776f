// The page's DOM side: the board, the controls and the address bound to the
// controller (controller.js), which drives the module's session; the
// computer in a worker. Until the module is there, the page's labels come
// from boot_words.js, in the page's language; if the module never comes,
// the page says so and offers to reload.

import { Board } from './board.js';
import { bootWords } from './boot_words.js';
import { ComputerPlayer, StrokeAnalyst } from './computer.js';
import { Controller } from './controller.js';
import { pageAddress } from './link.js';
import { loadGame } from './module.js';
import { renderRules } from './rules_panel.js';

const $ = (id) => document.getElementById(id);

function browserLanguage() {
  return (navigator.language || '').toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

// The page's language before the module is there: ?lang= when it is one
// (the last, as the controller reads it), else the browser's.
function firstLanguage() {
  const lang = (new URLSearchParams(location.search).getAll('lang').pop() ?? '').toLowerCase();
  return lang === 'ja' || lang === 'en' ? lang : browserLanguage();
}

function showLabels(words, language) {
  document.documentElement.lang = language;
  for (const node of document.querySelectorAll('[data-text]')) {
    if (node.dataset.text in words) node.textContent = words[node.dataset.text];
  }
}

async function main(language) {
  const game = await loadGame();
  let controller = null;
  const computer = new ComputerPlayer();
  const analyst = new StrokeAnalyst(computer);
  let board = null;
  let shownLanguage = null;

  function render() {
    const view = controller.view();
    if (view.settings.lang !== shownLanguage) applyLanguage(view);
    $('status').textContent = view.status;
    $('turn-sample')
      .querySelector('line')
      .setAttribute('class', view.win ? 'sample' : `sample p${view.toMove}`);
    document.body.dataset.turn = view.win ? 'over' : `p${view.toMove}`;
    $('thinking').textContent = view.busy ? view.words.computerThinking : '';
    board.render(view);
    $('message').textContent = view.message;
    $('retry').hidden = !view.computerDown;
    $('undo').disabled = !view.canUndo;
    $('redo').disabled = !view.canRedo;
    $('analysis').setAttribute('aria-pressed', view.analysis ? 'true' : 'false');
    $('result').hidden = view.result === null;
    $('new-game').hidden = view.result !== null;
    if (view.result) {
      $('result-title').textContent = view.result.title;
      $('result-kanji').textContent = view.result.kanji;
      $('result-shape').textContent = view.result.shape;
    }
    if (!view.keepAddress) {
      history.replaceState(null, '', pageAddress(location, view.settings, view.defaults, view.fragment));
    }
  }

  function applyLanguage(view) {
    const w = view.words;
    shownLanguage = view.settings.lang;
    showLabels(w, shownLanguage);
    const other = shownLanguage === 'ja' ? 'en' : 'ja';
    $('rules-language').textContent = game.words(other).languageName;
    $('rules-language').lang = other;
    $('rules-close').setAttribute('aria-label', w.closeRules);
    $('language').value = shownLanguage;
    if ($('rules').open) renderRules($('rules-content'), game, shownLanguage, w, closeRules);
  }

  // The rules open at their top, their last part (the button that starts
  // playing) focused, so that Enter starts at once.
  function focusStart() {
    $('rules-content').querySelector('button.start').focus({ preventScroll: true });
    $('rules').scrollTop = 0;
  }

  function openRules() {
    renderRules($('rules-content'), game, controller.settings.lang, controller.words(), closeRules);
    $('rules').showModal();
    focusStart();
  }

  function closeRules() {
    $('rules').close();
    board.focus();
  }

  // The game's link: to the system's share sheet where the browser has
  // one, else copied, with a word that it was.
  async function share() {
    const w = controller.words();
    const url = location.href;
    if (navigator.share) {
      try {
        await navigator.share({ title: document.title, text: w.tagline, url });
        return;
      } catch (error) {
        if (error.name === 'AbortError') return;
      }
    }
    try {
      await navigator.clipboard.writeText(url);
      controller.tell((words) => words.linkCopied);
    } catch {
      controller.tell((words) => words.linkNotCopied);
    }
  }

  controller = new Controller({
    game,
    computer,
    analyst,
    location,
    language,
    changed: () => board && render(),
    wait: (ms, then) => setTimeout(then, ms),
  });
  board = new Board($('board'), game.allStrokes(), (code) => controller.choose(code));

  // The controls.
  const { settings } = controller;
  $('mode').value = settings.mode;
  $('level').value = settings.level;
  $('think').value = String(settings.think);
  $('think').max = String(game.longestThinkSeconds());
  $('new-game').addEventListener('click', () => controller.newGame());
  $('result-new-game').addEventListener('click', () => {
    controller.newGame();
    board.focus();
  });
  $('undo').addEventListener('click', () => controller.undo());
  $('redo').addEventListener('click', () => controller.redo());
  $('analysis').addEventListener('click', () => controller.toggleAnalysis());
  $('retry').addEventListener('click', () => controller.retryComputer());
  $('share').addEventListener('click', share);
  $('rules-button').addEventListener('click', openRules);
  $('rules-close').addEventListener('click', () => $('rules').close());
  $('rules-language').addEventListener('click', () => {
    controller.setLanguage(settings.lang === 'ja' ? 'en' : 'ja');
    renderRules($('rules-content'), game, settings.lang, controller.words(), closeRules);
    focusStart();
  });
  // Each language by its own name, whatever the page's language.
  for (const option of $('language').options) option.textContent = game.words(option.value).languageName;
  $('language').addEventListener('change', () => controller.setLanguage($('language').value));
  $('mode').addEventListener('change', () => controller.setMode($('mode').value));
  $('level').addEventListener('change', () => controller.setLevel($('level').value));
  $('think').addEventListener('change', () => {
    if (!controller.setThink($('think').value)) $('think').value = String(settings.think);
  });
  window.addEventListener('hashchange', () => controller.followFragment(location.hash));

  controller.changed();
  performance.mark('kanji-duel-ready');
  return computer;
}

// Offline after one visit: the service worker keeps the page's files, and
// the computer's once fetched; those fetched before it took the page over
// it is asked to keep.
function keepOffline(computer) {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    const keep = computer.fetchedFiles();
    if (keep.length > 0) navigator.serviceWorker.controller?.postMessage({ keep });
  });
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
}

const language = firstLanguage();
showLabels(bootWords[language], language);
main(language)
  .then(keepOffline)
  .catch(() => {
    // The module did not load: a sentence and a way on, never the
    // browser's own message.
    const words = bootWords[language];
    $('status').textContent = words.pageFailed;
    $('reload').hidden = false;
    $('reload').addEventListener('click', () => location.reload());
  });
