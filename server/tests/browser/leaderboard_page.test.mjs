// The leaderboard page in a real headless Chromium: the boards in order, stored
// snippets shown as text and never run, the refresh, and the three languages.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { browserPath, openPage as openBrowserPage, post, startServer, stopAll } from './rankings_server.mjs';

const IMG_SNIPPET = '<img src=x onerror="window.__pwned=1">';
const SCRIPT_SNIPPET = '<script>window.__pwned=2</script>';
const LATE_SNIPPET = '<b id="late" onmouseover="window.__pwned=3">Late</b>';

let server;
let base;
let browser;
let folder;

async function store(user, score, time, dificulty, ratio = '20/21') {
  const fields = { user, institute: 'Escola Azul', country: 'Brasil', Score: score, Time: time, Dificulty: dificulty };
  if (ratio !== null) fields.ratio = ratio;
  const reply = await post(base, fields);
  assert.equal(reply.status, 201, reply.body);
}

async function names(page, difficulty) {
  return page.$$eval(`.board[data-difficulty="${difficulty}"] tbody .name`, (cells) => cells.map((c) => c.textContent));
}

before(async () => {
  ({ child: server, base, folder } = await startServer('zentrove-page-'));
  await store('Alice', 60, 9000, 1);
  await store('Bob', 60, 8000, 1);
  await store(IMG_SNIPPET, 90, 9000, 1);
  await store('NoRatio', 10, 9000, 1, null);
  await store(SCRIPT_SNIPPET, 30, 9000, 2);
  await store('Carla', 100, 9000, 3);
  await store('Trainer', 9, 9000, 4);
  browser = await chromium.launch({ executablePath: browserPath, headless: true });
});

after(() => stopAll(browser, server, folder));

function openPage(path = '/', options = {}) {
  return openBrowserPage(browser, base + path, options);
}

test('the boards list each difficulty in the order of Score, then Time', async () => {
  const { page, context, problems } = await openPage();
  assert.deepEqual(await names(page, 1), ['Bob', 'Alice', IMG_SNIPPET]);
  assert.deepEqual(await names(page, 2), [SCRIPT_SNIPPET]);
  assert.deepEqual(await names(page, 3), ['Carla']);
  assert.equal(await page.textContent('.board[data-difficulty="1"] tbody tr:first-child td.score'), '01:00');
  assert.equal(await page.textContent('.board[data-difficulty="1"] tbody tr:first-child td.rank'), '1');
  assert.equal(await page.textContent('.board[data-difficulty="1"] tbody tr:first-child .institute'), 'Escola Azul');
  assert.equal(await page.textContent('.board[data-difficulty="1"] tbody tr:first-child .country'), 'Brasil');
  const all = await page.textContent('main');
  assert.ok(!all.includes('NoRatio') && !all.includes('Trainer'), 'unlisted records stay off the page');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a name that is an HTML or script snippet shows as text and runs nothing', async () => {
  const { page, context, problems } = await openPage();
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.equal(await page.locator('main img').count(), 0);
  assert.equal(await page.locator('main script').count(), 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page refreshes itself, and new snippets stay text', async () => {
  const { page, context, problems } = await openPage('/?refresh=1');
  await store(LATE_SNIPPET, 20, 9000, 3);
  await page.waitForFunction(
    (text) => Array.from(document.querySelectorAll('.board[data-difficulty="3"] .name')).some((c) => c.textContent === text),
    LATE_SNIPPET, { timeout: 15000 });
  assert.deepEqual(await names(page, 3), [LATE_SNIPPET, 'Carla']);
  assert.equal(await page.locator('#late').count(), 0);
  await page.hover('.board[data-difficulty="3"] .name');
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.match(await page.textContent('#status'), /^Updated /);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the language follows the switch and the browser', async () => {
  const { page, context } = await openPage();
  assert.equal(await page.textContent('h1'), 'Zentrove leaderboard');
  await page.click('nav.languages a[hreflang="pt"]');
  assert.equal(await page.textContent('h1'), 'Classificação do Zentrove');
  assert.equal(await page.textContent('.board[data-difficulty="3"] h2'), 'Difícil');
  await context.close();

  const spanish = await openPage('/', { locale: 'es-ES' });
  assert.equal(await spanish.page.textContent('h1'), 'Clasificación de Zentrove');
  assert.equal(await spanish.page.getAttribute('html', 'lang'), 'es');
  await spanish.context.close();
});
