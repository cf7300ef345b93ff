// Measures the web game in headless Chromium against a real leaderboard server (never
// asserted): bytes of a first and a second visit as transferred (compressed), page load to the
// first drawn frame, the quiz screen's frame time and the wasm heap at the end of a match.
//   node web_bench.mjs   (ZENTROVE_RANKINGS_BIN, ZENTROVE_CHROMIUM, ZENTROVE_PLAY_FOLDER set)
import { rmSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { browserPath, startServer } from '../../../../server/tests/browser/rankings_server.mjs';

const frameRuns = 600;
const answerPause = 1.2;  // game seconds after an answer

const { child, base, folder } = await startServer('zentrove-web-bench-', ['--play', process.env.ZENTROVE_PLAY_FOLDER]);
const browser = await chromium.launch({ executablePath: browserPath, headless: true });

// One visit: the bytes the page's requests took off the network and the time to the first frame.
async function visit(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  const started = Date.now();
  const firstFrame = new Promise((done) => page.on('console', (m) => {
    if (m.text() === 'First frame shown') done(Date.now() - started);
  }));
  await page.goto(base + '/play/');
  const ms = await firstFrame;
  await page.waitForFunction(() => window.zentroveStarted === true);
  await page.waitForTimeout(1500);  // the worker's install and the first requests settle
  return { page, bytes, ms };
}

const driver = async (page, command) => JSON.parse(await page.evaluate((l) => window.zentroveDriver(l), JSON.stringify(command)));

const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
const first = await visit(context);
await first.page.evaluate(() => navigator.serviceWorker.ready);
await first.page.close();
const second = await visit(context);
const page = second.page;

// A match through the driver: English, Mathematics, every answer right.
await driver(page, { cmd: 'setpref', key: 'Language', value: 'EN' });
await driver(page, { cmd: 'setpref', key: 'Database', value: 'DataBase-Zentrove_EN.db' });
await driver(page, { cmd: 'setpref', key: 'Grupos', value: '{"Grupos":[7]}' });
await driver(page, { cmd: 'load', screen: 'Quiz' });
await driver(page, { cmd: 'frames', n: 5 });
const timed = await page.evaluate((n) => {
  const t = performance.now();
  window.zentroveDriver(JSON.stringify({ cmd: 'frames', n }));
  return (performance.now() - t) / n;
}, frameRuns);
const cards = () => driver(page, { cmd: 'components' }).then((r) => r.components.find((c) => c.type === 'Cards'));
const panel = (await cards()).fields.Resultado;
for (let i = 0; i < 40; ++i) {
  if ((await driver(page, { cmd: 'get', path: panel })).object.visible) break;
  const c = await cards();
  await driver(page, { cmd: 'click', path: c.fields.respostas[c.fields.correctIndex] });
  await driver(page, { cmd: 'advance', seconds: answerPause });
}
const won = (await driver(page, { cmd: 'get', path: panel })).object.visible;
const heap = await page.evaluate(() => Module.HEAPU8.length);

console.log(JSON.stringify({
  firstVisitBytes: first.bytes, secondVisitBytes: second.bytes,
  firstVisitToFirstFrameMs: first.ms, secondVisitToFirstFrameMs: second.ms,
  quizFrameMs: Number(timed.toFixed(3)), matchWon: won, wasmHeapBytesAtMatchEnd: heap,
}, null, 1));
await browser.close();
child.kill('SIGTERM');
rmSync(folder, { recursive: true, force: true });
