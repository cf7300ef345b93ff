// The class board in a real headless Chromium: results sent under the class code appear
// without a reload, names made of markup show as text, nothing is redrawn while nothing
// changes, a closed class says so, and the board fits a projector and a phone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { admin, browserPath, openPage, post, startServer, stopAll } from './rankings_server.mjs';

const MARKUP_NAME = '<img src=x onerror="window.__pwned=1">';
// Within two seconds of a new result, as a teacher watching the projector expects.
const LIVE_MS = 2000;

let server;
let base;
let folder;
let database;
let browser;
let code;

function result(user, score, topics, extra = {}) {
  return { user, institute: 'Escola Azul', country: 'Brasil', Score: score, Time: 9000, Dificulty: 1,
    ratio: '20/23', class: code, topics, ...extra };
}

async function send(fields) {
  const reply = await post(base, fields);
  assert.equal(reply.status, 201, reply.body);
}

function openBoard(path = `/class/${code}`, options = {}) {
  return openPage(browser, base + path, options);
}

function names(page) {
  return page.$$eval('.board[data-difficulty="1"] .name', (cells) => cells.map((c) => c.textContent));
}

before(async () => {
  ({ child: server, base, folder, database } = await startServer('zentrove-class-'));
  code = admin(database, 'class', 'new', '7B <i>Science</i>').trim();
  browser = await chromium.launch({ executablePath: browserPath, headless: true });
});

after(() => stopAll(browser, server, folder));

test('a result sent with the code appears without a reload, its markup name as text', async () => {
  const { page, context, problems } = await openBoard();
  assert.equal(await page.textContent('#class-name'), '7B <i>Science</i>');
  assert.equal(await page.textContent('#class-code'), code);
  assert.equal(await page.isVisible('.board[data-difficulty="1"] .empty'), true);
  await page.evaluate(() => { window.__sameDocument = true; });

  await send(result(MARKUP_NAME, 140, '12/12 Astronomy\n8/11 Biology'));
  await page.waitForFunction((name) => Array.from(document.querySelectorAll('.name')).some((n) => n.textContent === name),
    MARKUP_NAME, { timeout: LIVE_MS });
  await send(result('Ana', 150, '11/11 Astronomy\n9/12 Biology', { class: code.toLowerCase() }));
  await page.waitForFunction(() => document.querySelectorAll('.board[data-difficulty="1"] .entry').length === 2,
    null, { timeout: LIVE_MS });

  assert.equal(await page.evaluate(() => window.__sameDocument), true, 'the page was not reloaded');
  assert.deepEqual(await names(page), [MARKUP_NAME, 'Ana']);
  assert.equal(await page.textContent('#students'), '2');
  assert.equal(await page.isVisible('.board[data-difficulty="1"] .empty'), false);
  assert.equal(await page.locator('main img').count(), 0);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  // Astronomy 23/23, Biology 17/23, each from both students: Biology is the one the class
  // finds hardest.
  assert.equal(await page.textContent('.topic.hardest .topic-name'), 'Biology');
  assert.equal(await page.textContent('.topic.hardest .percent'), '73%');
  assert.deepEqual(problems, []);
  await context.close();
});

test('nothing is redrawn while nothing changes, and a closed class says so', async () => {
  const { page, context, problems } = await openBoard();
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  await page.evaluate(() => { window.__first = document.querySelector('.entry'); });
  await page.waitForTimeout(LIVE_MS + 500);
  assert.equal(await page.evaluate(() => window.__first.isConnected), true, 'the rows were kept as they were');
  assert.equal(await page.isVisible('#closed'), false);

  admin(database, 'class', 'close', code);
  await page.waitForSelector('#closed', { state: 'visible', timeout: LIVE_MS });
  const refused = await post(base, result('Late', 100, '20/23 Astronomy'));
  assert.equal(refused.status, 422);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the board speaks the three languages and fits a projector and a phone', async () => {
  const portuguese = await openBoard(`/class/${code}?lang=PT`);
  assert.equal(await portuguese.page.textContent('.board[data-difficulty="1"] h2'), 'Fácil');
  assert.equal(await portuguese.page.textContent('.code .label'), 'Código da turma');
  await portuguese.context.close();
  const spanish = await openBoard(`/class/${code}`, { locale: 'es-ES' });
  assert.equal(await spanish.page.getAttribute('html', 'lang'), 'es');
  assert.equal(await spanish.page.textContent('.topics h2'), 'Aciertos por tema');
  await spanish.context.close();

  for (const viewport of [{ width: 1280, height: 720 }, { width: 390, height: 844 }]) {
    const { page, context } = await openBoard(`/class/${code}`, { viewport });
    const size = await page.evaluate(() => ({ width: document.documentElement.scrollWidth, code: document
      .getElementById('class-code').getBoundingClientRect() }));
    assert.ok(size.width <= viewport.width, `nothing runs off the side at ${viewport.width}px`);
    assert.ok(size.code.right <= viewport.width && size.code.top >= 0, 'the code is in view');
    if (process.env.ZENTROVE_SCREENSHOTS) {
      await page.screenshot({ path: `${process.env.ZENTROVE_SCREENSHOTS}/class-board-${viewport.width}.png` });
    }
    await context.close();
  }
});
