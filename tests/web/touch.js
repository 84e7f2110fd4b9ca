#!/usr/bin/env node
// Both worked examples by touch alone, on the screens of phones and a tablet: Chromium's touch
// emulation, the desktop panned by touch gestures to whatever lies outside the viewport, every
// control tapped, the text given as an on-screen keyboard gives it (inserted text; Backspace and
// Enter as keys). And on a desktop screen zoomed to 200 % and 400 %, by the mouse, its wheel and
// the keys. One browser, one context per screen, all at once.
//
//   node touch.js --site build-web/site --shots build-web/screenshots
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { serve, launchShared } = require('./browser');
const { WINDOWS, NAMES_3, EXAMPLE_3, RESULT_3, NAMES_2, EXAMPLE_2, RESULT_2 } = require('./program');

const { TABLE, NAMES, COUNT, RESULTS, HELP, ABOUT, DATA } = WINDOWS;

const SCREENS = [
  { name: 'phone-360x640', width: 360, height: 640 },
  { name: 'phone-390x844', width: 390, height: 844 },
  { name: 'phone-844x390', width: 844, height: 390 },
  { name: 'tablet-768x1024', width: 768, height: 1024 },
  // A 1280 x 900 screen zoomed to 200 % and to 400 %: the mouse, its wheel and the keys.
  { name: 'zoom-200', width: 640, height: 450, zoom: 2 },
  { name: 'zoom-400', width: 320, height: 225, zoom: 4 },
];

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
}

class Finger {
  constructor(page, session, shots, prefix, mouse) {
    this.page = page;
    this.mouse = mouse;
    this.session = session;
    this.shots = shots;
    this.prefix = prefix;
    this.step = 0;
  }

  async shot(name) {
    this.step += 1;
    await this.page.screenshot({
      path: path.join(this.shots, `${this.prefix}-${String(this.step).padStart(2, '0')}-${name}.png`),
    });
  }

  window(name) {
    return this.page.getByRole('dialog', { name, exact: true });
  }

