#!/usr/bin/env node
// The main road in Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi: both
// worked examples by real keys and clicks, once with the browser's language English (decimal
// point) and once Russian (decimal comma), the two browsers side by side.
//
//   node firefox.js --site build-web/site
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./browser');
const { WINDOWS, NAMES_3, EXAMPLE_3, RESULT_3, NAMES_2, EXAMPLE_2, RESULT_2 } = require('./program');

const { TABLE, NAMES, COUNT, RESULTS, DATA } = WINDOWS;

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
}

const shownWindow = (name) => `.form[aria-label="${name}"]:not(.offscreen):not(.minimised)`;

async function waitShown(page, name, shown = true) {
  await page.waitForFunction((selector, wanted) => Boolean(document.querySelector(selector)) === wanted,
                             { timeout: 30000 }, shownWindow(name), shown);
}

async function control(page, windowName, role, name) {
  return page.evaluateHandle((selector, r, n) => [...document.querySelector(selector)
    .querySelectorAll(`[role="${r}"], ${r === 'button' ? 'button' : r === 'textbox' ? 'input' : r}`)]
    .find((el) => (el.getAttribute('aria-label') || el.textContent).trim() === n),
  shownWindow(windowName), role, name);
}

async function cell(page, grid, row, column) {
  return page.evaluateHandle((name, r, c) => document.querySelector(`[aria-label="${name}"]`)
    .querySelectorAll('[role=row]')[r].querySelectorAll('[role=gridcell]')[c], grid, row, column);
}

async function example(page, count, names, rows, results, decimal) {
  await waitShown(page, COUNT);
  await page.keyboard.type(count);
  await page.keyboard.press('Enter');
  await waitShown(page, NAMES);
  for (const name of names) {
    await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'INPUT');
    await page.keyboard.type(name);
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Enter');
  await waitShown(page, TABLE);
  for (let i = 0; i < rows.length; ++i) {
    for (let j = 0; j < rows[i].length; ++j) {
      await (await cell(page, DATA, i, j)).click();
      await page.keyboard.type(rows[i][j].replace('.', decimal));
      await page.keyboard.press('Enter');
    }
  }
  await (await control(page, TABLE, 'button', 'Расчет')).click();
  await waitShown(page, RESULTS);
  const texts = [];
  for (let i = 0; i < names.length; ++i) {
    texts.push(await (await cell(page, 'Валовый продукт Xi', i, 1)).evaluate((el) => el.textContent));
  }
  assert.deepEqual(texts, results.map((text) => text.replace('.', decimal)));
  await (await control(page, RESULTS, 'button', 'OK')).click();
  await waitShown(page, TABLE);
}

async function menu(page, top, item) {
  await (await page.evaluateHandle((name) => [...document.querySelectorAll('.menutop')]
    .find((el) => el.firstChild.textContent === name), top)).click();
  await (await page.evaluateHandle((name) => [...document.querySelectorAll('.menutop.open .menuitem')]
    .find((el) => el.textContent === name), item)).click();
}

async function road(url, locale) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'leontief-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: profile,
    extraPrefsFirefox: { 'intl.accept_languages': locale, 'intl.locale.requested': locale },
  });
  try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    const failures = [];
    page.on('pageerror', (error) => failures.push(error.message));
    await page.goto(url);
    const decimal = locale.startsWith('ru') ? ',' : '.';
    await example(page, '3', NAMES_3, EXAMPLE_3, RESULT_3, decimal);
    await menu(page, 'Файл', 'Новая таблица');
    await example(page, '2', NAMES_2, EXAMPLE_2, RESULT_2, decimal);
    await menu(page, 'Файл', 'Выход');
    await page.waitForFunction(() => !document.getElementById('ended').hidden);
    assert.deepEqual(failures, [], 'no script failure in the page');
    console.log(`the ${locale} road ran through in Firefox`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const server = await serve(option('--site'));
  try {
    await Promise.all([road(server.url, 'en-US'), road(server.url, 'ru-RU')]);
  } finally {
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
