// The board in SVG: the 5 x 5 dots and a button for every place of a stroke,
// named by its four numbers. It draws what it is given and passes on which
// place was chosen; whether a stroke may be drawn is the match's to say.

import { strokeCoordinates, strokeName } from './module.js';

const SVG = 'http://www.w3.org/2000/svg';

// Dots are kUnit apart in the drawing's own units; each place's target is the
// square turned on its corner between its stroke's two dots and the two
// box centres beside it, so the targets tile the board and a tap goes to the
// nearest stroke.
const kUnit = 100;
const kHalf = kUnit / 2;
const kGridSize = 5;
export const kBoardView = `${-kHalf} ${-kHalf} ${kGridSize * kUnit} ${kGridSize * kUnit}`;
// The board itself has a margin more at the top and the left, for the
// coordinates 0 to 4, as the dialogue numbers its grid.
const kMargin = 40;
const kPlayView = `${-kHalf - kMargin} ${-kHalf - kMargin} ${kGridSize * kUnit + kMargin} ${kGridSize * kUnit + kMargin}`;

// Each value's mark on an undrawn place, shown beside its colour so that it
// reads without colour too, and its word in the place's description.
const kValueMarks = { win: '+', loss: '\u2212', unknown: '?' };
const kValueWords = { win: 'valueWins', loss: 'valueLoses', unknown: 'valueUnknown' };

function element(name, attributes, parent) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (parent) parent.append(node);
  return node;
}

// The ends of a stroke in the drawing's units.
export function strokeEnds(code) {
  const [x1, y1, x2, y2] = strokeCoordinates(code);
  return { x1: x1 * kUnit, y1: y1 * kUnit, x2: x2 * kUnit, y2: y2 * kUnit };
}

export function drawDots(parent) {
  const dots = element('g', { class: 'dots' }, parent);
  for (let y = 0; y < kGridSize; ++y) {
    for (let x = 0; x < kGridSize; ++x) element('circle', { cx: x * kUnit, cy: y * kUnit, r: 7 }, dots);
  }
  return dots;
}

export function drawLine(code, attributes, parent) {
  return element('line', { ...strokeEnds(code), ...attributes }, parent);
}

function targetPoints(code) {
  const { x1, y1, x2, y2 } = strokeEnds(code);
  const mx = (x1 + x2) / 2;
  const my = (y1 + y2) / 2;
  // Across the stroke, half a unit to either side of its middle.
  const [ax, ay] = y1 === y2 ? [0, kHalf] : [kHalf, 0];
  return `${x1},${y1} ${mx + ax},${my + ay} ${x2},${y2} ${mx - ax},${my - ay}`;
}

// Where a place sits for the arrow keys: the rows of horizontal strokes and
// the rows of vertical strokes between them alternate from the top, and
// Left and Right move along a row.
function keyPosition(code) {
  const [x1, y1, , y2] = strokeCoordinates(code);
  const horizontal = y1 === y2;
  return { row: 2 * y1 + (horizontal ? 0 : 1), column: x1, horizontal };
}

function codeAt(row, column) {
  const y = Math.floor(row / 2);
  if (row % 2 === 0) return column * 1000 + y * 100 + (column + 1) * 10 + y;
  return column * 1000 + y * 100 + column * 10 + (y + 1);
}

// The place an arrow key moves to from `code`, or null at the edge. Up and
// Down go to the next row: from a horizontal stroke to the vertical one at
// its left end, from a vertical stroke to the horizontal one starting at
// its dot (the last one at the right edge), so that Down then Up comes back.
function neighbour(code, key) {
  const { row, column, horizontal } = keyPosition(code);
  const last = (r) => (r % 2 === 0 ? kGridSize - 2 : kGridSize - 1);
  switch (key) {
    case 'ArrowLeft':
      return column > 0 ? codeAt(row, column - 1) : null;
    case 'ArrowRight':
      return column < last(row) ? codeAt(row, column + 1) : null;
    case 'ArrowUp':
      if (row === 0) return null;
      return codeAt(row - 1, horizontal ? column : Math.min(column, last(row - 1)));
    case 'ArrowDown':
      if (row === 2 * (kGridSize - 1)) return null;
      return codeAt(row + 1, horizontal ? column : Math.min(column, last(row + 1)));
    default:
      return null;
  }
}