  // The part of the desktop in view, in the viewport's coordinates.
  async view() {
    return this.page.evaluate(() => {
      const r = document.getElementById('desktop').getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
  }

  // Swipes on the desktop until the element is in the viewport; a swipe starts on the window's client
  // area or on the desktop, where a finger pans (never on a title bar).
  async reach(locator) {
    for (let tries = 0; tries < 6; ++tries) {
      const whole = await locator.boundingBox();
      assert.ok(whole, 'the element is laid out');
      // Of a large element, its start.
      const box = { x: whole.x, y: whole.y, width: Math.min(whole.width, 160),
                    height: Math.min(whole.height, 100) };
      // On the desktop, the part of it in view; the task bar's buttons in the viewport.
      const onDesktop = await locator.evaluate((el) => Boolean(el.closest('#desktop')));
      const view = onDesktop ? await this.view() : { left: 0, top: 0, ...this.page.viewportSize() };
      if (!onDesktop) {
        view.right = view.width;
        view.bottom = view.height;
      }
      const dx = box.x < view.left ? box.x - view.left - 8
        : box.x + box.width > view.right ? Math.min(box.x + box.width - view.right + 8, box.x - view.left) : 0;
      const dy = box.y < view.top ? box.y - view.top - 8
        : box.y + box.height > view.bottom ? Math.min(box.y + box.height - view.bottom + 8, box.y - view.top) : 0;
      if (dx === 0 && dy === 0) return box;
      const desktop = await this.page.locator('#desktop').boundingBox();
      await this.swipe(Math.round(desktop.x + desktop.width / 2), Math.round(desktop.y + desktop.height - 40), dx, dy);
    }
    const state = await this.page.evaluate(() => {
      const d = document.getElementById('desktop');
      return [d.scrollLeft, d.scrollTop, d.scrollWidth, d.scrollHeight, d.clientWidth, d.clientHeight];
    });
    assert.fail(`a swipe brings the element into view: ${JSON.stringify([await locator.boundingBox(), state])}`);
  }

  // A finger moved against the way the view goes, by the distance and the touch slop.
  async swipe(x, y, dx, dy) {
    if (this.mouse) {
      await this.page.mouse.move(x, y);
      await this.page.mouse.wheel(dx, dy);
    } else {
      await this.fingerSwipe(x, y, dx, dy);
    }
    // A tap while the view still glides only stops it, as on a phone: wait for it to rest.
    await this.page.evaluate(async () => {
      const desktop = document.getElementById('desktop');
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      let last = '';
      for (let still = 0; still < 3;) {
        await frame();
        const now = `${desktop.scrollLeft},${desktop.scrollTop}`;
        still = now === last ? still + 1 : 0;
        last = now;
      }
    });
  }

  async fingerSwipe(x, y, dx, dy) {
    const steps = Math.max(6, Math.ceil(Math.hypot(dx, dy) / 10));
    const slop = 30 / Math.hypot(dx, dy);
    await this.touch('touchStart', { x, y });
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', { x: Math.round(x - dx * (1 + slop) * i / steps),
                                      y: Math.round(y - dy * (1 + slop) * i / steps) });
    }
    await this.touch('touchEnd');
  }

  touch(type, point) {
    return this.session.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [point] : [] });
  }

  async tap(locator) {
    const box = await this.reach(locator);
    if (this.mouse) await this.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    else {
      // The finger's start and end sent back to back: awaited one by one, they could lie further
      // apart on a loaded machine than a long press, and a long press is no tap.
      const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      await Promise.all([this.touch('touchStart', point), this.touch('touchEnd')]);
    }
  }

  // What an on-screen keyboard sends: the text inserted, no key presses for it.
  async type(text) {
    if (this.mouse) await this.page.keyboard.type(text);
    else await this.page.keyboard.insertText(text);
  }

  async focusedInputMode() {
    return this.page.evaluate(() => document.activeElement.inputMode);
  }

  // A title bar dragged by a finger to a point of the viewport.
  async drag(name, toX, toY) {
    const bar = await this.reach(this.window(name).locator('.caption'));
    const from = { x: Math.round(bar.x + 10), y: Math.round(bar.y + bar.height / 2) };
    if (this.mouse) {
      await this.page.mouse.move(from.x, from.y);
      await this.page.mouse.down();
      await this.page.mouse.move(toX, toY, { steps: 5 });
      await this.page.mouse.up();
      return;
    }
    await this.touch('touchStart', from);
    for (let i = 1; i <= 5; ++i) {
      await this.touch('touchMove', { x: Math.round(from.x + (toX - from.x) * i / 5),
                                      y: Math.round(from.y + (toY - from.y) * i / 5) });
    }
    await this.touch('touchEnd');
  }

  async count(text) {
    const dialog = this.window(COUNT);
    await dialog.waitFor({ state: 'visible', timeout: 30000 });
    await this.shot('count');
    await this.tap(dialog.getByRole('textbox'));
    await this.page.keyboard.press('Backspace');
    await this.type(text);
    await this.tap(dialog.getByRole('button', { name: 'OK', exact: true }));
    await this.window(NAMES).waitFor({ state: 'visible' });
  }

  async names(names) {
    const form = this.window(NAMES);
    for (let i = 0; i < names.length; ++i) {
      await this.tap(form.getByRole('textbox', { name: `Отрасль ${i + 1}` }));
      assert.equal(await this.focusedInputMode(), 'text', 'a text keyboard for the names');
      await this.type(names[i]);
    }
    await this.shot(`names-${names.length}`);
    await this.tap(form.getByRole('button', { name: 'OK', exact: true }));
    await this.window(TABLE).waitFor({ state: 'visible' });
  }

  // A tap makes a cell current, a tap on the current cell opens it, with a decimal keyboard.
  async table(rows) {
    const grid = this.page.getByRole('grid', { name: DATA, exact: true });
    for (let i = 0; i < rows.length; ++i) {
      for (let j = 0; j < rows[i].length; ++j) {
        const cell = grid.getByRole('row').nth(i).getByRole('gridcell').nth(j);
        await this.tap(cell);
        await this.page.waitForFunction((el) => el.classList.contains('current'), await cell.elementHandle());
        // With keys, typing opens the cell.
        if (this.mouse) await this.page.keyboard.type(rows[i][j][0]);
        else await this.tap(cell);
        await this.page.waitForFunction(() => document.activeElement.classList.contains('celleditor'));
        assert.equal(await this.focusedInputMode(), 'decimal', 'a decimal keyboard for the data');
        await this.type(this.mouse ? rows[i][j].slice(1) : rows[i][j]);
      }
    }
    await this.shot(`table-${rows.length}`);
  }

  async calculate(rows, results) {
    await this.tap(this.window(TABLE).getByRole('button', { name: 'Расчет', exact: true }));
    const form = this.window(RESULTS);
    await form.waitFor({ state: 'visible' });
    const grid = form.getByRole('grid', { name: 'Валовый продукт Xi', exact: true });
    const texts = [];
    for (let i = 0; i < rows; ++i) texts.push(await grid.getByRole('row').nth(i).getByRole('gridcell').nth(1).textContent());
    assert.deepEqual(texts, results);
    // The cut result shows whole on a tap.
    await this.tap(grid.getByRole('row').nth(0).getByRole('gridcell').nth(1));
    const tip = this.page.getByRole('tooltip');
    await tip.waitFor({ state: 'visible' });
    assert.equal(await tip.textContent(), results[0]);
    const box = await tip.boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= (await this.view()).right + 1, 'the whole tooltip in view');
    assert.ok(await tip.evaluate((el) => [...document.querySelectorAll('.form')]
      .every((form) => Number(form.style.zIndex) < Number(getComputedStyle(el).zIndex))),
              'the tooltip over every window');
    await this.shot(`results-${rows}`);
    return form;
  }

  async menu(top, item) {
    const bar = this.window(TABLE).getByRole('menubar');
    await this.tap(bar.getByRole('menuitem', { name: top, exact: true }));
    await this.tap(bar.getByRole('menu', { name: top }).getByRole('menuitem', { name: item, exact: true }));
  }

  // Where a window stands on the desktop.
  async place(name) {
    return this.window(name).evaluate((box) => [box.offsetLeft, box.offsetTop]);
  }
}

