// The rules panel: the page's rules in the page's words, the rules screen's
// example stroke and its winning shapes drawn from the module's patterns.

import { kBoardView, drawDots, drawLine } from './board.js';
import { strokeName } from './module.js';

const SVG = 'http://www.w3.org/2000/svg';

function html(name, attributes, parent) {
  const node = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (parent) parent.append(node);
  return node;
}

// A small board with `strokes` drawn, as a picture named `label`.
function picture(strokes, label, parent) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', kBoardView);
  svg.setAttribute('class', 'picture');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', label);
  for (const code of strokes) drawLine(code, { class: 'shape-line' }, svg);
  drawDots(svg);
  parent.append(svg);
  return svg;
}

// Fills `panel` (emptied first) in `language`, from the page's own words
// (the console's rules speak of typing, the page's of tapping); `start` is
// called by its last part, the Start playing button.
export function renderRules(panel, game, language, words, start) {
  panel.replaceChildren();
  panel.setAttribute('lang', language);
  const heading = html('h2', { id: 'rules-heading' }, panel);
  heading.textContent = words.rules;
  panel.setAttribute('aria-labelledby', 'rules-heading');
  html('p', {}, panel).textContent = words.pageRulesIntro;
  html('p', {}, panel).textContent = words.pageRulesHow;
  const example = game.rulesExampleStroke();
  picture([example], words.exampleLabel(strokeName(example)), html('div', { class: 'example' }, panel));
  html('p', {}, panel).textContent = words.pageRulesWin;
  const shapes = html('div', { class: 'shapes' }, panel);
  for (const shape of game.rulesShapes()) {
    const each = html('figure', {}, shapes);
    const label = words.shapeLabel(shape);
    picture(shape.strokes, label, each).setAttribute('aria-hidden', 'true');
    html('figcaption', {}, each).textContent = label;
  }
  const button = html('button', { type: 'button', class: 'start' }, panel);
  button.textContent = words.startPlaying;
  button.addEventListener('click', start);
  return button;
}
