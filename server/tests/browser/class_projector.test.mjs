// The class board on a projector, in a real headless Chromium: at 4:3 and 16:9 sizes from
// 1024 x 768 to 3840 x 2160 it fills the screen, no text is smaller than 1/40 of the
// screen's height, long names wrap whole and are never cut, every score has its accuracy,
// and the QR code that joins the class is there, readable, while the class is open and gone
// once it closes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { admin, browserPath, openPage, post, startServer, stopAll } from './rankings_server.mjs';

const CLASS_NAME = '7º B Ciências — Turma da Manhã de Quarta-feira';
const LONG_NAME = 'Maximiliano Alexandre dos Santos Pereira';
const STUDENTS = [LONG_NAME, 'Ana Beatriz Figueiredo de Albuquerque', 'Bea', 'Caio Henrique', 'Duda',
  'Eduarda Cristina Vasconcelos', 'Felipe', 'Gabriela Nascimento', 'Heitor', 'Isabela Rodrigues Martins'];
const SIZES = [[1024, 768], [1280, 800], [1920, 1080], [3840, 2160]];
// Within two seconds of a change, as on the board's own poll.
const LIVE_MS = 2000;

let server;
let base;
let folder;
let database;
let browser;
let code;

function hasProgram(name) {
  try {
    execFileSync('sh', ['-c', `command -v ${name}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

before(async () => {
  ({ child: server, base, folder, database } = await startServer('zentrove-projector-'));
  code = admin(database, 'class', 'new', CLASS_NAME).trim();
  for (const [i, user] of STUDENTS.entries()) {
    const right = 20 - (i % 3);
    const reply = await post(base, { user, institute: 'Escola Estadual Professora Maria da Conceição Tavares',
      country: 'Brasil', Score: 150 - i * 5, Time: 9000 + i, Dificulty: 1, ratio: `${right}/23`, class: code,
      topics: `${right - 8}/12 Earth and geography\n8/11 Astronomy` });
    assert.equal(reply.status, 201, reply.body);
  }
  browser = await chromium.launch({ executablePath: browserPath, headless: true });
});

after(() => stopAll(browser, server, folder));

// Every visible text on the page with its font size, and every box that holds a whole text
// whose content is wider than the box.
function measure() {
  const small = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.textContent.trim()) continue;
    const element = node.parentElement;
    if (!element.checkVisibility()) continue;
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (size < innerHeight / 40 - 0.01) small.push(`${size.toFixed(1)}px: ${node.textContent.trim().slice(0, 30)}`);
  }
  const cut = [];
  for (const box of document.querySelectorAll('#class-name, .player, .topic-name, .address, h2, .legend, .code, dt')) {
    if (box.checkVisibility() && box.scrollWidth > box.clientWidth) cut.push(box.textContent.slice(0, 30));
  }
  const names = Array.from(document.querySelectorAll('.name')).map((name) => {
    const rects = Array.from(name.getClientRects());
    const player = name.closest('.player').getBoundingClientRect();
    return rects.every((r) => r.left >= player.left - 0.5 && r.right <= player.right + 0.5);
  });
  const content = document.querySelector('main').getBoundingClientRect();
  return {
    small, cut, names, innerHeight, innerWidth,
    scrollHeight: document.documentElement.scrollHeight, scrollWidth: document.documentElement.scrollWidth,
    mainWidth: content.width,
    accuracies: Array.from(document.querySelectorAll('.board:not([hidden]) .accuracy')).map((a) => a.textContent),
  };
}

test('the board fills 4:3 and 16:9 screens with large type and whole names', async () => {
  for (const [width, height] of SIZES) {
    const { page, context, problems } = await openPage(browser, `${base}/class/${code}?lang=PT`,
      { viewport: { width, height } });
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const m = await page.evaluate(measure);
    const at = `${width}x${height}`;
    if (process.env.ZENTROVE_SCREENSHOTS) {
      await page.screenshot({ path: join(process.env.ZENTROVE_SCREENSHOTS, `class-projector-${at}.png`) });
    }
    assert.deepEqual(m.small, [], `${at}: every text at least 1/40 of the screen's height`);
    assert.deepEqual(m.cut, [], `${at}: no text cut`);
    assert.equal(m.names.length, STUDENTS.length, at);
    assert.ok(m.names.every(Boolean), `${at}: every name inside its row`);
    assert.ok(m.scrollWidth <= width, `${at}: nothing runs off the side`);
    assert.ok(m.scrollHeight <= height, `${at}: the board fits the screen without scrolling (${m.scrollHeight})`);
    assert.ok(m.mainWidth >= width * 0.9, `${at}: the board spans the screen`);
    assert.equal(await page.textContent('#class-name'), CLASS_NAME);
    assert.deepEqual(m.accuracies.slice(0, 3), ['86%', '78%', '82%'], at);
    assert.equal(await page.isVisible('#join svg.qr'), true, `${at}: the QR code is shown`);
    const qr = await page.locator('#join svg.qr').boundingBox();
    assert.ok(Math.abs(qr.width - qr.height) < 1 && qr.height >= height / 6, `${at}: the QR code is square and large`);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test('the QR code on the screen reads as the join address, and goes when the class closes', async () => {
  const { page, context, problems } = await openPage(browser, `${base}/class/${code}`,
    { viewport: { width: 1280, height: 800 } });
  const address = `${base}/play/?class=${code}`;
  assert.equal(await page.textContent('#join .address'), address.replace('http://', ''));
  if (hasProgram('zbarimg') || process.env.CI === 'true') {
    const png = join(folder, 'qr.png');
    writeFileSync(png, await page.locator('#join svg.qr').screenshot());
    const read = execFileSync('zbarimg', ['--quiet', '--raw', png], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    assert.equal(read.trim(), address);
  }
  admin(database, 'class', 'close', code);
  await page.waitForSelector('#join', { state: 'hidden', timeout: LIVE_MS });
  assert.equal(await page.isVisible('#closed'), true);
  assert.equal(await page.isVisible('svg.qr'), false);
  // A board opened after the close shows no QR code either.
  const later = await openPage(browser, `${base}/class/${code}`, { viewport: { width: 1024, height: 768 } });
  assert.equal(await later.page.isVisible('svg.qr'), false);
  if (process.env.ZENTROVE_SCREENSHOTS) {
    await later.page.screenshot({ path: join(process.env.ZENTROVE_SCREENSHOTS, 'class-projector-closed.png') });
  }
  await later.context.close();
  assert.deepEqual(problems, []);
  await context.close();
});
