// The teacher's page in a real headless Chromium: a class's results with their answers,
// every control reached by Tab with a visible focus ring, the class closed and reopened by
// keyboard alone, every text at WCAG AA contrast, and no request of the page naming its
// secret link to anyone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { browserPath, openPage, post, serverBin, startServer, stopAll } from './rankings_server.mjs';

let server;
let base;
let folder;
let browser;
let code;
let link;

// The admin command's whole output: the code on standard output, the link beside it.
function makeClass(database, name) {
  const run = spawnSync(serverBin, ['admin', '--database', database, 'class', 'new', name], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const token = (run.stdout + run.stderr).match(/\/teacher\/([A-Za-z0-9_-]{43})/);
  assert.ok(token, run.stdout + run.stderr);
  return { code: run.stdout.slice(0, 6), link: `/teacher/${token[1]}` };
}

async function form(path, fields) {
  const reply = await fetch(base + path, {
    method: 'POST', redirect: 'manual', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(fields).toString(),
  });
  assert.equal(reply.status, 303, await reply.text());
}

function played(user, country, revision, answers) {
  const topics = new Map();
  for (const [question, , right] of answers) {
    const group = Math.floor(question / 100);
    const [r, shown] = topics.get(group) || [0, 0];
    topics.set(group, [r + right, shown + 1]);
  }
  const right = answers.filter((a) => a[2]).length;
  return {
    user, institute: 'Escola Municipal Professora Maria da Conceição', country, Score: 120, Time: 9000,
    Dificulty: 2, ratio: `${right}/${answers.length}`, class: code, classRevision: revision,
    topics: [...topics].map(([g, [r, s]]) => `${r}/${s} ${g}`).join('\n'),
    answers: answers.map(([q, c, r]) => `${q} ${c} ${r}`).join('\n'),
  };
}

before(async () => {
  let database;
  ({ child: server, base, folder, database } = await startServer('zentrove-teacher-'));
  ({ code, link } = makeClass(database, '7º B Ciências — Turma da manhã'));
  await form(`${link}?lang=EN`, [['action', 'settings'], ['group', '1'], ['group', '2'], ['chances', '2'], ['same', '1']]);
  const settings = (await (await fetch(`${base}${link}.json`)).json()).settings;
  const q = settings.questions;
  const students = [['Maximiliana Albuquerque', 'Brasil'], ['Ana', 'Portugal'], ['<b>Bea</b>', 'España']];
  for (const [i, [user, country]] of students.entries()) {
    const reply = await post(base, played(user, country, settings.revision,
      [[q[0], 'a', 0], [q[1], 'b', 1], [q[2], i ? 'c' : '-', 0], [q[3], 'd', i % 2], [q[4], 'b', 1]]));
    assert.equal(reply.status, 201, reply.body);
  }
  browser = await chromium.launch({ executablePath: browserPath, headless: true });
});

after(() => stopAll(browser, server, folder));

// What Tab reaches, in order, with how its focus shows: the first full round of the page.
async function tabRound(page) {
  const reached = [];
  for (let i = 0; i < 200; ++i) {
    await page.keyboard.press('Tab');
    const seen = await page.evaluate(() => {
      const el = document.activeElement;
      if (!el || el === document.body) return null;
      if (!el.dataset.tabSeen) el.dataset.tabSeen = String(Math.random());
      const style = getComputedStyle(el);
      return { id: el.dataset.tabSeen, tag: el.tagName, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
    if (!seen || reached.some((r) => r.id === seen.id)) break;
    reached.push(seen);
  }
  return reached;
}

test('every control is reached by Tab with a visible focus ring', async () => {
  const { page, context, problems } = await openPage(browser, `${base}${link}?lang=EN`);
  // A group of radio buttons is one stop of Tab; the arrows move within it.
  const controls = await page.$$eval('a[href], button, input:not([type=hidden])', (all) => new Set(all.map((c) =>
    (c.type === 'radio' ? `radio:${c.name}` : c))).size);
  const reached = await tabRound(page);
  assert.equal(reached.length, controls, `Tab reached ${reached.length} of ${controls} controls`);
  for (const r of reached) assert.ok(r.outline !== 'none' && r.width >= 2, `${r.tag} shows its focus (${r.outline} ${r.width}px)`);
  await page.focus('input[name=chances][value="2"]');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.value), '1');
  assert.equal(await page.isChecked('input[name=chances][value="1"]'), true);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the teacher closes and reopens the class by keyboard alone', async () => {
  const { page, context, problems } = await openPage(browser, `${base}${link}?lang=PT`);
  await page.focus('.state-change button');
  await page.keyboard.press('Enter');
  await page.waitForURL(/done=close/);
  assert.equal(await page.textContent('#class-state'), 'Encerrada');
  assert.equal(await page.textContent('#notice'), 'A turma está encerrada.');
  await page.focus('.state-change button');
  await page.keyboard.press('Space');
  await page.waitForURL(/done=reopen/);
  assert.equal(await page.textContent('#class-state'), 'Aberta');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page shows the class in the teacher language at AA contrast, markup names as text', async () => {
  for (const [lang, heading] of [['EN', 'Questions the class saw (5)'], ['PT', 'Perguntas que a turma viu (5)'],
    ['SP', 'Preguntas que vio la clase (5)']]) {
    const { page, context, problems } = await openPage(browser, `${base}${link}?lang=${lang}`,
      { viewport: { width: 1280, height: 900 } });
    assert.equal(await page.textContent('#questions-title'), heading);
    assert.equal(await page.textContent('h1'), '7º B Ciências — Turma da manhã');
    assert.equal(await page.locator('#students tbody th', { hasText: '<b>Bea</b>' }).count(), 1);
    assert.equal(await page.locator('main b').count(), 0);
    // Every text against the first opaque background behind it.
    const low = await page.evaluate(() => {
      const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
      const lum = ([r, g, b]) => [r, g, b].map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; })
        .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
      const out = [];
      for (const el of document.querySelectorAll('body *')) {
        if (![...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
        let bg = el;
        while (bg && (rgb(getComputedStyle(bg).backgroundColor)[3] === 0)) bg = bg.parentElement;
        const back = bg ? rgb(getComputedStyle(bg).backgroundColor) : [255, 255, 255];
        const [a, b] = [lum(rgb(getComputedStyle(el).color)), lum(back)].sort((x, y) => y - x);
        const ratio = (a + 0.05) / (b + 0.05);
        if (ratio < 4.5) out.push(`${el.tagName}.${el.className} ${ratio.toFixed(2)}: ${el.textContent.slice(0, 30)}`);
      }
      return out;
    });
    assert.deepEqual(low, []);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 1280, 'nothing runs off the side');
    if (process.env.ZENTROVE_SCREENSHOTS) {
      await page.screenshot({ path: `${process.env.ZENTROVE_SCREENSHOTS}/teacher-page-${lang}.png`, fullPage: true });
    }
    assert.deepEqual(problems, []);
    await context.close();
  }
  const phone = await openPage(browser, `${base}${link}?lang=SP`, { viewport: { width: 390, height: 844 } });
  assert.ok(await phone.page.evaluate(() => document.documentElement.scrollWidth) <= 390, 'a phone needs no sideways scroll');
  if (process.env.ZENTROVE_SCREENSHOTS) {
    await phone.page.screenshot({ path: `${process.env.ZENTROVE_SCREENSHOTS}/teacher-page-phone.png`, fullPage: true });
  }
  await phone.context.close();
});

test('the page asks nothing of anyone with its link in a Referer', async () => {
  const { page, context } = await openPage(browser, 'about:blank');
  const referers = [];
  page.on('request', (request) => referers.push(request.headers().referer || ''));
  await page.goto(`${base}${link}`);
  await page.click('nav.links a:first-child');
  await page.waitForURL(new RegExp(`/class/${code}`));
  assert.ok(referers.length >= 3, referers.join());
  assert.deepEqual(referers.filter((r) => r.includes('/teacher/')), []);
  await context.close();
});