export class Board {
  // `strokes`: every legal stroke's code; `choose(code)` is called when a
  // place is clicked, tapped, or pressed with Enter or Space.
  constructor(svg, strokes, choose) {
    this.svg = svg;
    this.places = new Map();
    svg.setAttribute('viewBox', kPlayView);
    element(
      'rect',
      { class: 'surface', x: -kHalf, y: -kHalf, width: kGridSize * kUnit, height: kGridSize * kUnit, rx: 24 },
      svg,
    );
    // The coordinates are for the eye: each place's name says them.
    const numbers = element('g', { class: 'coordinates', 'aria-hidden': 'true' }, svg);
    for (let i = 0; i < kGridSize; ++i) {
      element('text', { x: i * kUnit, y: -kHalf - kMargin / 2 }, numbers).textContent = String(i);
      element('text', { x: -kHalf - kMargin / 2, y: i * kUnit }, numbers).textContent = String(i);
    }
    this.windowFrame = element('rect', { class: 'win-window', display: 'none' }, svg);
    // The bands under a winning kanji's strokes lie below every line.
    const halos = element('g', { class: 'halos' }, svg);
    this.halos = new Map(strokes.map((code) => [code, drawLine(code, { class: 'halo' }, halos)]));
    const layer = element('g', { class: 'places' }, svg);
    for (const code of strokes) {
      const place = element(
        'g',
        { class: 'place', role: 'button', tabindex: -1, 'aria-label': strokeName(code) },
        layer,
      );
      place.dataset.stroke = String(code);
      drawLine(code, { class: 'line' }, place);
      const { x1, y1, x2, y2 } = strokeEnds(code);
      element('circle', { class: 'marker', cx: (x1 + x2) / 2, cy: (y1 + y2) / 2, r: 11 }, place);
      element('text', { class: 'value-mark', x: (x1 + x2) / 2, y: (y1 + y2) / 2, 'aria-hidden': 'true' }, place);
      element('polygon', { class: 'target', points: targetPoints(code) }, place);
      place.addEventListener('click', () => {
        this.current = code;
        choose(code);
      });
      place.addEventListener('focus', () => this.rove(code));
      place.addEventListener('keydown', (event) => this.key(event, code, choose));
      this.places.set(code, place);
    }
    drawDots(svg);
    // The board is one stop of the Tab key: the place last moved to holds
    // it, and the arrow keys move between places.
    this.current = null;
  }

  rove(code) {
    if (this.current !== null && this.current !== code) this.places.get(this.current).setAttribute('tabindex', '-1');
    this.current = code;
    this.places.get(code).setAttribute('tabindex', '0');
  }

  focus() {
    if (this.current !== null) this.places.get(this.current).focus();
  }

  key(event, code, choose) {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      if (!event.repeat) choose(code);
      return;
    }
    const next = neighbour(code, event.key);
    if (next !== null || event.key.startsWith('Arrow')) event.preventDefault();
    if (next !== null) {
      this.rove(next);
      this.places.get(next).focus();
    }
  }

  // view: {strokes: [{code, player}], win: null or the match's win,
  // busy: whether the board waits for the computer, values: null or a Map
  // from stroke codes to 'win', 'loss' or 'unknown' for the player to move,
  // locked: whether nothing may be drawn (a position of the review shown),
  // words: the language's texts}.
  render(view) {
    const drawnBy = new Map(view.strokes.map((stroke) => [stroke.code, stroke.player]));
    const last = view.strokes.length > 0 ? view.strokes[view.strokes.length - 1].code : null;
    const winning = new Set(view.win ? view.win.strokes : []);
    // The stop of the Tab key stays where it was, unless the place was
    // drawn meanwhile and focus is elsewhere: then the first free place.
    const free = (code) => !drawnBy.has(code);
    if (this.current === null || (!free(this.current) && document.activeElement !== this.places.get(this.current))) {
      const first = [...this.places.keys()].find(free);
      this.current = first ?? this.places.keys().next().value;
    }
    for (const [code, place] of this.places) {
      const player = drawnBy.get(code);
      const drawn = player !== undefined;
      place.classList.toggle('drawn', drawn);
      place.classList.toggle('p1', player === 1);
      place.classList.toggle('p2', player === 2);
      place.classList.toggle('last', code === last);
      place.classList.toggle('winning', winning.has(code));
      this.halos.get(code).classList.toggle('winning', winning.has(code));
      place.setAttribute('tabindex', code === this.current ? '0' : '-1');
      // After a win, or in a position of the review, no place can be drawn.
      const closed = drawn || view.win !== null || view.locked === true;
      place.classList.toggle('closed', closed);
      if (closed) place.setAttribute('aria-disabled', 'true');
      else place.removeAttribute('aria-disabled');
      const value = drawn || view.win || !view.values ? undefined : view.values.get(code);
      for (const name of Object.keys(kValueMarks)) place.classList.toggle(`value-${name}`, value === name);
      place.querySelector('.value-mark').textContent = value ? kValueMarks[value] : '';
      const notes = [];
      if (value) notes.push(view.words[kValueWords[value]]);
      if (drawn) notes.push(view.words.drawnBy(player));
      if (code === last) notes.push(view.words.lastStroke);
      if (winning.has(code)) notes.push(view.words.winningStroke(view.win.kanji));
      if (notes.length > 0) place.setAttribute('aria-description', notes.join(view.words.listSeparator));
      else place.removeAttribute('aria-description');
    }
    this.svg.setAttribute('aria-busy', view.busy ? 'true' : 'false');
    this.svg.setAttribute('aria-label', view.words.board);
    if (view.win) {
      const { x, y } = view.win.window;
      const inset = 22;
      for (const [key, value] of Object.entries({
        x: x * kUnit - inset,
        y: y * kUnit - inset,
        width: 2 * kUnit + 2 * inset,
        height: 2 * kUnit + 2 * inset,
        rx: 16,
      })) {
        this.windowFrame.setAttribute(key, String(value));
      }
      this.windowFrame.removeAttribute('display');
    } else {
      this.windowFrame.setAttribute('display', 'none');
    }
  }
}
