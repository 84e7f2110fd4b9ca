#!/usr/bin/env node
// An update as a class meets it: build A served and loaded (its service worker installed), then
// build B served in its place; one reload runs B, and B's files are the only ones cached; then,
// without the network, the program starts again from B's cache.
//
//   node update.js --site build-web/site
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, launch } = require('./browser');

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
}

const ROOT = path.join(__dirname, '..', '..');

// Another build of the same program: its script differs by a line, so its name, its worker's
// version and its cache differ; the module is the same file under the same name.
function buildB(siteA, work) {
  const parts = path.join(work, 'parts');
  const siteB = path.join(work, 'B');
  fs.mkdirSync(parts);
  fs.cpSync(siteA, siteB, { recursive: true });
  const script = fs.readdirSync(siteA).find((name) => /^leontief\..*\.js$/.test(name));
  const module = fs.readdirSync(siteA).find((name) => /^leontief\..*\.wasm$/.test(name));
  fs.writeFileSync(path.join(parts, 'leontief.js'),
                   fs.readFileSync(path.join(siteA, script), 'utf8') + '\n// build B\n');
  fs.copyFileSync(path.join(siteA, module), path.join(parts, 'leontief.wasm'));
  execFileSync('python3', [path.join(ROOT, 'platform/web/stamp-site.py'),
    '--js', path.join(parts, 'leontief.js'), '--wasm', path.join(parts, 'leontief.wasm'),
    '--templates', path.join(ROOT, 'platform/web/site'), '--site', siteB]);
  return siteB;
}

function serveFrom(served, site) {
  for (const name of fs.readdirSync(served)) fs.rmSync(path.join(served, name));
  // Newer by seconds than what was served before: the server answers a check "if modified
  // since" by the whole second.
  const newer = Date.now() / 1000 + 5 * (++serveFrom.round);
  for (const name of fs.readdirSync(site)) {
    fs.copyFileSync(path.join(site, name), path.join(served, name));
    fs.utimesSync(path.join(served, name), newer, newer);
  }
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return { cache: `leontief-${/const VERSION = '([0-9a-f]+)'/.exec(worker)[1]}`,
           files: JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]) };
}

// What the page runs and what its worker keeps: the program's script, and every cache with
// the files in it.
async function state(page) {
  return page.evaluate(async () => {
    const caches_ = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      caches_[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1) || './');
    }
    const loaded = performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.slice(1))
      .filter((name) => /^leontief\./.test(name));
    return { caches: caches_, loaded };
  });
}

serveFrom.round = 0;

async function cachesBecome(page, names) {
  for (let tries = 0; tries < 300; ++tries) {
    const now = await page.evaluate(() => caches.keys());
    if (JSON.stringify(now) === JSON.stringify(names)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const workers = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && ['installing', 'waiting', 'active'].map((k) => r[k] && `${k}: ${r[k].state}`);
  });
  assert.fail(`the caches became ${names}: ${JSON.stringify([await page.evaluate(() => caches.keys()), workers])}`);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'leontief-update-'));
  const served = path.join(work, 'served');
  fs.mkdirSync(served);
  const siteA = option('--site');
  const siteB = buildB(siteA, work);
  const a = serveFrom(served, siteA);
  const server = await serve(served);
  const context = await launch('ru-RU', server.url);
  try {
    const page = context.pages()[0] || await context.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(error.message));
    await page.goto(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await cachesBecome(page, [a.cache]);

    const b = serveFrom(served, siteB);
    assert.notEqual(b.cache, a.cache);
    await page.reload();
    await cachesBecome(page, [b.cache]);
    const after = await state(page);
    assert.deepEqual(Object.keys(after.caches), [b.cache], 'the old build\'s cache is gone');
    assert.deepEqual([...after.caches[b.cache]].sort(), [...b.files].sort(), 'the cache holds B\'s files');
    const scripts = (files) => files.filter((name) => /^leontief\./.test(name)).sort();
    assert.deepEqual([...new Set(after.loaded)].sort(), scripts(b.files), 'the page runs B\'s script and module');

    await context.setOffline(true);
    await page.reload();
    await page.getByRole('dialog', { name: 'Отрасли экономики', exact: true }).waitFor({ timeout: 30000 });
    assert.deepEqual([...new Set((await state(page)).loaded)].sort(), scripts(b.files), 'offline, B again');
    assert.deepEqual(failures, [], 'no script failure in the page');
    console.log(`updated from ${a.cache} to ${b.cache}; offline start from ${b.cache}`);
  } finally {
    await context.close();
    server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
