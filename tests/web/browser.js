// The local web server and the browser the web tests use: Python's static server on a free
// port of the loopback, and Debian's Chromium, headless, with a fresh profile and nothing of
// its own on the network.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'],
                         { cwd: folder, stdio: ['ignore', 'pipe', 'ignore'] });
    let output = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the web server ended with ${code}`)));
    server.stdout.on('data', (data) => {
      output += data;
      const port = /port (\d+)/.exec(output);
      if (port) {
        server.stdout.removeAllListeners('data');
        server.stdout.resume();
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
      }
    });
  });
}

const FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// One browser for one road, with its language (the decimal separator follows it) and the
// clipboard open to the page, in a profile of its own that goes with it.
async function launch(locale, origin) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'leontief-chromium-'));
  const args = [...FLAGS, `--lang=${locale}`];
  // The browser's own sandbox cannot start for root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', args, locale, viewport: { width: 1024, height: 768 },
  });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return context;
}

// One browser for roads that each run in a context of their own (a phone, a tablet).
async function launchShared() {
  const args = [...FLAGS];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: '/usr/bin/chromium', args });
}

module.exports = { serve, launch, launchShared };
