// The page's DOM side: the board, the controls and the address bound to the
// controller (controller.js), which drives the module's session; the
// computer in a worker.

import { Board } from './board.js';
import { ComputerPlayer } from './computer.js';
import { Controller } from './controller.js';
import { pageAddress } from './link.js';
import { loadGame } from './module.js';
import { renderRules } from './rules_panel.js';

const $ = (id) => document.getElementById(id);

function browserLanguage() {
  return (navigator.language || '').toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

async function main() {
  const game = await loadGame();
  let controller = null;
  const computer = new ComputerPlayer((reason) => controller.computerStopped(reason));
  let board = null;
  let shownLanguage = null;

  function render() {
    const view = controller.view();
    if (view.settings.lang !== shownLanguage) applyLanguage(view);
    $('status').textContent = view.status;
    $('thinking').classList.toggle('idle', !view.busy);
    board.render(view);
    $('message').textContent = view.message;
    $('undo').disabled = !view.canUndo;
    $('redo').disabled = !view.canRedo;
    history.replaceState(null, '', pageAddress(location, view.settings, view.defaults, view.fragment));
  }

  function applyLanguage(view) {
    const w = view.words;
    shownLanguage = view.settings.lang;
    document.documentElement.lang = shownLanguage;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = w[node.dataset.text];
    for (const option of $('level').options) option.textContent = w.levels[option.value];
    const other = shownLanguage === 'ja' ? 'en' : 'ja';
    $('rules-language').textContent = other === 'ja' ? '日本語' : 'English';
    $('rules-language').lang = other;
    $('rules-close').setAttribute('aria-label', w.closeRules);
    $('language').value = shownLanguage;
    if ($('rules').open) renderRules($('rules-content'), game, shownLanguage, w, closeRules);
  }

  // The rules open at their top, their last text (the button that starts
  // the game) focused, so that Enter starts it as after the rules screen.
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
    const first = $('board').querySelector('.place[tabindex="0"]');
    if (first) first.focus();
  }

  controller = new Controller({
    game,
    computer,
    location,
    language: browserLanguage(),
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
  $('undo').addEventListener('click', () => controller.undo());
  $('redo').addEventListener('click', () => controller.redo());
  $('rules-button').addEventListener('click', openRules);
  $('rules-close').addEventListener('click', () => $('rules').close());
  $('rules-language').addEventListener('click', () => {
    controller.setLanguage(settings.lang === 'ja' ? 'en' : 'ja');
    renderRules($('rules-content'), game, settings.lang, controller.words(), closeRules);
    focusStart();
  });
  $('language').addEventListener('change', () => controller.setLanguage($('language').value));
  $('mode').addEventListener('change', () => controller.setMode($('mode').value));
  $('level').addEventListener('change', () => controller.setLevel($('level').value));
  $('think').addEventListener('change', () => {
    if (!controller.setThink($('think').value)) $('think').value = String(settings.think);
  });
  window.addEventListener('hashchange', () => controller.followFragment(location.hash));

  if (settings.mode !== 'two') computer.start();
  controller.changed();
  performance.mark('kanji-duel-ready');
}

main().catch((error) => {
  document.getElementById('status').textContent = `The page could not start: ${error.message}`;
});
