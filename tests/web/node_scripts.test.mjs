// The node build of the game plays the level scripts of tests/scripts/levels
// headless, as the desktop binary does in the ctest suite: the same seed, the
// same pointer path, and the same answer in the state dump, with the
// preference store written as a real SQLite file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, build, sysroot, shows } from './support.mjs';

const game = path.join(build, 'node', 'riddlebox.js');

// level, script, seed, the dump it writes, whether it solves the level; a
// failed memory level (6) shows no wrong-answer toast, it costs a life instead
const cases = [
  [6, 'level_06_solve.txt', 6, 'level_06_solved.json', true],
  [6, 'level_06_fail.txt', 6, 'level_06_failed.json', false],
  [8, 'level_08_solve_fullwidth.txt', 7, 'level_08_solved.json', true], // full-width digits: ICU's NFKC data
  [12, 'level_12_solve.txt', 7, 'state.json', true],
  [12, 'level_12_fail.txt', 7, 'state.json', false],
  [19, 'level_19_solve.txt', 7, 'level_19_solved.json', true], // drag and drop: an event's object arguments
  [19, 'level_19_fail.txt', 7, 'level_19_failed.json', false],
];

for (const [level, script, seed, dumpName, solves] of cases) {
  test(`node build plays ${script}`, () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'riddlebox-web-'));
    try {
      const run = spawnSync('node', ['--no-experimental-fetch', game, '--headless', '--level', String(level),
        '--seed', String(seed), '--max-seconds', '60', '--ads', 'off', '--content', path.join(repo, 'content'),
        '--data-dir', path.join(folder, 'data'), '--script', path.join(repo, 'tests/scripts/levels', script)],
        { cwd: folder, encoding: 'utf8', env: { ...process.env, ICU_DATA: path.join(sysroot, 'share/icu') } });
      assert.equal(run.status, 0, `exit ${run.status}\n${run.stdout}${run.stderr}`);
      const dump = JSON.parse(fs.readFileSync(path.join(folder, dumpName), 'utf8'));
      assert.equal(dump.scene.buildIndex, level);
      assert.equal(shows(dump, '/Canvas/Menu/LevelFinishPanel'), solves, 'level-finished panel');
      if (level !== 6) assert.equal(shows(dump, '/Canvas/Menu/WrongAnswerPanel'), !solves, 'wrong-answer panel');
      const store = fs.readFileSync(path.join(folder, 'data', 'preferences.sqlite3'));
      assert.equal(store.subarray(0, 16).toString('latin1'), 'SQLite format 3\0');
      assert.ok(dump.preferences.LastLevelUnlocked >= level, JSON.stringify(dump.preferences));
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}
