// The page as a screen reader reads it: Chromium's own accessibility tree (over the DevTools
// protocol), compared with the roles and names the Linux program gives its screen readers.
'use strict';

const assert = require('node:assert/strict');

// The windows as the Linux program shows them over AT-SPI (role, name), and the ARIA role that
// stands for each AT-SPI role in the page.
const LINUX = require('./linux-windows.json');

async function tree(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored)
    .map((node) => [node.role ? node.role.value : '', node.name ? node.name.value : '']);
}

// The window's controls are all there with their roles and names; a grid's cells are grid
// cells.
async function compare(page, window) {
  const nodes = await tree(page);
  for (const [linuxRole, role, name] of LINUX[window]) {
    assert.ok(nodes.some(([r, n]) => r === role && (name === null || n === name)),
              `${window}: the ${linuxRole} "${name}" is a ${role} named so in the page`);
  }
  if (window !== 'names') {
    assert.ok(nodes.filter(([role]) => role === 'gridcell').length >= 10, `${window}: grid cells`);
  }
}

// The nodes with their properties (modal, active descendant, row and column), for the checks
// of what a screen reader says of a box, a picture or a grid's current cell.
async function nodes(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes: all } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const byId = new Map(all.map((node) => [node.backendDOMNodeId, node]));
  return all.filter((node) => !node.ignored).map((node) => {
    const properties = Object.fromEntries((node.properties || []).map((p) => [p.name, p.value]));
    return {
      role: node.role ? node.role.value : '',
      name: node.name ? node.name.value : '',
      modal: properties.modal ? properties.modal.value : false,
      active: properties.activedescendant && properties.activedescendant.relatedNodes
        ? byId.get(properties.activedescendant.relatedNodes[0].backendDOMNodeId) : null,
    };
  });
}

// One node of the role and name, with what a screen reader reads of it.
async function node(page, role, name) {
  const found = (await nodes(page)).filter((n) => n.role === role && n.name === name);
  assert.equal(found.length, 1, `one ${role} named "${name}"`);
  return found[0];
}

module.exports = { compare, tree, node };
