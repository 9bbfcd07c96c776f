// The rules panel: the rules screen's nine texts from the module, its example
// stroke and its winning shapes drawn from the module's patterns.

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

// The texts in the rules screen's order.
const kHeading = 0;
const kIntro = 1;
const kDrawing = 2;
const kInputOrder = 3;
const kInputSeparator = 4;
const kExample = 5;
const kWinning = 6;
const kRotation = 7;
const kStart = 8;

// Fills `panel` (emptied first) in `language`; `start` is called by its
// last text, a button, as Enter starts the game after the rules screen.
export function renderRules(panel, game, language, words, start) {
  panel.replaceChildren();
  panel.setAttribute('lang', language);
  const rules = game.rulesTexts(language);
  const heading = html('h2', { id: 'rules-heading' }, panel);
  heading.textContent = rules[kHeading];
  panel.setAttribute('aria-labelledby', 'rules-heading');
  for (const index of [kIntro, kDrawing]) html('p', {}, panel).textContent = rules[index];
  // One sentence on two lines of the screen.
  const input = html('p', {}, panel);
  html('span', {}, input).textContent = rules[kInputOrder];
  if (language === 'en') input.append(' ');
  html('span', {}, input).textContent = rules[kInputSeparator];
  html('p', {}, panel).textContent = rules[kExample];
  const example = game.rulesExampleStroke();
  picture([example], words.exampleLabel(strokeName(example)), html('div', { class: 'example' }, panel));
  for (const index of [kWinning, kRotation]) html('p', {}, panel).textContent = rules[index];
  const shapes = html('div', { class: 'shapes' }, panel);
  for (const shape of game.rulesShapes()) {
    const figure = html('figure', {}, shapes);
    const label = words.shapeLabel(shape);
    picture(shape.strokes, label, figure).setAttribute('aria-hidden', 'true');
    html('figcaption', {}, figure).textContent = label;
  }
  html('p', { class: 'page-note' }, panel).textContent = words.howToPlayHere;
  const button = html('button', { type: 'button', class: 'start' }, panel);
  button.textContent = rules[kStart];
  button.addEventListener('click', start);
  return button;
}
