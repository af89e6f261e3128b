// What the browser tests share: a static server of the built site on loopback (as any static host serves
// it, no special headers), and Debian's Chromium through playwright-core.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.txt': 'text/plain', '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves with {url, close}.
export function serve(folder) {
  const server = createServer(async (request, response) => {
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
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => server.close(done)),
  })));
}

// Debian's headless Chromium with its software WebGL 2.
export function launch() {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// Opens the page in `context` and waits for its first drawn frame; `problems` collects console errors and
// uncaught exceptions.
export async function open(context, url, problems) {
  const page = await context.newPage();
  page.on('console', message => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', error => problems.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => window.sixfold !== undefined);
  await page.evaluate(() => window.sixfold.ready);
  return page;
}

// The `state` lines of a script's output, parsed.
export function states(output) {
  return output.split('\n').filter(line => line.startsWith('{')).map(line => JSON.parse(line));
}
