// What the browser tests share: a static server of the built site on loopback (as any static host serves
// it, no special headers), and Debian's Chromium through playwright-core.
import { createServer } from 'node:http';
import { createServer as createSecureServer, request as secureRequest } from 'node:https';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.txt': 'text/plain', '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves with {url, close}. With `tls` ({key, cert}) it serves
// https, and every POST goes on to the https service at `tls.forward` (a stand-in with a certificate of its
// own), so that the page reaches the service from its own origin.
export function serve(folder, tls) {
  const files = async (request, response) => {
    if (tls && request.method === 'POST') return forward(request, response, tls.forward);
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  };
  const server = tls ? createSecureServer({ key: tls.key, cert: tls.cert }, files) : createServer(files);
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `${tls ? 'https' : 'http'}://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

// Passes a request on to the loopback service at `address` and its answer back.
function forward(request, response, address) {
  const onward = secureRequest(new URL(request.url, address), {
    method: request.method, headers: { 'content-type': request.headers['content-type'] || '' },
    rejectUnauthorized: false,
  }, answer => {
    response.writeHead(answer.statusCode, { 'Content-Type': answer.headers['content-type'] || 'text/plain' });
    answer.pipe(response);
  });
  onward.on('error', () => { response.writeHead(502); response.end(); });
  request.pipe(onward);
}

// Debian's headless Chromium with its software WebGL 2; `extra` adds switches.
export function launch(extra = []) {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', ...extra],
  });
}

// Opens the page in `context` and waits for its first drawn frame; `problems` collects console errors and
// uncaught exceptions.
export async function open(context, url, problems) {
  const page = await context.newPage();
  // A software renderer on a machine shared with builds may take long; the tests' own time-outs still hold.
  page.setDefaultTimeout(180000);
  page.on('console', message => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', error => problems.push(String(error)));
  await page.goto(url);
  return ready(page);
}

// Waits for the first drawn frame of the page loaded in `page`; resolves with the page.
export async function ready(page) {
  await page.waitForFunction(() => window.sixfold !== undefined);
  await page.evaluate(() => window.sixfold.ready);
  return page;
}

// The `state` lines of a script's output, parsed.
export function states(output) {
  return output.split('\n').filter(line => line.startsWith('{')).map(line => JSON.parse(line));
}
