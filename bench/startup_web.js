// Start-up figures of the program in headless Chromium beside a minimal Emscripten page that
// shows one box: time from navigation until the first contentful paint (the splash picture;
// the box), until the count dialog is on the page, and the page's memory (JavaScript heap and
// WebAssembly memory) after one calculation. Medians of several runs, the two pages taking
// turns, each in a fresh browser. Run by bench/measure-startup-web.
'use strict';

const path = require('node:path');
const { serve, launch } = require(path.join(__dirname, '..', 'tests', 'web', 'browser'));

const [programSite, minimalSite, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);

const firstPaint = (page) => page.waitForFunction(() => {
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return paint ? paint.startTime : false;
}).then((handle) => handle.jsonValue());

async function program(url) {
  const context = await launch('en-US', url);
  const page = context.pages()[0] || await context.newPage();
  await page.goto(url);
  const splash = await firstPaint(page);
  const count = await page.waitForFunction(() =>
    document.querySelector('[role=dialog][aria-label="Отрасли экономики"]') ? performance.now() : false,
  null, { timeout: 30000, polling: 'raf' }).then((handle) => handle.jsonValue());
  // One calculation: two sectors, the first worked example.
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  const grid = page.getByRole('grid', { name: 'Потребление Aij и конечный продукт Yi' });
  const texts = [['0.2', '0.3', '100'], ['0.1', '0.4', '200']];
  for (let i = 0; i < 2; ++i) {
    for (let j = 0; j < 3; ++j) {
      await grid.getByRole('row').nth(i).getByRole('gridcell').nth(j).click();
      await page.keyboard.type(texts[i][j]);
      await page.keyboard.press('Enter');
    }
  }
  await page.getByRole('button', { name: 'Расчет' }).click();
  await page.getByRole('grid', { name: 'Валовый продукт Xi' }).waitFor();
  const session = await context.newCDPSession(page);
  await session.send('HeapProfiler.collectGarbage');
  await session.send('Performance.enable');
  const all = (await session.send('Performance.getMetrics')).metrics;
  const heap = all.find((m) => m.name === 'JSHeapUsedSize').value;
  const wasm = await page.evaluate(() => wasmMemory.buffer.byteLength);
  await context.close();
  return { splash, count, heap, wasm };
}

async function minimal(url) {
  const context = await launch('en-US', url);
  const page = context.pages()[0] || await context.newPage();
  await page.goto(url);
  const box = await firstPaint(page);
  await context.close();
  return { box };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

(async () => {
  const programServer = await serve(programSite);
  const minimalServer = await serve(minimalSite);
  const results = { program: [], minimal: [] };
  try {
    for (let run = 0; run < runs; ++run) {
      results.minimal.push(await minimal(minimalServer.url));
      results.program.push(await program(programServer.url));
    }
  } finally {
    programServer.stop();
    minimalServer.stop();
  }
  const ms = (values) => `${median(values).toFixed(0)} ms`;
  const runsOfProgram = results.program;
  console.log(`runs: ${runs}, medians`);
  console.log(`minimal page, navigation to its box painted:      ${ms(results.minimal.map((r) => r.box))}`);
  console.log(`program, navigation to the splash painted:         ${ms(runsOfProgram.map((r) => r.splash))}`);
  console.log(`program, navigation to the count dialog:          ${ms(runsOfProgram.map((r) => r.count))}`);
  console.log(`program after one calculation: JavaScript heap ${(median(runsOfProgram.map((r) => r.heap)) / 1048576).toFixed(1)} MiB, ` +
              `WebAssembly memory ${(median(runsOfProgram.map((r) => r.wasm)) / 1048576).toFixed(1)} MiB`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
