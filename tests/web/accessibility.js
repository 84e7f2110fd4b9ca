// The page as a screen reader reads it: Chromium's own accessibility tree (over the DevTools
// protocol), compared with the roles and names the Linux program gives its screen readers.
'use strict';

const assert = require('node:assert/strict');

// The table window with its table area, as the Linux program shows it over AT-SPI, and the
// ARIA role that stands for each AT-SPI role in the page.
const LINUX_TABLE_WINDOW = [
  ['frame', 'dialog', 'Модель Леонтьева многоотраслевой экономики'],
  ['menu bar', 'menubar', ''],
  ['menu', 'menuitem', 'Файл'],
  ['menu', 'menuitem', 'Справка'],
  ['table', 'grid', 'Потребление Aij и конечный продукт Yi'],
  ['table', 'grid', 'Производство'],
  ['table', 'grid', 'Потребление'],
  ['push button', 'button', 'Расчет'],
  ['push button', 'button', 'Выход'],
];

async function tree(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored)
    .map((node) => [node.role ? node.role.value : '', node.name ? node.name.value : '']);
}

async function compare(page, what) {
  const nodes = await tree(page);
  for (const [linuxRole, role, name] of LINUX_TABLE_WINDOW) {
    assert.ok(nodes.some(([r, n]) => r === role && n === name),
              `${what}: the ${linuxRole} "${name}" is a ${role} named so in the page`);
  }
  // Every cell of the data grid is a grid cell; the static titles read as their texts.
  const cells = nodes.filter(([role]) => role === 'gridcell').length;
  assert.ok(cells >= 12, `${what}: ${cells} grid cells`);
  for (const title of ['Отрасль', 'Произ- водство', 'Потребление Aij', 'Конечный продукт Yi']) {
    assert.ok(nodes.some(([, name]) => name === title), `${what}: the title "${title}"`);
  }
}

module.exports = { compare, tree };
