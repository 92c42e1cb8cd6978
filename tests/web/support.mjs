// Shared by the web tests: where the build is, and the state dump lookups of
// tests/support/level_run.h for dumps read in JavaScript.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const build = process.env.RB_WEB_BUILD || path.join(repo, 'build-web');
export const cache = process.env.RB_WEB_CACHE || path.join(process.env.XDG_CACHE_HOME || path.join(process.env.HOME, '.cache'), 'riddlebox-web');
// The web libraries and ICU's data, as scripts/web/build-libs.sh installs them.
export const sysroot = process.env.RB_WEB_SYSROOT || path.join(cache, 'sysroot');

// A dump lists only the active objects, so an object found in it is active.
export function shows(dump, objectPath) {
  return (dump.objects || []).some((o) => o.path === objectPath);
}

// The build served on a free local port by web/serve.py; `close()` stops it.
export async function serve() {
  const { spawn } = await import('node:child_process');
  const server = spawn('python3', [path.join(repo, 'web/serve.py'), build, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /ready on port (\d+)/.exec(text);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py exited with ${code}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, close: () => server.kill() };
}

// Debian's chromium, headless, drawing WebGL in software. A phone's screen:
// portrait, touch, two device pixels to a CSS pixel.
export async function launchBrowser() {
  // From the cache's npm folder (scripts/web/install.sh); ES imports ignore NODE_PATH.
  const { createRequire } = await import('node:module');
  const puppeteer = createRequire(path.join(cache, 'npm', 'package.json'))('puppeteer-core');
  const browser = await puppeteer.launch({
    executablePath: process.env.RB_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  return browser;
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Where a point of the game's 1080 x 1920 canvas (y up) is on the page: the
// canvas is fitted to the viewport and centred, the rest is letterbox.
export function pageSpot(position, viewport) {
  const [x, y] = position;
  const scale = Math.min(viewport.width / 1080, viewport.height / 1920);
  return {
    x: (viewport.width - 1080 * scale) / 2 + x * scale,
    y: (viewport.height - 1920 * scale) / 2 + (1920 - y) * scale,
  };
}

// The game's state dump, read through the page.
export function state(page) {
  return page.evaluate(() => (window.Module && window.Module.calledRun ? window.Module.rbState() : {}));
}

// Polls the state dump until `check` holds; fails after `seconds`.
export async function waitForState(page, what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = {};
  while (Date.now() < end) {
    last = await state(page);
    if (check(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last scene ${JSON.stringify(last.scene)}`);
}

export function find(dump, objectPath) {
  return (dump.objects || []).find((o) => o.path === objectPath);
}
