// The packed fonts are cut to the content's characters: the game's content
// check on the pack passes with them alone, and a text that brings a character
// the cut left out (one the whole font has) fails the check by its code point.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { build, sysroot } from './support.mjs';

const game = path.join(build, 'node', 'riddlebox.js');
const pack = path.join(build, 'pack', 'content');

function check(content) {
  return spawnSync('node', ['--no-experimental-fetch', game, '--check-content', '--content', content],
    { encoding: 'utf8', env: { ...process.env, ICU_DATA: path.join(sysroot, 'share/icu') } });
}

test('the pack draws its texts with its cut fonts, and only them', () => {
  const fonts = fs.readdirSync(path.join(pack, 'fonts')).sort();
  assert.deepEqual(fonts, ['DejaVuSans-Bold.ttf', 'DejaVuSans.ttf', 'NotoSansArabicUI-Bold.ttf',
                           'NotoSansArabicUI-Regular.ttf', 'ipagp.ttf']);
  // The Japanese font whole is 6 MB; cut, it must be a small part of the download.
  assert.ok(fs.statSync(path.join(pack, 'fonts', 'ipagp.ttf')).size < 600 * 1024);

  const ok = check(pack);
  assert.equal(ok.status, 0, ok.stdout + ok.stderr);

  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'riddlebox-pack-'));
  try {
    fs.cpSync(pack, folder, { recursive: true });
    const ui = path.join(folder, 'Localization/Ui/language_en.json');
    const texts = JSON.parse(fs.readFileSync(ui, 'utf8'));
    // DejaVu Sans draws the alef symbol; no text of the game uses it.
    texts.items.push({ key: 'key_probe', value: 'Pick \u2135' });
    fs.writeFileSync(ui, JSON.stringify(texts));
    const bad = check(folder);
    assert.notEqual(bad.status, 0, 'the check passed a character the cut fonts lack');
    assert.match(bad.stdout + bad.stderr, /U\+2135/);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
