// The browser build in a real headless Chromium, served by the real leaderboard server: a
// whole match won by real key presses and sent once, the preferences kept over a reload, a
// result won offline sent once back online, the page loaded with no network, a teacher's
// class link that joins the class, and the screens on a phone-sized touch viewport.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { admin, browserPath, startServer } from '../../../../server/tests/browser/rankings_server.mjs';

const playFolder = process.env.ZENTROVE_PLAY_FOLDER;
const shots = process.env.ZENTROVE_SCREENSHOTS;
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const answerPause = 1300;  // ms: the quiz waits a second before the next question
const answerAttempts = 40;  // far more than a won match needs

let server, base, folder, database, browser;

before(async () => {
  ({ child: server, base, folder, database } = await startServer('zentrove-web-', ['--play', playFolder]));
  browser = await chromium.launch({ executablePath: browserPath, headless: true });
  if (shots) mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.kill('SIGTERM');
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// The page of a context, with every console error and page error noted.
async function open(context, path = '/play/') {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(base + path);
  await page.waitForFunction(() => window.zentroveStarted === true, null, { timeout: 20000 });
  return { page, problems };
}

async function driver(page, command) {
  const reply = JSON.parse(await page.evaluate((line) => window.zentroveDriver(line), JSON.stringify(command)));
  assert.ok(reply.ok, `${JSON.stringify(command)} -> ${JSON.stringify(reply)}`);
  return reply;
}
const frames = (page, n = 2) => page.evaluate((count) => new Promise((done) => {
  const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : done());
  next(count);
}), n);
const screen = async (page) => (await driver(page, { cmd: 'screen' })).name;
const object = async (page, path) => (await driver(page, { cmd: 'get', path })).object;
const prefs = async (page) => (await driver(page, { cmd: 'prefs' })).prefs;
async function component(page, type) {
  return (await driver(page, { cmd: 'components' })).components.find((c) => c.type === type);
}
async function until(what, check, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`never: ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}
const onScreen = (page, name) => until(`the ${name} screen`, async () => (await screen(page)) === name);

// Real Tab presses until the ring is on the control, then a real Enter.
async function press(page, path) {
  const { order } = await driver(page, { cmd: 'focus' });
  assert.ok(order.includes(path), `${path} cannot take the focus: ${order}`);
  for (let i = 0; i <= order.length && (await driver(page, { cmd: 'focus' })).path !== path; ++i) {
    await page.keyboard.press('Tab');
    await frames(page);
  }
  assert.equal((await driver(page, { cmd: 'focus' })).path, path);
  await page.keyboard.press('Enter');
  await frames(page);
}

// A tap where the control shows on the letterboxed canvas.
async function tap(page, path) {
  const [x, y, w, h] = (await object(page, path)).rect;
  const box = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
  const scale = Math.min(box.w / 720, box.h / 1280);
  const left = (box.w - 720 * scale) / 2, top = (box.h - 1280 * scale) / 2;
  await page.touchscreen.tap(left + (x + w / 2) * scale, top + (y + h / 2) * scale);
  await frames(page);
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
}

// From the language screen to a won match: English, Mathematics, easy, every answer by its
// letter key, as the driver reads the right one.
async function winAMatch(page, { screenshots = false } = {}) {
  if ((await screen(page)) === 'PreLoad') {
    if (screenshots) await shot(page, 'language');
    await press(page, 'PreLoad/Canvas/EN');
  }
  await onScreen(page, 'Start');
  await press(page, 'Start/Canvas/Play');
  await onScreen(page, 'Grupos');
  if (!(await prefs(page)).Grupos?.includes('7')) await press(page, 'Grupos/Canvas/List/Mathematics');
  await press(page, 'Grupos/Canvas/Next');
  await onScreen(page, 'ModoJogo');
  await press(page, 'ModoJogo/Canvas/Begin');
  await onScreen(page, 'Quiz');
  const panel = (await component(page, 'Cards')).fields.Resultado;
  for (let i = 0; i < answerAttempts && !(await object(page, panel)).visible; ++i) {
    const cards = await component(page, 'Cards');
    const right = cards.fields.correctIndex;
    assert.ok(right >= 0, 'the question on show has no right answer');
    const letter = (await object(page, `${cards.fields.respostas[right]}/Letter`)).text;
    if (screenshots && i === 1) await shot(page, 'match');
    await page.keyboard.press(letter.toLowerCase());
    await page.waitForTimeout(answerPause);
  }
  assert.ok((await object(page, panel)).visible, 'the result panel never showed');
  if (screenshots) await shot(page, 'result');
  assert.equal((await prefs(page)).Win, 1);
}

const form = 'Cadastro/Overlay/Panel';

// The send form, filled by taps and typing: the phone's keyboard path takes the accents.
async function sendResult(page, name) {
  await press(page, 'Quiz/Canvas/Resultado/Panel/Leave/Ranking');
  await until('the send form', async () => (await object(page, `${form}/Name`).catch(() => ({}))).visible);
  for (const [field, text] of [['Name', name], ['Institute', 'Escola São João'], ['Country', 'Brasil']]) {
    const path = `${form}/${field}`;
    await tap(page, path);
    await page.keyboard.press('Control+A');
    while ((await object(page, path)).input.text) { await page.keyboard.press('Backspace'); await frames(page, 1); }
    await page.keyboard.type(text);
    await frames(page);
    assert.equal((await object(page, path)).input.text, text);
  }
  if (shots) await shot(page, 'send-form');
  await press(page, `${form}/Send`);
}

// The stored records, as the admin command lists them.
const stored = () => admin(database, 'list').split('\n').filter((line) => line.trim());
const storedNamed = (name) => stored().filter((line) => line.includes(name)).length;

test('a match won by key presses goes up once, and a reload keeps the preferences', async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await open(context);
  assert.equal(await screen(page), 'PreLoad');
  await winAMatch(page, { screenshots: true });
  await sendResult(page, 'Ana Conceição');
  await until('the result on the server', () => storedNamed('Ana Conceição') === 1);
  await page.waitForTimeout(500);
  assert.equal(storedNamed('Ana Conceição'), 1);

  await page.waitForFunction(() => window.zentroveStorageSettled());
  await page.reload();
  await page.waitForFunction(() => window.zentroveStarted === true);
  const kept = await prefs(page);
  assert.equal(kept.Language, 'EN');
  assert.equal(kept.LastUser, 'Ana Conceição');
  assert.equal(await screen(page), 'Start');
  assert.deepEqual(problems, []);
  await context.close();
});

test('offline: the page loads from the service worker, a won result waits and goes up once back online', async () => {
  const context = await browser.newContext(phone);
  const { page } = await open(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until('the page controlled by its worker', () => page.evaluate(() => !!navigator.serviceWorker.controller));
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.zentroveStarted === true, null, { timeout: 20000 });
  await winAMatch(page);
  await sendResult(page, 'Offline Olga');
  await until('the result queued', async () => /later/.test((await object(page, `${form}/Status`)).text));
  assert.equal(storedNamed('Offline Olga'), 0);
  await context.setOffline(false);
  // The leaderboards, opened back online, send what waits.
  await press(page, `${form}/Close`);
  await driver(page, { cmd: 'load', screen: 'Ranking' });
  await until('the queued result on the server', () => storedNamed('Offline Olga') === 1, 20000);
  await page.waitForTimeout(1000);
  assert.equal(storedNamed('Offline Olga'), 1);
  await context.close();
});

test('a class link joins the class', async () => {
  const made = admin(database, 'class', 'new', 'Turma 7B', '--groups', '1,3', '--difficulty', 'normal');
  const code = made.match(/[23456789A-HJKMNP-Z]{6}/)[0];
  const context = await browser.newContext(phone);
  const { page, problems } = await open(context, `/play/?class=${code}`);
  if ((await screen(page)) === 'PreLoad') await press(page, 'PreLoad/Canvas/EN');
  await onScreen(page, 'Turma');
  await until('the class joined', async () => (await object(page, 'Turma/Canvas/ClassPanel')).active);
  assert.equal((await object(page, 'Turma/Canvas/ClassPanel/Name')).text, 'Turma 7B');
  assert.equal((await prefs(page)).ClassCode, code);
  await shot(page, 'class');
  await press(page, 'Turma/Canvas/ClassPanel/Play');
  await onScreen(page, 'Grupos');
  assert.equal((await component(page, 'Options')).fields.classCode, code);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a missing game file is said on the page', async () => {
  const context = await browser.newContext(phone);
  await context.route(/\.wasm$/, (route) => route.fulfill({ status: 404, body: 'gone' }));
  const page = await context.newPage();
  await page.goto(base + '/play/');
  await until('the failure message', () => page.isVisible('#failure'));
  assert.match(await page.textContent('#failure p'), /missing or damaged/);
  await context.close();
});
