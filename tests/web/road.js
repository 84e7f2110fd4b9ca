#!/usr/bin/env node
// The program in a browser as a user walks it: headless Chromium, real keys and clicks, the
// controls found by their roles and accessible names, as a screen reader finds them.
//
//   node road.js --site build-web/site --shots build-web/screenshots
//
// It serves the folder on a port of the loopback, runs the road once with the browser's
// language English (decimal point) and once Russian (decimal comma), and stops the server and
// the browser again.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { serve, launch } = require('./browser');
const accessibility = require('./accessibility');

const { WINDOWS, NAMES_3, EXAMPLE_3, RESULT_3, NAMES_2, EXAMPLE_2, RESULT_2 } = require('./program');

const { TABLE, NAMES, COUNT, RESULTS, HELP, ABOUT, DATA } = WINDOWS;

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
}

class Road {
  constructor(page, shots, prefix) {
    this.page = page;
    this.shots = shots;
    this.prefix = prefix;
    this.step = 0;
  }

  // How much of the saved stack of the program's waits is in use while it waits here; the
  // deepest is kept.
  async noteWait() {
    const [used, size] = await this.page.evaluate(() => [Asyncify.currData
      ? HEAPU32[Asyncify.currData >> 2] - (Asyncify.currData + 12) : 0, Asyncify.StackSize]);
    this.deepestWait = Math.max(this.deepestWait || 0, used);
    this.waitStack = size;
  }

