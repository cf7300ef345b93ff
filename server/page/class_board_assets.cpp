// The class board's script and style.
#include "server/page/class_board.h"

namespace server {

namespace {

// Polls the class's JSON and redraws only when it changed, in one step, so nothing
// flickers. Every stored text goes in through textContent: a name is shown, never run.
constexpr std::string_view kScript = R"JS('use strict';
(function () {
  const body = document.body;
  const pollMs = Number(body.dataset.pollMs) || 1000;
  const address = '/class/' + encodeURIComponent(body.dataset.code) + '.json';
  const status = document.getElementById('status');
  let last = null;

  function two(value) { return String(value).padStart(2, '0'); }

  function clock(score) {
    const sign = score < 0 ? '-' : '';
    const seconds = Math.abs(Math.trunc(Number(score) || 0));
    return sign + two(Math.floor(seconds / 60)) + ':' + two(seconds % 60);
  }

  function part(tag, className, text) {
    const element = document.createElement(tag);
    element.className = className;
    if (text !== undefined) element.textContent = text;
    return element;
  }

  function entry(record, index) {
    const li = part('li', index < 3 ? 'entry podium' : 'entry');
    const player = part('span', 'player');
    const origin = part('span', 'origin');
    origin.append(part('bdi', '', record.institute || ''), ' \u00b7 ', part('bdi', '', record.country || ''));
    player.append(part('bdi', 'name', record.user || ''), origin);
    li.append(part('span', 'rank', String(index + 1)), player, part('span', 'score', clock(record.Score)));
    return li;
  }

  function topic(share) {
    const li = part('li', share.hardest ? 'topic hardest' : 'topic');
    const badge = part('span', 'badge', body.dataset.hardest);
    badge.hidden = !share.hardest;
    const meter = document.createElement('meter');
    meter.min = 0;
    meter.max = 100;
    meter.value = Number(share.percent) || 0;
    li.append(part('bdi', 'topic-name', share.name || ''), badge, meter,
      part('span', 'percent', String(Number(share.percent) || 0) + '%'));
    return li;
  }

  function render(data) {
    document.getElementById('class-name').textContent = data.name || '';
    document.getElementById('students').textContent = String(Number(data.students) || 0);
    document.getElementById('results').textContent = String(Number(data.results) || 0);
    document.getElementById('closed').hidden = data.open !== false;
    document.querySelectorAll('.board').forEach(function (board, i) {
      const records = Array.isArray(data.boards) && Array.isArray(data.boards[i]) ? data.boards[i] : [];
      board.querySelector('.entries').replaceChildren(...records.map(entry));
      board.querySelector('.empty').hidden = records.length > 0;
    });
    const topics = Array.isArray(data.topics) ? data.topics : [];
    document.getElementById('topics').replaceChildren(...topics.map(topic));
    document.getElementById('no-topics').hidden = topics.length > 0;
  }

  async function poll() {
    try {
      const reply = await fetch(address, { cache: 'no-store', credentials: 'omit' });
      if (!reply.ok) throw new Error('HTTP ' + reply.status);
      const text = await reply.text();
      if (text !== last) {
        render(JSON.parse(text));
        last = text;
      }
      status.textContent = body.dataset.updated + ' ' + new Date().toLocaleTimeString(document.documentElement.lang);
      body.classList.remove('offline');
    } catch (error) {
      status.textContent = body.dataset.offline;
      body.classList.add('offline');
    } finally {
      setTimeout(poll, pollMs);
    }
  }

  poll();
})();
)JS";

// Large type for the back of a room at 1280 x 720; one column on a phone.
constexpr std::string_view kStyle = R"CSS(:root { color-scheme: dark; }
* { box-sizing: border-box; }
[hidden] { display: none !important; }
body {
  margin: 0; padding: 2vh 2vw; min-height: 100vh;
  background: #0f1c2e; color: #f5f7fa;
  font-family: "DejaVu Sans", Verdana, sans-serif;
  font-size: clamp(15px, min(1.45vw, 2.6vh), 44px);
}
header {
  display: grid; grid-template-columns: minmax(0, 1fr) auto auto auto; align-items: center;
  gap: 1em 2vw; margin-bottom: 1.5vh;
}
h1 { margin: 0; font-size: 2.2em; color: #f2a541; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.code { margin: 0; text-align: center; }
.code .label { display: block; color: #c9d6e3; font-size: 0.8em; }
#class-code {
  font-family: "DejaVu Sans Mono", monospace; font-size: 2.6em; letter-spacing: 0.12em;
  background: #f5f7fa; color: #0f1c2e; padding: 0 0.3em; border-radius: 0.15em;
}
.counts { display: flex; gap: 1.2em; margin: 0; }
.counts div { text-align: center; }
.counts dt { color: #c9d6e3; font-size: 0.8em; }
.counts dd { margin: 0; font-size: 2em; font-weight: bold; font-variant-numeric: tabular-nums; }
.languages a {
  color: #f5f7fa; text-decoration: none; font-weight: bold;
  padding: 0.2em 0.5em; margin-left: 0.3em; border: 2px solid #41597a; border-radius: 0.3em;
}
.languages a[aria-current="page"] { background: #f2a541; color: #0f1c2e; border-color: #f2a541; }
#closed {
  margin: 0 0 1.5vh; padding: 0.4em 0.8em; border-radius: 0.3em;
  background: #5c1f14; color: #ffd9cf; font-weight: bold; text-align: center;
}
main { display: grid; grid-template-columns: repeat(3, minmax(0, 1fr)) minmax(0, 0.95fr); gap: 1.5vw; }
section { background: #16324f; border-radius: 0.6em; padding: 0.7em 0.8em; min-width: 0; }
h2 { margin: 0 0 0.5em; font-size: 1.35em; text-align: center; }
ol, ul { list-style: none; margin: 0; padding: 0; }
.entry { display: grid; grid-template-columns: 1.8em minmax(0, 1fr) auto; align-items: center; gap: 0.4em;
         padding: 0.25em 0.2em; }
.entry + .entry { border-top: 1px solid #23476b; }
.rank { font-weight: bold; color: #c9d6e3; text-align: center; }
.player { display: flex; flex-direction: column; min-width: 0; }
.name, .origin { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.name { font-weight: bold; }
.origin { color: #c9d6e3; font-size: 0.75em; }
.score { font-weight: bold; font-variant-numeric: tabular-nums; }
.podium { border-radius: 0.35em; }
.podium .name, .podium .score { font-size: 1.15em; }
.podium .rank { border-radius: 50%; color: #0f1c2e; width: 1.6em; height: 1.6em; line-height: 1.6em; }
.podium:nth-child(1) { background: #2b4a1f; }
.podium:nth-child(1) .rank { background: #ffd700; }
.podium:nth-child(2) .rank { background: #d7dde4; }
.podium:nth-child(3) .rank { background: #e0a36b; }
.topic { display: grid; grid-template-columns: minmax(0, 1fr) auto 3.3em; align-items: center; gap: 0.2em 0.5em;
         padding: 0.3em 0.2em; }
.topic + .topic { border-top: 1px solid #23476b; }
.topic-name { grid-column: 1 / 3; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.topic meter { grid-row: 2; grid-column: 1; width: 100%; height: 0.8em; }
.topic .badge { grid-row: 2; grid-column: 2; }
.percent { grid-row: 1 / 3; grid-column: 3; text-align: right; font-weight: bold; font-size: 1.2em;
           font-variant-numeric: tabular-nums; }
.badge { background: #ff8c69; color: #0f1c2e; font-size: 0.7em; font-weight: bold; padding: 0.1em 0.4em;
         border-radius: 0.3em; }
.hardest { background: #4a2330; border-radius: 0.35em; }
.hardest .percent { color: #ffb199; }
meter::-webkit-meter-bar { background: #0f1c2e; border: 1px solid #41597a; border-radius: 0.3em; }
meter::-webkit-meter-optimum-value { background: #5fb85f; border-radius: 0.3em; }
.hardest meter::-webkit-meter-optimum-value { background: #ff8c69; }
.empty { color: #c9d6e3; text-align: center; }
footer { margin-top: 1.5vh; color: #c9d6e3; font-size: 0.8em; }
body.offline footer { color: #ff8c69; }
@media (max-width: 900px) {
  body { font-size: 16px; padding: 12px; }
  header { grid-template-columns: minmax(0, 1fr) auto; }
  h1 { grid-column: 1 / -1; white-space: normal; font-size: 1.8em; }
  .code { text-align: left; }
  #class-code { font-size: 2em; }
  .languages { grid-column: 1 / -1; }
  main { grid-template-columns: 1fr; gap: 12px; }
}
)CSS";

}  // namespace

// The view points at a string literal, which lives as long as the program, so callers may keep it.
// In the script, the next poll is set only once the current one has ended, well or badly, so
// requests never overlap and a failed one is tried again after the same interval. The last text is
// stored after render returns, so a reply that fails to draw is drawn again next time. A score is
// a signed number of seconds: 125 shows as 02:05 and -5 as -00:05. Only an explicit false for open
// brings up the closed notice.
std::string_view classBoardScript() { return kScript; }
// Also a view of a literal, valid for the whole run. Most sizes are in em and so follow the body's
// font size: at 1280 x 720 that is the smaller of 18.56px (1.45vw) and 18.72px (2.6vh), held
// between 15px and 44px. Up to 900px wide it is a fixed 16px. The rule for hidden needs its
// !important, since any class rule that sets display would otherwise bring a hidden element back.
// Columns use minmax(0, ...) so that a long name is cut with an ellipsis instead of widening its
// column.
std::string_view classBoardStyle() { return kStyle; }

}  // namespace server
