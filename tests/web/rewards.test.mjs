// The reward-point exchanges of the page go through the browser's fetch, sealed and opened as on the desktop:
// against the stand-in service (SIXFOLD_DESKTOP's qp_service, started here on loopback with a certificate
// made for the run) behind the page's own https origin, in a browser of the region the panel shows in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { serve, launch, open, ready, states } from './site.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const site = process.env.SIXFOLD_SITE || join(here, '../../build-web/site');
const desktop = process.env.SIXFOLD_DESKTOP || join(here, '../../build');
let folder;
let service;
let server;
let browser;

// Starts the stand-in service; resolves with its address once it listens.
function startService(cert, key) {
  service = spawn(join(desktop, 'qp_service'), ['--cert', cert, '--key', key, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    service.on('exit', code => reject(new Error(`qp_service ended with ${code}`)));
    createInterface({ input: service.stdout }).on('line', line => {
      if (line.startsWith('listening on ')) resolve(line.slice('listening on '.length));
    });
  });
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'sixfold-rewards-'));
  const [cert, key] = [join(folder, 'cert.pem'), join(folder, 'key.pem')];
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-days', '1', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', cert],
  { stdio: 'ignore' });
  const address = await startService(cert, key);
  server = await serve(site, { key: readFileSync(key), cert: readFileSync(cert), forward: address });
  // The certificate is the run's own, which no browser trusts.
  browser = await launch(['--ignore-certificate-errors']);
});
after(async () => {
  await browser?.close();
  await server?.close();
  service?.kill();
  rmSync(folder, { recursive: true, force: true });
});

// Plays frames until no exchange is in flight: the answers arrive between the page's frames, so the runner's
// own `settle` (which waits inside one script) cannot see them.
async function settle(page) {
  for (;;) {
    const state = states(await page.evaluate(() => window.sixfold.runScript('frames 1\nstate\n'))).at(-1);
    if (state.rewards.pending === 0) return state;
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => done())));
  }
}

test('the page looks up the reward account and logs in daily through fetch', async () => {
  const problems = [];
  const logged = [];
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, locale: 'ko-KR' });
  let page = await open(context, server.url, problems);
  page.on('console', message => logged.push(message.text()));
  // The service's hosts are the page's own origin, as a user's settings file names them.
  const origin = server.url.replace(/\/$/, '');
  const settings = JSON.stringify({ rewards: { accountHost: origin, loginHost: origin, linkHost: origin } });
  await page.evaluate(text => new Promise((done, fail) => {
    window.Module.FS.writeFile('/data/settings.json', text);
    window.Module.FS.syncfs(false, error => (error ? fail(error) : done()));
  }), settings);
  await page.reload({ waitUntil: 'commit' });
  page = await ready(page);
  const state = await settle(page);
  const today = new Date();
  assert.equal(state.rewards.lastDate, today.getFullYear() * 10000 + (today.getMonth() + 1) * 100 + today.getDate(),
    'the daily login was answered');
  assert.ok(state.rewards.panelShown, 'the panel shows in the region');
  assert.ok(logged.some(line => line.includes('no account is linked to this game account')),
    'the account lookup was answered: no account is linked yet');
  assert.deepEqual(problems, []);
  await context.close();
});