async function walk(browser, url, screen, shots) {
  const context = await browser.newContext({
    viewport: { width: screen.width, height: screen.height }, hasTouch: !screen.zoom,
    isMobile: !screen.zoom, deviceScaleFactor: screen.zoom || 2, locale: 'en-US',
  });
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  const session = await context.newCDPSession(page);
  const finger = new Finger(page, session, shots, screen.name, Boolean(screen.zoom));
  await page.goto(url);
  await page.locator('.form.frameless .image img').waitFor({ state: 'visible' });
  await finger.shot('splash');

  await finger.count('3');
  await finger.names(NAMES_3);
  await finger.table(EXAMPLE_3);
  const results = await finger.calculate(3, RESULT_3);

  // A title bar dragged past every edge: the window stops with its title bar in reach.
  await finger.drag(RESULTS, 0, 0);
  assert.deepEqual(await finger.place(RESULTS), [0, 0], `${screen.name}: dragged up and left, it stops at the corner`);
  await finger.drag(RESULTS, screen.width - 1, screen.height - 1);
  const far = await page.evaluate((name) => {
    const box = document.querySelector(`[aria-label="${name}"]`);
    const bar = box.querySelector('.titlebar').getBoundingClientRect();
    const view = document.getElementById('desktop').getBoundingClientRect();
    return { grip: Math.min(bar.right, view.right) - Math.max(bar.left, view.left),
             top: bar.top >= view.top && bar.bottom <= view.bottom };
  }, RESULTS);
  assert.ok(far.grip >= 40 && far.top, `${screen.name}: dragged down and right, its title bar stays in view: ${JSON.stringify(far)}`);
  await finger.tap(results.getByRole('button', { name: 'OK', exact: true }));
  await finger.window(TABLE).waitFor({ state: 'visible' });

  await finger.menu('Справка', 'Справка');
  await finger.window(HELP).waitFor({ state: 'visible' });
  await finger.shot('help');
  await finger.tap(finger.window(HELP).getByRole('button', { name: 'Закрыть' }));
  await finger.window(HELP).waitFor({ state: 'hidden' });
  await finger.menu('Справка', 'О программе');
  await finger.window(ABOUT).waitFor({ state: 'visible' });
  await finger.shot('about');
  await finger.tap(finger.window(ABOUT).getByRole('button', { name: 'OK', exact: true }));
  await finger.window(ABOUT).waitFor({ state: 'detached' });

  await finger.menu('Файл', 'Новая таблица');
  await finger.count('2');
  await finger.names(NAMES_2);
  await finger.tap(finger.window(TABLE).getByRole('button', { name: 'Расчет', exact: true }));
  const error = page.getByRole('alertdialog', { name: 'Error', exact: true });
  await error.waitFor({ state: 'visible' });
  const shown = await error.boundingBox();
  const view = await finger.view();
  assert.ok(shown.x >= view.left && shown.y >= view.top &&
            shown.x + Math.min(shown.width, view.right - view.left) <= view.right + 1,
            `${screen.name}: the box comes up in view`);
  await finger.shot('error');
  await finger.tap(error.getByRole('button', { name: 'OK', exact: true }));
  await error.waitFor({ state: 'detached' });
  await finger.table(EXAMPLE_2);
  const results2 = await finger.calculate(2, RESULT_2);

  // Minimised by its title-bar button, restored from the task bar.
  await finger.tap(results2.getByRole('button', { name: 'OK', exact: true }));
  await finger.window(TABLE).waitFor({ state: 'visible' });
  await finger.tap(finger.window(TABLE).getByRole('button', { name: 'Свернуть' }));
  await finger.window(TABLE).waitFor({ state: 'hidden' });
  await finger.tap(page.getByRole('toolbar').getByRole('button', { name: TABLE }));
  await finger.window(TABLE).waitFor({ state: 'visible' });
  assert.ok(await finger.window(TABLE).evaluate((form) => form.classList.contains('active')));

  // What the page chose: no scale of its own (the browser's zoom stays 1 until pinched), and
  // the smallest text a user sees.
  const figures = await page.evaluate(() => {
    let smallest = Infinity;
    for (const el of document.querySelectorAll('.form:not(.offscreen):not(.minimised) *')) {
      if (el.childNodes.length && [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) {
        smallest = Math.min(smallest, parseFloat(getComputedStyle(el).fontSize));
      }
    }
    const desktop = document.getElementById('desktop');
    return { scale: visualViewport.scale, smallest,
             pans: desktop.scrollWidth > desktop.clientWidth || desktop.scrollHeight > desktop.clientHeight };
  });
  assert.equal(figures.scale, 1);
  assert.deepEqual(failures, [], 'no script failure in the page');
  await context.close();
  return figures;
}

async function main() {
  const shots = option('--shots');
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(option('--site'));
  const browser = await launchShared();
  try {
    const screens = process.env.SCREEN ? SCREENS.filter((screen) => screen.name === process.env.SCREEN) : SCREENS;
    const figures = await Promise.all(screens.map((screen) => walk(browser, server.url, screen, shots)));
    screens.forEach((screen, i) => {
      console.log(`${screen.name}: both examples by ${screen.zoom ? 'mouse and keys' : 'touch'}; scale ${figures[i].scale}, ` +
                  `${figures[i].pans ? 'panned' : 'no pan needed'}, smallest text ${figures[i].smallest} px`);
    });
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
