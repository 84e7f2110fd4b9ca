// Runs the platform layer's contract tests, built for the browser, in headless Chromium: serves
// their test page, gives the page's driver (tests/platform/web/WebDriver.cpp) the mouse and keys
// as a user gives them (trusted input through the browser's input domain), a pixel of a
// screenshot and the accessibility tree's nodes, and prints the tests' output as it comes. The
// exit status is the tests'.
//
// Usage: node tests/web/contract.js --page FOLDER/contract.html [GTEST_ARGUMENT...]
'use strict';

const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch } = require('./browser');

// The whole run, however it goes; the tests themselves take seconds.
const LIMIT_MS = 240000;

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
}

// The colour of a screenshot of one pixel: its one row, after the filter byte, whichever
// filter (with nothing before the pixel each leaves the bytes as they are).
function pixelOf(png) {
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') {
      chunks.push(png.subarray(at + 8, at + 8 + length));
    }
    at += 12 + length;
  }
  const row = zlib.inflateSync(Buffer.concat(chunks));
  return `${row[1]} ${row[2]} ${row[3]}`;
}

async function answer(page, cdp, request) {
  const mouse = page.mouse;
  switch (request.act) {
    case 'move':
      await mouse.move(request.x, request.y);
      return '';
    case 'down':
    case 'up':
      await mouse.move(request.x, request.y);
      await mouse[request.act]({ button: request.button });
      return '';
    case 'click':
      await mouse.click(request.x, request.y, { button: request.button });
      return '';
    case 'dblclick':
      await mouse.dblclick(request.x, request.y, { button: request.button });
      return '';
    case 'key': {
      if (request.held) await page.keyboard.down(request.held);
      await page.keyboard.press(request.key);
      if (request.held) await page.keyboard.up(request.held);
      return '';
    }
    case 'type':
      await page.keyboard.type(request.text);
      return '';
    case 'setClipboard':
      await page.evaluate((text) => navigator.clipboard.writeText(text), request.text);
      return '';
    case 'clipboard':
      return page.evaluate(() => navigator.clipboard.readText());
    case 'tooltip': {
      const shown = () => getComputedStyle(document.getElementById('tooltip')).display !== 'none';
      await mouse.move(request.offX, request.offY);
      await page.waitForFunction((show) => !eval(show)(), shown.toString(), { timeout: 2000 });
      await mouse.move(request.x, request.y);
      return page.waitForFunction((show) => eval(show)(), shown.toString(), { timeout: 2000 })
        .then(() => page.evaluate(() => document.getElementById('tooltip').textContent), () => '');
    }
    case 'pixel':
      return pixelOf(await page.screenshot({
        clip: { x: request.x, y: request.y, width: 1, height: 1 }, type: 'png',
      }));
    case 'accessible': {
      const { result } = await cdp.send('Runtime.evaluate', { expression: `LP.el(${request.id})` });
      const { node } = await cdp.send('DOM.describeNode', { objectId: result.objectId });
      const { nodes } = await cdp.send('Accessibility.getPartialAXTree',
                                       { backendNodeId: node.backendNodeId, fetchRelatives: false });
      const seen = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId) || nodes[0] || {};
      const text = (property) => (seen[property] ? String(seen[property].value) : '');
      return [text('role'), text('name'), text('value')].join('\n');
    }
    default:
      throw new Error(`no such request: ${request.act}`);
  }
}

async function main() {
  const pageFile = option('--page');
  if (!pageFile) throw new Error('usage: contract.js --page FOLDER/contract.html [GTEST_ARGUMENT...]');
  const passed = process.argv.slice(process.argv.indexOf(pageFile) + 1);
  const server = await serve(path.dirname(path.resolve(pageFile)));
  const origin = server.url.replace(/\/$/, '');
  const context = await launch('en-US', origin);
  let failure = null;
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    let end = null;
    const finished = new Promise((resolve, reject) => {
      end = resolve;
      page.on('pageerror', (error) => reject(new Error(`the test page failed: ${error.message}`)));
      page.on('crash', () => reject(new Error('the test page crashed')));
      setTimeout(() => reject(new Error(`the tests did not end within ${LIMIT_MS / 1000} s`)),
                 LIMIT_MS).unref();
    });
    await page.exposeFunction('lpFinished', (status) => end(status));
    await page.exposeFunction('lpDriver', (request) => answer(page, cdp, JSON.parse(request)));
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error' || message.type() === 'warning') console.error(text);
      else console.log(text);
    });
    const query = passed.length ? `?${encodeURIComponent(passed.join(' '))}` : '';
    await page.goto(`${server.url}${path.basename(pageFile)}${query}`);
    const status = await finished;
    process.exitCode = status === 0 ? 0 : 1;
  } catch (error) {
    failure = error;
  } finally {
    await context.close();
    server.stop();
  }
  if (failure) {
    console.error(failure.message);
    process.exitCode = 1;
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
