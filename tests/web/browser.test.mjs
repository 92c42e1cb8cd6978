// The page in headless Chromium, as a phone's browser shows it: the intro
// goes on to level 1, the right answer is tapped with a finger on the canvas
// (real touch events), the level-finished panel opens, a mouse click goes on
// to level 2, and after a reload the progress is still there (IndexedDB).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launchBrowser, phone, pageSpot, state, waitForState, find, shows } from './support.mjs';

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

const answer = '/Canvas/LevelElementsPanel/Answers/Grid/AnswerC';
const next = '/Canvas/Menu/LevelFinishPanel/Buttons/NextButton';

test('the page plays level 1 by touch and keeps the progress across a reload', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(phone);
  await page.goto(server.url + '?ads=off', { waitUntil: 'load' });

  const level1 = await waitForState(page, 'level 1 after the intro',
                                    (s) => s.scene && s.scene.buildIndex === 1 && find(s, answer), 40);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  assert.deepEqual(canvas, { width: phone.width * 2, height: phone.height * 2,
                             cssWidth: phone.width, cssHeight: phone.height }, 'the canvas covers the viewport in device pixels');

  await new Promise((r) => setTimeout(r, 1500));  // the level's own entrance settles
  const spot = pageSpot(find(level1, answer).position, phone);
  await page.touchscreen.tap(spot.x, spot.y);
  const finished = await waitForState(page, 'the level-finished panel', (s) => shows(s, '/Canvas/Menu/LevelFinishPanel') && find(s, next), 10);
  assert.equal(shows(finished, '/Canvas/Menu/WrongAnswerPanel'), false);

  await new Promise((r) => setTimeout(r, 600));
  const nextSpot = pageSpot(find(await state(page), next).position, phone);
  await page.mouse.click(nextSpot.x, nextSpot.y);
  await waitForState(page, 'level 2', (s) => s.scene && s.scene.buildIndex === 2 && s.preferences.LastLevelUnlocked === 2, 10);
  // The write is synced after the frame that made it.
  await page.waitForFunction(() => !window.Module.rbStorage.busy && window.Module.rbStorage.persistent, { timeout: 5000 });
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate(() => window.Module.rbNoticeShown || ''), '', 'no storage notice');

  await page.reload({ waitUntil: 'load' });
  const back = await waitForState(page, 'the store after a reload', (s) => s.preferences && s.scene, 30);
  assert.equal(back.preferences.LastLevelUnlocked, 2, JSON.stringify(back.preferences));
  assert.deepEqual(errors, []);
  await page.close();
});

test('a storage the browser refuses plays in memory with one notice', async () => {
  const page = await browser.newPage();
  await page.setViewport(phone);
  // As a private window of some browsers does: IndexedDB is there but will not open.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: { open() { throw new Error('refused'); } } });
  });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForState(page, 'the intro running', (s) => s.scene && s.preferences, 30);
  const notice = await page.evaluate(() => ({
    shown: window.Module.rbNoticeShown,
    visible: getComputedStyle(document.getElementById('notice')).display !== 'none',
    persistent: window.Module.rbStorage.persistent,
  }));
  assert.deepEqual(notice, { shown: 'storage', visible: true, persistent: false });
  await page.close();
});
