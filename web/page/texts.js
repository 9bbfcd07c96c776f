// The page's words, from the module's one table of words of play (the full
// screen's too): each word by its key, and the page's sentences put
// together from them. Every text reaches the page as text (textContent),
// never as markup.

import { GameTextFault, Kanji } from './module.js';

// `pattern` with each "{}" replaced by the next of `values`, in order, as
// the module fills its words; a "{}" with no value left stays as it is.
export function fill(pattern, ...values) {
  let next = 0;
  return pattern.replace(/\{\}/g, (blank) => (next < values.length ? String(values[next++]) : blank));
}

const faultKeys = {
  [GameTextFault.notFourDigits]: 'notFourDigits',
  [GameTextFault.offGrid]: 'leavesTheGrid',
  [GameTextFault.notNeighbours]: 'joinsNoNeighbours',
  [GameTextFault.alreadyDrawn]: 'isDrawnAlready',
  [GameTextFault.afterTheWin]: 'afterTheWin',
};
const turnKeys = ['upright', 'quarterTurnClockwise', 'halfTurn', 'quarterTurnAnticlockwise'];

// The words of `language` ('en' or 'ja') from `game`, the module's view.
export function pageWords(game, language) {
  const w = game.words(language);
  const kanjiName = (kanji) => (kanji === Kanji.mountain ? w.mountain : w.below);
  const player = (number) => (number === 1 ? w.playerOne : w.playerTwo);
  const longest = game.longestThinkSeconds();
  return {
    ...w,
    levels: Object.fromEntries(game.levelNames().map((name) => [name, w[name]])),
    player,
    legendOne: fill(w.legendOne, w.playerOne),
    legendTwo: fill(w.legendTwo, w.playerTwo),
    toMove: (number) => fill(w.toMove, player(number)),
    wins: (win) => fill(w.winsWith, player(win.winner), kanjiName(win.kanji), w[turnKeys[win.quarterTurns]]),
    drew: (number, name) => fill(w.drew, player(number), name),
    alreadyDrawn: (name) => fill(w.alreadyDrawn, name),
    badLink: (error) => fill(w.badLink, error.stroke, error.text, w[faultKeys[error.fault]]),
    badQuery: (name, value, allowed) => fill(w.badQuery, name, value, allowed),
    allowedThink: fill(w.allowedThink, longest),
    badThink: fill(w.badThink, longest),
    computerFailed: (reason) => fill(w.computerFailed, reason),
    drawnBy: (number) => fill(w.drawnBy, player(number)),
    winningStroke: (kanji) => fill(w.winningStroke, kanjiName(kanji)),
    shapeLabel: (shape) => fill(w.shapeLabel, kanjiName(shape.kanji), w[turnKeys[shape.quarterTurns]]),
    exampleLabel: (name) => fill(w.exampleLabel, name),
  };
}
