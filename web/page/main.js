// The page's DOM side: the board, the controls and the address bound to the
// controller (controller.js), which drives the module's session; the
// computer in a worker. Until the module is there, the page's labels come
// from boot_words.js, in the page's language; if the module never comes,
// the page says so and offers to reload.

import { Board } from './board.js';
import { bootWords } from './boot_words.js';
import { Controller } from './controller.js';
import { lazyComputer } from './lazy_computer.js';
import { pageAddress } from './link.js';
import { loadGame, strokeName } from './module.js';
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
  const { computer, analyst, reviewer } = lazyComputer();
  let board = null;
  // The review's entries as the list shows them, and in which language, so
  // that the list is built again only when they change.
  let listed = null;
  let listedLanguage = null;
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
    $('retry').hidden = !view.computerDown && !view.reviewDown;
    $('undo').disabled = !view.canUndo;
    $('redo').disabled = !view.canRedo;
    $('analysis').setAttribute('aria-pressed', view.analysis ? 'true' : 'false');
    $('review').setAttribute('aria-pressed', view.review ? 'true' : 'false');
    $('review').disabled = !view.canReview;
    renderReview(view);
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

  // The list of the game's strokes, each a button named by its number, its
  // stroke, who drew it and its verdict; the one shown on the board is the
  // current step.
  function renderReview(view) {
    const entries = view.review?.entries ?? null;
    $('review-panel').hidden = entries === null;
    if (entries !== listed || view.settings.lang !== listedLanguage) {
      const hadFocus = $('review-strokes').contains(document.activeElement);
      $('review-strokes').replaceChildren(
        ...(entries ?? []).map((entry) => {
          const item = document.createElement('li');
          const button = document.createElement('button');
          button.type = 'button';
          button.className = `review-entry p${entry.player}`;
          button.dataset.shown = String(entry.number);
          button.setAttribute('aria-label', entry.label);
          const parts = [
            ['number', String(entry.number)],
            ['stroke', strokeName(entry.code)],
            ['player', view.words.player(entry.player)],
            ['verdict', view.words.verdict(entry.verdict)],
          ];
          for (const [name, text] of parts) {
            const span = document.createElement('span');
            span.className = name;
            span.textContent = text;
            button.append(span);
          }
          item.append(button);
          return item;
        }),
      );
      listed = entries;
      listedLanguage = view.settings.lang;
      if (hadFocus && entries) shownEntry(view.review.shown)?.focus();
    }
    if (!entries) return;
    for (const button of reviewEntries()) {
      if (Number(button.dataset.shown) === view.review.shown) button.setAttribute('aria-current', 'step');
      else button.removeAttribute('aria-current');
    }
  }

  // The start and each stroke of the list, in order: entry n shows n strokes.
  function reviewEntries() {
    return [$('review-start'), ...$('review-strokes').querySelectorAll('button')];
  }

  function shownEntry(shown) {
    return reviewEntries().find((button) => Number(button.dataset.shown) === shown);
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
    reviewer,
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
  $('review').addEventListener('click', () => controller.toggleReview());
  // A click on an entry shows its position; Up and Down step through them;
  // Escape, anywhere but in the rules, leaves the review as the Review
  // button does.
  $('review-panel').addEventListener('click', (event) => {
    const entry = event.target.closest('button[data-shown]');
    if (entry) controller.showStroke(Number(entry.dataset.shown));
  });
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !controller.reviewing || $('rules').open) return;
    event.preventDefault();
    const inPanel = $('review-panel').contains(document.activeElement);
    controller.leaveReview();
    if (inPanel) $('review').focus();
  });
  $('review-panel').addEventListener('keydown', (event) => {
    const entry = event.target.closest('button[data-shown]');
    if (!entry || (event.key !== 'ArrowUp' && event.key !== 'ArrowDown')) return;
    event.preventDefault();
    const next = Number(entry.dataset.shown) + (event.key === 'ArrowUp' ? -1 : 1);
    const button = shownEntry(next);
    if (!button) return;
    controller.showStroke(next);
    button.focus();
  });
  $('play-from-here').addEventListener('click', () => {
    controller.playFromHere();
    board.focus();
  });
  $('retry').addEventListener('click', () => controller.retry());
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
