// The page's own words in English and Japanese: labels, the status line and
// messages. The rules' nine texts are the module's (the rules screen's).
// Every text reaches the page as text (textContent), never as markup.

import { FragmentFault, Kanji } from './module.js';

const kanjiName = (kanji) => (kanji === Kanji.mountain ? '山' : '下');

const englishTurns = [
  'upright',
  'turned a quarter turn clockwise',
  'turned upside down',
  'turned a quarter turn anticlockwise',
];
const japaneseTurns = ['', '（右に90度回転）', '（180度回転）', '（左に90度回転）'];

const englishFaults = {
  [FragmentFault.notFourDigits]: 'is not four digits',
  [FragmentFault.offGrid]: 'leaves the grid (each number is 0 to 4)',
  [FragmentFault.notNeighbours]: 'does not join two neighbouring dots',
  [FragmentFault.alreadyDrawn]: 'is drawn already',
  [FragmentFault.afterTheWin]: 'comes after the winning stroke',
};
const japaneseFaults = {
  [FragmentFault.notFourDigits]: '4桁の数字ではありません',
  [FragmentFault.offGrid]: '盤の外です（数は0から4）',
  [FragmentFault.notNeighbours]: '隣り合う2点を結んでいません',
  [FragmentFault.alreadyDrawn]: 'もう引かれています',
  [FragmentFault.afterTheWin]: '勝負がついた後の線です',
};

export const texts = {
  en: {
    title: 'kanji-duel',
    tagline: 'Complete 山 or 下 with your stroke to win.',
    board: 'Board',
    newGame: 'New game',
    undo: 'Undo',
    rules: 'Rules',
    language: 'Language',
    players: 'Players',
    modeTwo: 'Two players on this device',
    modeComputer2: 'You are Player 1, the computer Player 2',
    modeComputer1: 'The computer is Player 1, you Player 2',
    modeBoth: 'The computer against itself',
    level: 'Level',
    levels: { easy: 'Easy', medium: 'Medium', hard: 'Hard' },
    think: 'Thinking time (seconds)',
    legendOne: 'Player 1: solid line',
    legendTwo: 'Player 2: dashed line',
    player: (player) => `Player ${player}`,
    toMove: (player, computer) => `Player ${player}${computer ? ' (computer)' : ''} to move`,
    wins: (win) => `Player ${win.winner} wins with ${kanjiName(win.kanji)} ${englishTurns[win.quarterTurns]}`,
    thinking: 'The computer is thinking…',
    waitForComputer: 'The computer is thinking: its stroke comes first.',
    computerMoves: 'The computer plays this player: change the players to draw yourself.',
    alreadyDrawn: (name) => `${name} is drawn already: choose another place.`,
    gameOver: 'The game is over: start a new game or undo.',
    nothingToUndo: 'There is no stroke of yours to take back.',
    undoWatching: 'The computer plays both players: there is nothing of yours to undo.',
    badLink: (error) =>
      `Stroke ${error.stroke} of the link, “${error.text}”, ${englishFaults[error.fault]}; the game starts on an empty board.`,
    badQuery: (name, value, allowed) => `?${name}=${value} is not ${allowed}, so the page ignores it.`,
    allowedComputer: '1, 2 or both',
    allowedLevel: 'easy, medium or hard',
    allowedThink: 'a number of seconds from 0 to 3600',
    allowedSeed: 'a whole number from 0 to 2^64 - 1',
    allowedLang: 'en or ja',
    badThink: 'The thinking time is a number of seconds from 0 to 3600.',
    computerFailed: (reason) => `The computer stopped (${reason}); it starts again at its next turn.`,
    drawnBy: (player) => `drawn by Player ${player}`,
    lastStroke: 'the last stroke',
    listSeparator: ', ',
    winningStroke: (kanji) => `part of the winning ${kanjiName(kanji)}`,
    howToPlayHere:
      'On this page, click or tap between two neighbouring dots, or move with Tab or the arrow keys and press Enter. Each place is named by its four numbers, as in the example.',
    shapeLabel: (shape) => `${kanjiName(shape.kanji)} ${englishTurns[shape.quarterTurns]}`,
    exampleLabel: (name) => `The stroke ${name}`,
    closeRules: 'Close the rules',
  },
  ja: {
    title: 'kanji-duel',
    tagline: '最後の一筆で「山」か「下」を完成させた方が勝ちです。',
    board: '盤',
    newGame: '新しいゲーム',
    undo: '一手戻す',
    rules: '遊び方',
    language: '言語',
    players: '対戦',
    modeTwo: 'この端末で2人で対戦',
    modeComputer2: 'あなたがプレイヤー1、コンピューターがプレイヤー2',
    modeComputer1: 'コンピューターがプレイヤー1、あなたがプレイヤー2',
    modeBoth: 'コンピューター同士',
    level: '強さ',
    levels: { easy: 'やさしい', medium: 'ふつう', hard: 'むずかしい' },
    think: '考える時間（秒）',
    legendOne: 'プレイヤー1：実線',
    legendTwo: 'プレイヤー2：破線',
    player: (player) => `プレイヤー${player}`,
    toMove: (player, computer) => `プレイヤー${player}${computer ? '（コンピューター）' : ''}の番です`,
    wins: (win) => `プレイヤー${win.winner}の勝ちです：「${kanjiName(win.kanji)}」${japaneseTurns[win.quarterTurns]}`,
    thinking: 'コンピューターが考えています…',
    waitForComputer: 'コンピューターが考えています。その一手をお待ちください。',
    computerMoves: 'この手番はコンピューターが打ちます。自分で引くには対戦の設定を変えてください。',
    alreadyDrawn: (name) => `${name} の線はもう引かれています。別の場所を選んでください。`,
    gameOver: 'ゲームは終わりました。新しいゲームを始めるか、一手戻してください。',
    nothingToUndo: '戻せるあなたの手はありません。',
    undoWatching: 'コンピューター同士の対戦では戻せる手はありません。',
    badLink: (error) =>
      `リンクの${error.stroke}番目の線「${error.text}」は${japaneseFaults[error.fault]}。空の盤で始めます。`,
    badQuery: (name, value, allowed) => `?${name}=${value} は使えません（${allowed}）。無視しました。`,
    allowedComputer: '1、2、both のどれか',
    allowedLevel: 'easy、medium、hard のどれか',
    allowedThink: '0から3600までの秒数',
    allowedSeed: '0から2^64 - 1までの整数',
    allowedLang: 'en か ja',
    badThink: '考える時間は0から3600までの秒数です。',
    computerFailed: (reason) => `コンピューターが止まりました（${reason}）。次の手番で再び始めます。`,
    drawnBy: (player) => `プレイヤー${player}が引いた線`,
    lastStroke: '最後の線',
    listSeparator: '、',
    winningStroke: (kanji) => `勝った「${kanjiName(kanji)}」の線`,
    howToPlayHere:
      'このページでは、隣り合う2点の間をクリックかタップするか、Tabキーか矢印キーで選んでEnterキーを押します。どの場所も例のように4つの数で呼ばれます。',
    shapeLabel: (shape) => `「${kanjiName(shape.kanji)}」${japaneseTurns[shape.quarterTurns]}`,
    exampleLabel: (name) => `線 ${name}`,
    closeRules: '遊び方を閉じる',
  },
};
