// The page played from the intro through level 20 with a finger, as a player
// would: levels 1 to 5 by their right answers, then every level by its play
// script (tests/scripts/levels), each tap and drag sent as real touch events
// on the canvas at the point the game's own script runner would touch. A
// finished level goes on to the next with its Next button. Levels whose deal
// comes from the random generator start from the address with the script's
// seed; the rest follow on in the same page. At the end a reload shows all
// twenty finished.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { repo, serve, launchBrowser, phone, pageSpot, state, waitForState, find, shows } from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const finishPanel = '/Canvas/Menu/LevelFinishPanel';
const next = '/Canvas/Menu/LevelFinishPanel/Buttons/NextButton';
const rateUs = '/Canvas/Menu/RateUsPanel';
const answers = { 1: 'AnswerC', 2: 'AnswerB', 3: 'AnswerA', 4: 'AnswerC', 5: 'AnswerD' };
// The seeds the scripts' deals were written for (their first comment says so).
const seeded = { 6: 6, 11: 7 };

async function spotOf(page, objectPath) {
  const at = await page.evaluate((p) => window.Module.rbTouchPoint(p), objectPath);
  assert.ok(at, `no active object at ${objectPath}`);
  return pageSpot(at, phone);
}

// A play script's taps, drags and waits, in real time; dumps, screenshots and
// quit are the headless runner's business.
async function play(page, script) {
  const lines = fs.readFileSync(path.join(repo, 'tests/scripts/levels', script), 'utf8').split('\n');
  for (const raw of lines) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [command, ...args] = line.split(/\s+/);
    if (command === 'wait') {
      await sleep(Number(args[0]) * 1000);
    } else if (command === 'tap') {
      const at = await spotOf(page, args[0]);
      await page.touchscreen.tap(at.x, at.y);
      await sleep(50);
    } else if (command === 'drag') {
      const from = await spotOf(page, args[0]);
      const to = await spotOf(page, args[1]);
      await page.touchscreen.touchStart(from.x, from.y);
      for (let i = 1; i <= 8; ++i) {
        await sleep(20);
        await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
      }
      await sleep(20);
      await page.touchscreen.touchEnd();
      await sleep(100);
    } else if (command === 'quit') {
      break;
    } else if (command !== 'dump-state' && command !== 'screenshot') {
      throw new Error(`${script}: the page cannot play "${line}"`);
    }
  }
}

// The store's last write synced to IndexedDB (it is synced after the frame that made it).
async function saved(page) {
  await sleep(200);
  await page.waitForFunction(() => !window.Module.rbStorage.busy && window.Module.rbStorage.persistent, { timeout: 5000 });
  await sleep(200);
}

// Level 7 as a player does it: the cards' faces seen in the preview, then
// after it the card with the picture the frame shows. (Its picture is drawn
// from the random generator after the preview, so no seed fixes it: in a
// browser the frames fall as they will.)
async function findThePicture(page) {
  const board = '/Canvas/LevelElementsPanel/Board';
  const faces = await page.evaluate((b) => {
    const out = [];
    for (let k = 0; ; ++k) {
      const face = window.Module.rbSprite(`${b}/Tray/Cards/${k}`);
      if (!face) return out;
      out.push(face);
    }
  }, board);
  assert.ok(faces.length >= 2, `the preview shows the cards: ${JSON.stringify(faces)}`);
  let wanted = '';
  for (let i = 0; i < 100 && !wanted; ++i) {
    wanted = await page.evaluate((p) => window.Module.rbSprite(p), `${board}/Target/Picture`);
    if (!wanted) await sleep(100);
  }
  const card = faces.indexOf(wanted);
  assert.ok(card >= 0, `the frame shows ${wanted}, a face dealt: ${JSON.stringify(faces)}`);
  await sleep(300);
  const at = await spotOf(page, `${board}/Tray/Cards/${card}`);
  await page.touchscreen.tap(at.x, at.y);
}

const atLevel = (n) => (s) => s.scene && s.scene.buildIndex === n && !shows(s, finishPanel);

test('the page plays from the intro through level 20 by touch and keeps every level', async () => {
  const context = await browser.createBrowserContext();  // a store of its own
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(phone);
  await page.goto(server.url + '?ads=off', { waitUntil: 'load' });

  for (let level = 1; level <= 20; ++level) {
    if (seeded[level]) {
      await saved(page);
      await page.goto(`${server.url}?ads=off&level=${level}&seed=${seeded[level]}`, { waitUntil: 'load' });
    }
    await waitForState(page, `level ${level}`, atLevel(level), 40);
    await sleep(1000);  // the level's entrance
    if (level === 7) {
      await findThePicture(page);
    } else if (answers[level]) {
      const at = await spotOf(page, `/Canvas/LevelElementsPanel/Answers/Grid/${answers[level]}`);
      await page.touchscreen.tap(at.x, at.y);
    } else {
      await play(page, `level_${String(level).padStart(2, '0')}_solve.txt`);
    }
    const done = await waitForState(page, `level ${level} finished`, (s) => shows(s, finishPanel) && find(s, next), 15);
    assert.equal(shows(done, '/Canvas/Menu/WrongAnswerPanel'), false, `level ${level}: a wrong answer`);
    await sleep(600);  // the panel's entrance
    const at = await spotOf(page, next);
    await page.touchscreen.tap(at.x, at.y);
    // After a few levels the game asks for a rating once: declined.
    const after = await waitForState(page, `level ${level} left`,
                                     (s) => s.scene.buildIndex !== level || shows(s, rateUs), 15);
    if (shows(after, rateUs)) {
      await sleep(600);
      const no = await spotOf(page, `${rateUs}/DeclineButton`);
      await page.touchscreen.tap(no.x, no.y);
    }
    await waitForState(page, `level ${level + 1} unlocked`,
                       (s) => s.preferences && s.preferences.LastLevelUnlocked >= level + 1 && s.scene.buildIndex !== level, 15);
  }

  await saved(page);
  await page.goto(server.url + '?ads=off', { waitUntil: 'load' });
  const back = await waitForState(page, 'the store after a reload', (s) => s.preferences && s.scene, 30);
  assert.equal(back.preferences.LastLevelUnlocked, 21, JSON.stringify(back.preferences));
  assert.deepEqual(errors, []);
  await context.close();
});
