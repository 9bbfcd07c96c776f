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
// A value from outside quoted in a message: its first kQuotedLength
// characters, so that no link, however long, makes a message wider than
// the page.
const kQuotedLength = 20;
export function quoted(text) {
  const characters = [...text];
  return characters.length <= kQuotedLength ? text : `${characters.slice(0, kQuotedLength).join('')}\u2026`;
}

const verdictKeys = {
  kept: 'verdictKept',
  threw: 'verdictThrew',
  lostAnyway: 'verdictLostAnyway',
  notKnown: 'verdictNotKnown',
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
    kanji: kanjiName,
    turn: (quarterTurns) => w[turnKeys[quarterTurns]],
    // side: 'you' or 'computer' against the computer, 'player' otherwise.
    wins: (win, side = 'player') => {
      const shape = [kanjiName(win.kanji), w[turnKeys[win.quarterTurns]]];
      if (side === 'you') return fill(w.youWinWith, ...shape);
      if (side === 'computer') return fill(w.computerWinsWith, ...shape);
      return fill(w.winsWith, player(win.winner), ...shape);
    },
    winner: (number, side = 'player') =>
      side === 'you' ? w.youWin : side === 'computer' ? w.computerWins : fill(w.wins, player(number)),
    // Japanese sentences follow one another without a space.
    computerDrewYourTurn: (name) => [fill(w.computerDrew, name), w.yourTurn].join(language === 'ja' ? '' : ' '),
    drew: (number, name) => fill(w.drew, player(number), name),
    alreadyDrawn: (name) => fill(w.alreadyDrawn, name),
    badLink: (error) => fill(w.badLink, error.stroke, quoted(error.text), w[faultKeys[error.fault]]),
    badQuery: (name, value, allowed) => fill(w.badQuery, quoted(name), quoted(value), allowed),
    allowedThink: fill(w.allowedThink, longest),
    badThink: fill(w.badThink, longest),
    computerFailed: (reason) => fill(w.computerFailed, reason),
    drawnBy: (number) => fill(w.drawnBy, player(number)),
    winningStroke: (kanji) => fill(w.winningStroke, kanjiName(kanji)),
    shapeLabel: (shape) => fill(w.shapeLabel, kanjiName(shape.kanji), w[turnKeys[shape.quarterTurns]]),
    exampleLabel: (name) => fill(w.exampleLabel, name),
    reviewStroke: (number, count) => fill(w.reviewStroke, number, count),
    // A verdict of the review by its name: 'kept', 'threw', 'lostAnyway' or 'notKnown'.
    verdict: (name) => w[verdictKeys[name] ?? verdictKeys.notKnown],
  };
}
