// The web build's budgets, measured and printed (a benchmark, run by
// ./web.sh --test after the tests):
//   the wasm gzipped          at most 2 MB
//   the packed content gzipped at most 1.5 MB
//   the intro's first frame   under 1 s after the page starts loading
//   level 12, wheel spinning  60 frames a second
// Sizes are exact, so going over one fails the run; the timings depend on the
// machine and are only reported.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { build, serve, launchBrowser, phone, pageSpot, waitForState, find } from './support.mjs';

const MB = 1024 * 1024;
const gzipped = (file) => zlib.gzipSync(fs.readFileSync(path.join(build, file)), { level: 9 }).length;
const rows = [];
let over = false;
function row(name, value, budget, unit, fits, enforced) {
  const mark = fits ? 'ok' : enforced ? 'OVER' : 'over (not enforced)';
  if (!fits && enforced) over = true;
  rows.push(`  ${name.padEnd(34)} ${value.padStart(9)} ${unit.padEnd(4)} budget ${budget.padEnd(8)} ${mark}`);
}

const wasm = gzipped('riddlebox.wasm') / MB;
const data = gzipped('riddlebox.data') / MB;
row('wasm, gzipped', wasm.toFixed(2), '≤ 2', 'MB', wasm <= 2, true);
row('content, gzipped', data.toFixed(2), '≤ 1.5', 'MB', data <= 1.5, true);

const server = await serve();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.rbFirstFrameMs, { timeout: 30000 });
  const first = await page.evaluate(() => window.Module.rbFirstFrameMs);
  row('first frame of the intro', first.toFixed(0), '< 1000', 'ms', first < 1000, false);
  await page.close();

  const level = await browser.newPage();
  await level.setViewport(phone);
  await level.goto(server.url + '?level=12&ads=off', { waitUntil: 'load' });
  const spin = '/Canvas/LevelElementsPanel/WoodenWheel/SpinButton';
  const s = await waitForState(level, 'level 12', (d) => d.scene && d.scene.buildIndex === 12 && find(d, spin), 30);
  await new Promise((r) => setTimeout(r, 1000));
  const spot = pageSpot(find(s, spin).position, phone);
  await level.touchscreen.tap(spot.x, spot.y);
  await new Promise((r) => setTimeout(r, 3500));
  const fps = await level.evaluate(() => window.Module.rbFps(3));
  row('level 12 while the wheel spins', fps.toFixed(1), '≥ 59', 'fps', fps >= 59, false);
} finally {
  await browser.close();
  server.close();
}
console.log('web budgets (this machine, headless Chromium):');
console.log(rows.join('\n'));
process.exit(over ? 1 : 0);