  async shot(name) {
    this.step += 1;
    const file = path.join(this.shots, `${this.prefix}-${String(this.step).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
  }

  window(name) {
    return this.page.getByRole('dialog', { name, exact: true });
  }

  box(name) {
    return this.page.getByRole('alertdialog', { name, exact: true });
  }

  grid(name, within) {
    return (within || this.page).getByRole('grid', { name, exact: true });
  }

  cell(grid, row, column) {
    return grid.getByRole('row').nth(row).getByRole('gridcell').nth(column);
  }

  async cellTexts(grid, rows, columns) {
    const texts = [];
    for (let row = 0; row < rows; ++row) {
      const line = [];
      for (let column = 0; column < columns; ++column) {
        line.push(await this.cell(grid, row, column).textContent());
      }
      texts.push(line);
    }
    return texts;
  }

  async expectWindows(present, absent) {
    for (const name of present) await this.window(name).waitFor({ state: 'visible' });
    for (const name of absent) await this.window(name).waitFor({ state: 'hidden' });
  }

  // The splash alone for five seconds, then the count dialog in front of it, modal.
  async startUp(count) {
    const started = Date.now();
    await this.page.goto(this.site);
    const splash = this.page.locator('.form.frameless');
    await splash.locator('.image img').waitFor({ state: 'visible' });
    const size = await splash.evaluate((box) => [box.offsetWidth, box.offsetHeight]);
    assert.deepEqual(size, [598, 351], 'the splash window is its designed size');
    await accessibility.node(this.page, 'dialog', TABLE);
    const picture = await accessibility.node(this.page, 'image',
      'Модель Леонтьева многоотраслевой экономики (балансовый анализ). Разработка: коллектив ' +
      'разработчиков программы. Учебная программа для изучения межотраслевого баланса. ' +
      'Результаты расчета зависят от введенных данных; проверяйте их.');
    assert.ok(picture, 'the splash picture says what it shows');
    assert.equal(await this.window(COUNT).count(), 0, 'no count dialog over the splash yet');
    await this.shot('splash');
    const dialog = this.window(COUNT);
    await dialog.waitFor({ state: 'visible', timeout: 30000 });
    const waited = (Date.now() - started) / 1000;
    assert.ok(waited >= 4.5, `the count dialog came after ${waited} s, before the splash ended`);
    assert.ok(await splash.isVisible(), 'the splash stays while the count dialog asks');
    const field = dialog.getByRole('textbox');
    assert.equal(await field.inputValue(), '2');
    assert.deepEqual(await field.evaluate((e) => [e.selectionStart, e.selectionEnd, e.maxLength]),
                     [0, 1, 255], 'the count is wholly selected, for at most 255 characters');
    assert.ok(await splash.evaluate((box) => box.inert), 'the splash takes no input meanwhile');
    assert.ok((await accessibility.node(this.page, 'dialog', COUNT)).modal, 'the count dialog is modal');
    await this.noteWait();
    await this.shot('count-dialog');
    await this.page.keyboard.type(count);
    await this.page.keyboard.press('Enter');
    await this.expectWindows([NAMES], [COUNT]);
  }

  // The first field has the focus; Tab goes on in the designed order.
  async enterNames(names, shot) {
    const form = this.window(NAMES);
    for (let i = 0; i < names.length; ++i) {
      const field = form.getByRole('textbox', { name: `Отрасль ${FIELD_ORDER[names.length][i]}` });
      await this.page.waitForFunction((el) => el === document.activeElement, await field.elementHandle());
      await this.page.keyboard.type(names[i]);
      await this.page.keyboard.press('Tab');
    }
    if (shot) await this.shot(shot);
    await this.page.keyboard.press('Enter');
    await this.expectWindows([TABLE], [NAMES]);
  }

  async typeIntoCell(row, column, text) {
    const cell = this.cell(this.grid(DATA), row, column);
    await cell.click();
    if (text === '') {
      await this.page.keyboard.press('F2');
      await this.page.keyboard.press('Control+A');
      await this.page.keyboard.press('Backspace');
    } else {
      await this.page.keyboard.type(text);
    }
    await this.page.keyboard.press('Enter');
  }

  async fillTable(rows) {
    for (let i = 0; i < rows.length; ++i) {
      for (let j = 0; j < rows[i].length; ++j) await this.typeIntoCell(i, j, rows[i][j]);
    }
  }

  async calculate() {
    await this.window(TABLE).getByRole('button', { name: 'Расчет', exact: true }).click();
  }

  async results(n, shot) {
    await this.expectWindows([RESULTS], [TABLE]);
    const texts = await this.cellTexts(this.grid('Валовый продукт Xi', this.window(RESULTS)), n, 2);
    if (shot) await this.shot(shot);
    return texts;
  }

  async backToTable() {
    await this.window(RESULTS).getByRole('button', { name: 'OK', exact: true }).click();
    await this.expectWindows([TABLE], [RESULTS]);
  }

  async headers(n) {
    const rows = await this.cellTexts(this.grid('Производство'), n, 1);
    const columns = await this.cellTexts(this.grid('Потребление'), 1, n);
    return [rows.map((row) => row[0]), columns[0]];
  }

  // A box over the program: its text, the rest blocked, closed by Enter.
  async answerBox(caption, text, shot) {
    const box = this.box(caption);
    await box.waitFor({ state: 'visible' });
    assert.equal(await box.locator('.boxtext').textContent(), text);
    assert.ok(await this.page.evaluate(() => [...document.querySelectorAll('.form:not(.box)')]
      .every((form) => form.inert)), `${caption}: every window of the program is blocked`);
    assert.ok((await accessibility.node(this.page, 'alertdialog', caption)).modal, `${caption}: modal`);
    await this.noteWait();
    if (shot) await this.shot(shot);
    await this.page.keyboard.press('Enter');
    await box.waitFor({ state: 'detached' });
  }

  async menu(top, item) {
    const bar = this.window(TABLE).getByRole('menubar');
    await bar.getByRole('menuitem', { name: top, exact: true }).click();
    await bar.getByRole('menu', { name: top }).getByRole('menuitem', { name: item, exact: true }).click();
  }

  async newTable(count) {
    await this.menu('Файл', 'Новая таблица');
    await this.expectWindows([COUNT], [TABLE]);
    await this.noteWait();
    await this.page.keyboard.type(count);
    await this.page.keyboard.press('Enter');
    await this.expectWindows([NAMES], [COUNT]);
  }

  async leaveBy(how) {
    await how();
    await this.page.getByText('Программа завершила работу.').waitFor({ state: 'visible' });
    assert.equal(await this.page.locator('.form').count(), 0, 'every window is gone');
    await this.shot('ended');
  }
}

// The visible name fields in the order Tab visits them: 1, 2, 3, 5, 4.
const FIELD_ORDER = { 2: [1, 2], 3: [1, 2, 3], 4: [1, 2, 3, 4], 5: [1, 2, 3, 5, 4] };

// A thousand error boxes, each asked for by a screen reader's press on "Расчет" and closed by
// Escape, leave the page's element table as it was and its heap flat (a box's buttons kept the
// whole box alive once).
async function boxesLeaveNothing(road, count) {
  const session = await road.page.context().newCDPSession(road.page);
  const boxes = (n) => road.page.evaluate(async (rounds) => {
    const turn = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(0);
    });
    const panel = [...document.querySelectorAll('.panel')].find((p) => p.textContent === 'Расчет');
    for (let i = 0; i < rounds; ++i) {
      panel.click();
      let box;
      while (!(box = document.querySelector('[role=alertdialog]'))) await turn();
      box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
      while (document.querySelector('[role=alertdialog]')) await turn();
    }
  }, n);
  const state = async () => {
    await session.send('HeapProfiler.collectGarbage');
    return { elements: await road.page.evaluate(() => LP.els.size),
             heap: (await session.send('Runtime.getHeapUsage')).usedSize };
  };
  await boxes(20);
  const before = await state();
  await boxes(count);
  const after = await state();
  await session.detach();
  console.log(`${count} boxes: elements ${before.elements} -> ${after.elements}, ` +
              `JS heap ${before.heap} -> ${after.heap} bytes`);
  assert.equal(after.elements, before.elements, 'no box leaves an element in the table');
  assert.ok(after.heap - before.heap < 300 * 1024, 'the heap stays flat over the boxes');
}

async function decimalPointRun(road) {
  await road.startUp('5');
  await accessibility.compare(road.page, 'names');
  await road.enterNames(['Первая', 'Вторая', 'Третья', 'Пятая', 'Четвертая'], 'names-5');
  await road.shot('table-5');
  assert.deepEqual(await road.headers(5), [['Первая', 'Вторая', 'Третья', 'Четвертая', 'Пятая'],
                                           ['Первая', 'Вторая', 'Третья', 'Четвертая', 'Пятая']]);

  // A new table from 5 sectors to 3: the table goes, the grid comes back 4 x 3 and empty.
  await road.typeIntoCell(0, 0, '0.5');
  await road.newTable('3');
  await road.enterNames(NAMES_3, 'names');
  assert.deepEqual(await road.headers(3), [NAMES_3, NAMES_3]);
  const data = road.grid(DATA);
  assert.equal(await data.getByRole('row').count(), 3);
  assert.equal(await data.getByRole('row').first().getByRole('gridcell').count(), 4);
  assert.equal(await road.cell(data, 0, 0).textContent(), '', 'the new table is empty');

  await accessibility.compare(road.page, 'table');
  await road.fillTable(EXAMPLE_3);
  // The current cell, as a screen reader hears of it: its row's and its column's sectors from
  // the head grids, its text, row and column; the final product's column has no sector.
  await road.cell(data, 1, 2).click();
  await road.page.keyboard.press('ArrowRight');
  const heard = await accessibility.node(road.page, 'grid', DATA);
  assert.ok(heard.active, 'the grid names its current cell');
  assert.deepEqual([heard.active.name.value, await road.cell(data, 1, 3).evaluate((cell) =>
    [cell.id, cell.getAttribute('aria-colindex'), cell.parentNode.getAttribute('aria-rowindex')])],
                   [NAMES_3[1] + ' 150', [await road.page.locator('[aria-label="' + DATA + '"]').getAttribute('aria-activedescendant'), '4', '2']]);
  await road.page.keyboard.press('ArrowLeft');
  assert.equal((await accessibility.node(road.page, 'grid', DATA)).active.name.value,
               `${NAMES_3[1]} ${NAMES_3[2]} ${await road.cell(data, 1, 2).textContent()}`);
  await road.shot('table');
  await road.calculate();
  const results = await road.results(3, 'results');
  await accessibility.compare(road.page, 'results');
  assert.deepEqual(results, NAMES_3.map((name, i) => [name, RESULT_3[i]]));

  // A result wider than its 64-pixel column ends in "…" and shows whole in the tooltip.
  const value = road.cell(road.grid('Валовый продукт Xi'), 0, 1);
  assert.ok(await value.evaluate((cell) => cell.scrollWidth > cell.clientWidth &&
                                 getComputedStyle(cell).textOverflow === 'ellipsis'));
  await value.hover();
  const tip = road.page.getByRole('tooltip');
  await tip.waitFor({ state: 'visible' });
  assert.equal(await tip.textContent(), RESULT_3[0]);
  await road.shot('tooltip');
  await road.backToTable();
  assert.deepEqual(await road.headers(3), [NAMES_3, NAMES_3], 'names kept on the way back');

  // The input errors, and the zero pivot's default error report.
  await road.typeIntoCell(0, 0, 'x');
  await road.calculate();
  await road.answerBox('Error', 'Ошибка при вводе потребления/производства', 'error-box');
  await boxesLeaveNothing(road, 1000);
  await road.typeIntoCell(0, 0, '0.1');
  await road.typeIntoCell(0, 3, '');
  await road.calculate();
  await road.answerBox('Error', 'Ошибка при вводе конечного продукта');
  await road.typeIntoCell(0, 3, '100');
  await road.typeIntoCell(0, 0, '1');
  await road.calculate();
  await road.box(TABLE).waitFor({ state: 'visible' });
  const pressed = await road.window(TABLE).getByRole('button', { name: 'Расчет', exact: true })
    .evaluate((panel) => getComputedStyle(panel).backgroundColor);
  assert.equal(pressed, 'rgb(197, 125, 249)', 'Расчет keeps its pressed look while the report is up');
  await road.answerBox(TABLE, 'Floating point division by zero.', 'error-report');
  await road.expectWindows([TABLE], [RESULTS]);

  // A TAB block pasted from the clipboard over the table, and copied back.
  await road.page.evaluate((text) => navigator.clipboard.writeText(text),
                           '0.1\t0.2\t0.1\t100\r\n0.3\t0.1\t0.2\t150\r\n0.2\t0.1\t0.3\t200\r\n');
  await road.cell(data, 0, 0).click();
  await road.page.keyboard.press('Control+V');
  await road.page.waitForFunction(() => document.querySelector('[aria-label="Потребление Aij и конечный продукт Yi"] [role=gridcell]').textContent === '0.1');
  assert.deepEqual(await road.cellTexts(data, 3, 4), EXAMPLE_3);
  await road.cell(data, 1, 1).click();
  await road.cell(data, 2, 3).click({ modifiers: ['Shift'] });
  await road.page.keyboard.press('Control+C');
  await road.page.waitForFunction(async () => (await navigator.clipboard.readText()) === '0.1\t0.2\t150\n0.1\t0.3\t200\n');
  await road.calculate();
  assert.deepEqual((await road.results(3)).map((row) => row[1]), RESULT_3);
  await road.backToTable();

  // The browser's language changed to Russian: the decimal separator is read again.
  await road.page.evaluate(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'ru-RU', configurable: true });
    window.dispatchEvent(new Event('languagechange'));
  });
  await road.calculate();
  await road.answerBox('Error', 'Ошибка при вводе потребления/производства');
  await road.page.evaluate(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'en-US', configurable: true });
    window.dispatchEvent(new Event('languagechange'));
  });

  // The panels' mouse rules: a right click only presses and releases; a left press released
  // off the panel runs nothing.
  const calculate = road.window(TABLE).getByRole('button', { name: 'Расчет', exact: true });
  await calculate.click({ button: 'right' });
  await road.expectWindows([TABLE], [RESULTS]);
  const leave = road.window(TABLE).getByRole('button', { name: 'Выход', exact: true });
  const box = await leave.boundingBox();
  await road.page.mouse.move(box.x + 10, box.y + 10);
  await road.page.mouse.down();
  assert.equal(await leave.evaluate((panel) => getComputedStyle(panel).backgroundColor), 'rgb(197, 125, 249)');
  await road.page.mouse.move(box.x - 40, box.y - 40);
  await road.page.mouse.up();
  await road.expectWindows([TABLE], []);
  assert.equal(await leave.evaluate((panel) => getComputedStyle(panel).backgroundColor), 'rgb(236, 213, 253)');

  // A refused count: the input error box, the names window with no field, the table unchanged.
  await road.menu('Файл', 'Новая таблица');
  await road.expectWindows([COUNT], [TABLE]);
  await road.page.keyboard.type('abc');
  await road.page.keyboard.press('Enter');
  await road.answerBox('Error', 'Ошибка ввода', 'count-refused');
  await road.expectWindows([NAMES], []);
  assert.equal(await road.window(NAMES).getByRole('textbox').count(), 0, 'no name field');
  await road.page.keyboard.press('Enter');
  await road.expectWindows([TABLE], [NAMES]);
  assert.deepEqual(await road.cellTexts(data, 3, 4), EXAMPLE_3, 'the table as it was');

  // The help window once, whatever the number of times it is asked for; the menu by keys.
  await road.cell(data, 0, 0).click();
  await road.page.keyboard.press('F10');
  await road.page.keyboard.press('ArrowRight');
  await road.page.keyboard.press('Enter');
  await road.page.keyboard.press('Enter');
  await road.expectWindows([HELP, TABLE], []);
  const help = road.window(HELP).getByRole('textbox', { name: HELP, exact: true });
  assert.match(await help.inputValue(), /^Модель Леонтьева многоотраслевой экономики \(балансовый анализ\)/);
  await road.shot('help');
  // No key traps: the page's window-manager keys leave the help text and go round the windows.
  const active = async (name) => road.page.waitForFunction((caption) => {
    const form = document.querySelector('.form.active');
    return form && form.getAttribute('aria-label') === caption && form.contains(document.activeElement);
  }, name);
  await active(HELP);
  await road.page.keyboard.press('Alt+PageDown');
  await active(TABLE);
  await road.page.keyboard.press('Alt+PageUp');
  await active(HELP);
  await road.page.keyboard.press('Alt+PageUp');
  await active(TABLE);
  await road.page.keyboard.press('Alt+PageDown');
  await active(HELP);
  // Moved by its title bar, it keeps its place when it comes again.
  const title = road.window(HELP).locator('.titlebar');
  const before = await title.boundingBox();
  await road.page.mouse.move(before.x + 60, before.y + 8);
  await road.page.mouse.down();
  await road.page.mouse.move(before.x + 20, before.y + 48, { steps: 4 });
  await road.page.mouse.up();
  const moved = await title.boundingBox();
  assert.deepEqual([moved.x, moved.y], [before.x - 40, before.y + 40], 'moved by its title bar');
  await help.evaluate((text) => { text.scrollTop = 200; });
  await road.window(HELP).getByRole('button', { name: 'Закрыть' }).click();
  await road.expectWindows([TABLE], [HELP]);
  await road.menu('Справка', 'Справка');
  await road.expectWindows([HELP], []);
  assert.equal(await help.evaluate((text) => text.scrollTop), 200, 'the help where it was left');
  const again = await title.boundingBox();
  assert.deepEqual([again.x, again.y], [moved.x, moved.y], 'the help window where it was left');
  await road.menu('Справка', 'Справка');
  assert.equal(await road.window(HELP).count(), 1, 'one help window');
  assert.ok(await road.window(HELP).evaluate((form) => form.classList.contains('active')));
  await road.page.keyboard.press('Alt+Delete');
  await road.expectWindows([TABLE], [HELP]);
  await active(TABLE);
  await road.menu('Справка', 'Справка');
  await active(HELP);

  await road.menu('Справка', 'О программе');
  const about = road.window(ABOUT);
  await about.waitFor({ state: 'visible' });
  assert.ok((await accessibility.node(road.page, 'dialog', ABOUT)).modal, 'the About box is modal');
  await road.noteWait();
  assert.ok(await about.getByRole('link').count() === 1, 'the About box has its link');
  assert.ok(await road.window(TABLE).evaluate((form) => form.inert), 'the table is blocked');
  await road.shot('about');
  await road.page.keyboard.press('Escape');
  await about.waitFor({ state: 'detached' });

  // Minimised to the task bar and restored from it, active again.
  await road.window(TABLE).getByRole('button', { name: 'Свернуть' }).click();
  await road.expectWindows([HELP], [TABLE]);
  await road.page.getByRole('toolbar').getByRole('button', { name: TABLE }).click();
  await road.expectWindows([TABLE], []);
  assert.ok(await road.window(TABLE).evaluate((form) => form.classList.contains('active')));
  // And by the keys: minimised, then brought back by the next-window key.
  await road.page.keyboard.press('Alt+End');
  await road.expectWindows([HELP], [TABLE]);
  await road.page.keyboard.press('Alt+PageDown');
  await road.expectWindows([TABLE, HELP], []);
  await active(TABLE);
  assert.equal(await road.page.locator('.form .close').first().getAttribute('aria-keyshortcuts'), 'Alt+Delete');

  // The main window, minimised, takes the program's other windows along, and brings them back.
  await road.menu('Файл', 'Новая таблица');
  await road.page.keyboard.press('Escape');
  await road.expectWindows([NAMES, HELP], [COUNT, TABLE]);
  await road.window(NAMES).getByRole('button', { name: 'Свернуть' }).click();
  await road.expectWindows([], [NAMES, HELP]);
  await road.page.getByRole('toolbar').getByRole('button', { name: NAMES }).click();
  await road.expectWindows([NAMES, HELP], []);
  assert.ok(await road.window(NAMES).evaluate((form) => form.classList.contains('active')));
  await road.page.keyboard.press('Enter');
  await road.expectWindows([TABLE], [NAMES]);

  await road.leaveBy(() => road.window(TABLE).getByRole('button', { name: 'Выход', exact: true }).click());
}

async function decimalCommaRun(road) {
  await road.startUp('2');
  await road.enterNames(NAMES_2);
  await road.fillTable(EXAMPLE_2);
  await road.calculate();
  await road.answerBox('Error', 'Ошибка при вводе потребления/производства');
  await road.fillTable(EXAMPLE_2.map((row) => row.map((text) => text.replace('.', ','))));
  await road.calculate();
  const results = await road.results(2, 'results-comma');
  assert.deepEqual(results, NAMES_2.map((name, i) => [name, RESULT_2[i].replace('.', ',')]));
  await road.backToTable();

  // A cell of ten million characters lays out only its start; the tooltip has the text's first
  // thousand characters, the editor the whole.
  const long = 'ж'.repeat(1e7);
  await road.page.evaluate((text) => navigator.clipboard.writeText(text), long);
  const first = road.cell(road.grid(DATA), 0, 0);
  await first.click();
  await road.page.keyboard.press('Control+V');
  await road.page.waitForFunction(() => document.querySelector('[aria-label="Потребление Aij и конечный продукт Yi"] [role=gridcell]').textContent.startsWith('жж'));
  assert.ok(await first.evaluate((cell) => cell.textContent.length <= 1000), 'a long cell lays out its start only');
  await road.page.mouse.move(0, 0);
  await first.hover();
  const tip = road.page.getByRole('tooltip');
  await tip.waitFor({ state: 'visible' });
  assert.equal(await tip.textContent(), 'ж'.repeat(1000) + '\u2026');
  await road.page.keyboard.press('F2');
  assert.equal(await road.page.evaluate(() => document.activeElement.value.length), 1e7, 'the editor has the whole text');
  await road.page.keyboard.press('Escape');
  await road.leaveBy(() => road.menu('Файл', 'Выход'));

  // The browser can install it as an app: its manifest reads without errors.
  await road.page.evaluate(() => navigator.serviceWorker.ready);
  const session = await road.page.context().newCDPSession(road.page);
  assert.deepEqual((await session.send('Page.getAppManifest')).errors, []);
  assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  await session.detach();
  // Its icons load, each of the size the manifest gives, 512 pixels among them, plain and
  // maskable; the maskable one is the background alone outside the middle circle that every
  // mask keeps (four fifths of its width across).
  const icons = await road.page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    return Promise.all(manifest.icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      try {
        await image.decode();
      } catch (error) {
        return { ...icon, loaded: 'not at all' };
      }
      const size = image.naturalWidth;
      const canvas = document.createElement('canvas');
      canvas.width = size;
      canvas.height = image.naturalHeight;
      const drawing = canvas.getContext('2d');
      drawing.drawImage(image, 0, 0);
      const pixels = drawing.getImageData(0, 0, size, size).data;
      let outsideDiffers = 0;
      for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
          const away = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2);
          const at = 4 * (y * size + x);
          if (away > 0.4 * size &&
              [0, 1, 2, 3].some((channel) => pixels[at + channel] !== pixels[channel])) {
            ++outsideDiffers;
          }
        }
      }
      return { ...icon, loaded: `${size}x${image.naturalHeight}`, opaque: pixels[3] === 255,
               outsideDiffers };
    }));
  });
  for (const icon of icons) assert.equal(icon.loaded, icon.sizes, icon.src);
  assert.ok(icons.some((icon) => icon.purpose === 'any' && icon.sizes === '512x512'));
  const maskable = icons.filter((icon) => icon.purpose === 'maskable');
  assert.equal(maskable.length, 1);
  assert.equal(maskable[0].sizes, '512x512');
  assert.ok(maskable[0].opaque, 'the maskable icon fills its background');
  assert.equal(maskable[0].outsideDiffers, 0, 'the maskable icon keeps to the safe zone');

  // Started again without the network: the service worker serves every file of the folder.
  await road.page.context().setOffline(true);
  await road.page.reload();
  await road.page.locator('.form.frameless .image img').waitFor({ state: 'visible' });
  assert.ok(await road.page.evaluate(() => document.fonts.check('bold 18px "Liberation Serif"')));
  await road.window(COUNT).waitFor({ state: 'visible', timeout: 30000 });
  await road.page.context().setOffline(false);

  // Cancel, then the names window closed by its title bar: the program ends as well.
  await road.page.keyboard.press('Escape');
  await road.expectWindows([NAMES], [COUNT]);
  await road.leaveBy(() => road.window(NAMES).getByRole('button', { name: 'Закрыть' }).click());
}

async function main() {
  const site = option('--site');
  const shots = option('--shots');
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  try {
    for (const [locale, run, prefix] of [['en-US', decimalPointRun, 'point'], ['ru-RU', decimalCommaRun, 'comma']]) {
      const context = await launch(locale, server.url);
      const page = context.pages()[0] || await context.newPage();
      const failures = [];
      page.on('pageerror', (error) => failures.push(error.message));
      const road = new Road(page, shots, prefix);
      road.site = server.url;
      await run(road);
      assert.deepEqual(failures, [], 'no script failure in the page');
      console.log(`the deepest wait saved ${road.deepestWait} of ${road.waitStack} bytes`);
      assert.ok(road.deepestWait > 0 && road.deepestWait * 4 <= road.waitStack,
                'the waits\' saved stack has room four times over');
      await context.close();
      console.log(`the ${locale} road ran through`);
    }
  } finally {
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
