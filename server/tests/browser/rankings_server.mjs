// Starts the real server on a free loopback port over a fresh SQLite file, for the
// browser tests, and posts results to it as the game does.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const serverBin = process.env.ZENTROVE_RANKINGS_BIN;
export const browserPath = process.env.ZENTROVE_CHROMIUM;

// { child, base, folder, database }; the caller ends it all with stopAll.
// `more` are further options of serve (the web game's --play folder, say).
export function startServer(prefix, more = []) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  const database = join(folder, 'rankings.db');
  const child = spawn(serverBin, ['serve', '--listen', '127.0.0.1:0', '--database', database,
    '--read-rate', '0', '--write-rate', '0', ...more], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/listening on (http:\/\/[^ ]+)/);
      if (match) resolve({ child, base: match[1], folder, database });
    });
    child.on('exit', (code) => reject(new Error(`server ended with ${code}: ${output}`)));
  });
}

// Closes the browser, ends the server and removes its folder; whatever was never started is passed over.
export async function stopAll(browser, server, folder) {
  await browser?.close();
  server?.kill('SIGTERM');
  if (folder) rmSync(folder, { recursive: true, force: true });
}

// The admin command on the same database; its standard output.
export function admin(database, ...args) {
  return execFileSync(serverBin, ['admin', '--database', database, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// Posts a result form; answers the reply's status and body.
export async function post(base, fields) {
  const reply = await fetch(`${base}/api.php/Fusewick`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(Object.entries(fields).map(([k, v]) => [k, String(v)])).toString(),
  });
  return { status: reply.status, body: await reply.text() };
}

// A page in a context of its own, with every console error, page error and dialog noted.
export async function openPage(browser, address, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('dialog', (dialog) => { problems.push(`dialog: ${dialog.message()}`); dialog.dismiss(); });
  await page.goto(address);
  return { page, context, problems };
}
