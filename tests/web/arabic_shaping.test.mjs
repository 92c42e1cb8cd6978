// Arabic in the web build is shaped as on the desktop: level 1 in Arabic,
// drawn headless by the node build from the web pack (its cut fonts, SDL_ttf
// with HarfBuzz) and by the desktop build from the content folder, gives the
// same picture. Drawn unshaped (letters alone, left to right) the screen
// differs from the desktop's in about 9,700 pixels; shaped, in about 250, at
// the edges of glyphs (the two FreeType builds smooth them a little apart).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { repo, build, sysroot } from './support.mjs';

const desktop = process.env.RB_DESKTOP_GAME || path.join(repo, 'build', 'riddlebox');

// An 8-bit RGB or RGBA PNG as the game's screenshots are: { width, height, channels, pixels }.
function readPng(file) {
  const data = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, `${file}: 8 bits a channel`);
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, `${file}: RGB or RGBA, not interlaced`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Pixels whose colour differs clearly (more than a quarter of the range in a channel).
function differing(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'the same screen size');
  let n = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    for (let ch = 0; ch < 3; ++ch) {
      if (Math.abs(a.pixels[i * a.channels + ch] - b.pixels[i * b.channels + ch]) > 64) { ++n; break; }
    }
  }
  return n;
}

function shoot(command, args, folder, env = {}) {
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'shot.txt'), 'wait 1.5\nscreenshot arabic.png\nquit\n');
  const run = spawnSync(command, [...args, '--headless', '--level', '1', '--language', 'ar', '--seed', '7',
    '--ads', 'off', '--data-dir', path.join(folder, 'data'), '--script', path.join(folder, 'shot.txt')],
    { cwd: folder, encoding: 'utf8', env: { ...process.env, ...env } });
  assert.equal(run.status, 0, `${command} exit ${run.status}\n${run.stdout}${run.stderr}`);
  return readPng(path.join(folder, 'arabic.png'));
}

test('an Arabic level looks the same in the web build as on the desktop', { skip: !fs.existsSync(desktop) &&
     `no desktop build at ${desktop} (./test.sh builds it)` }, () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'riddlebox-arabic-'));
  try {
    const web = shoot('node', ['--no-experimental-fetch', path.join(build, 'node', 'riddlebox.js'),
                               '--content', path.join(build, 'pack', 'content')], path.join(folder, 'web'),
                      { ICU_DATA: path.join(sysroot, 'share/icu') });
    const native = shoot(desktop, ['--content', path.join(repo, 'content')], path.join(folder, 'desktop'));
    const n = differing(web, native);
    assert.ok(n < 1000, `${n} pixels differ from the desktop's picture`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
