// The leaderboard page's script and style.
#include "server/page/leaderboard_page.h"

namespace server {

namespace {

// Refreshes the three boards with the game's own page query. Every stored text goes in
// through textContent, so a name is only ever shown, never run.
constexpr std::string_view kScript = R"JS('use strict';
(function () {
  const body = document.body;
  const refreshMs = Number(body.dataset.refreshMs) || 5000;
  const status = document.getElementById('status');

  function two(value) { return String(value).padStart(2, '0'); }

  function clock(score) {
    const sign = score < 0 ? '-' : '';
    const seconds = Math.abs(Math.trunc(Number(score) || 0));
    return sign + two(Math.floor(seconds / 60)) + ':' + two(seconds % 60);
  }

  function cell(text, className) {
    const td = document.createElement('td');
    td.className = className;
    td.textContent = text;
    return td;
  }

  function query(difficulty) {
    return '/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=1,10' +
      '&filter=Dificulty,eq,' + encodeURIComponent(difficulty) + '&filter=ratio,nis';
  }

  function part(tag, text, className) {
    const element = document.createElement(tag);
    element.className = className;
    element.textContent = text;
    return element;
  }

  function player(record) {
    const td = document.createElement('td');
    td.className = 'player';
    const origin = document.createElement('div');
    origin.className = 'origin';
    origin.append(part('bdi', record.institute || '', 'institute'), ' \u00b7 ',
      part('bdi', record.country || '', 'country'));
    const name = part('div', '', 'name');
    name.append(part('bdi', record.user || '', ''));
    td.append(name, origin);
    return td;
  }

  function fill(board, records) {
    const rows = records.map(function (record, index) {
      const tr = document.createElement('tr');
      tr.append(cell(String(index + 1), 'rank'), player(record), cell(clock(record.Score), 'score'));
      return tr;
    });
    board.querySelector('tbody').replaceChildren(...rows);
    board.querySelector('.empty').hidden = rows.length > 0;
  }

  async function load(board) {
    const reply = await fetch(query(board.dataset.difficulty), { cache: 'no-store', credentials: 'omit' });
    if (!reply.ok) throw new Error('HTTP ' + reply.status);
    const page = await reply.json();
    return Array.isArray(page.Fusewick) ? page.Fusewick : [];
  }

  async function refresh() {
    const boards = Array.from(document.querySelectorAll('.board'));
    try {
      const lists = await Promise.all(boards.map(load));
      boards.forEach(function (board, i) { fill(board, lists[i]); });
      status.textContent = body.dataset.updated + ' ' +
        new Date().toLocaleTimeString(document.documentElement.lang);
      body.classList.remove('offline');
    } catch (error) {
      status.textContent = body.dataset.offline;
      body.classList.add('offline');
    } finally {
      setTimeout(refresh, refreshMs);
    }
  }

  setTimeout(refresh, refreshMs);
})();
)JS";

// Large type and strong contrast, for a projector at the back of a room.
constexpr std::string_view kStyle = R"CSS(:root { color-scheme: dark; }
* { box-sizing: border-box; }
body {
  margin: 0; padding: 2vh 2vw; min-height: 100vh;
  background: #0f1c2e; color: #f5f7fa;
  font-family: "DejaVu Sans", Verdana, sans-serif;
  font-size: clamp(16px, 1.35vw, 48px);
}
header { display: flex; align-items: center; justify-content: space-between; gap: 2vw; }
h1 { margin: 0 0 2vh; font-size: 2.2em; color: #f2a541; }
.languages a {
  color: #f5f7fa; text-decoration: none; font-weight: bold;
  padding: 0.2em 0.5em; margin-left: 0.3em; border: 2px solid #41597a; border-radius: 0.3em;
}
.languages a[aria-current="page"] { background: #f2a541; color: #0f1c2e; border-color: #f2a541; }
.boards { display: grid; grid-template-columns: repeat(3, minmax(0, 1fr)); gap: 2vw; }
.board { background: #16324f; border-radius: 0.6em; padding: 0.8em 1em; }
h2 { margin: 0 0 0.5em; font-size: 1.6em; text-align: center; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
col.rank { width: 2.4em; }
col.score { width: 4.4em; }
th, td { padding: 0.3em 0.3em; text-align: left; vertical-align: middle; }
th { color: #9fb3c8; font-size: 0.75em; font-weight: normal; border-bottom: 2px solid #41597a;
     white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
tbody tr + tr td { border-top: 1px solid #23476b; }
.rank, .score { text-align: right; }
td.score { font-variant-numeric: tabular-nums; font-weight: bold; font-size: 1.15em; }
td.rank { font-weight: bold; color: #9fb3c8; }
.name, .origin { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.name { font-weight: bold; font-size: 1.1em; }
.origin { color: #c9d6e3; font-size: 0.8em; }
tbody tr:nth-child(1) td.rank { color: #ffd700; }
tbody tr:nth-child(2) td.rank { color: #d7dde4; }
tbody tr:nth-child(3) td.rank { color: #e0a36b; }
.empty { color: #9fb3c8; text-align: center; }
footer { margin-top: 2vh; color: #9fb3c8; font-size: 0.8em; }
body.offline footer { color: #ff8c69; }
@media (max-width: 900px) { .boards { grid-template-columns: 1fr; } }
)CSS";

}  // namespace

// The script text relies on the markup of leaderboardHtml: the data attributes on the body, the
// status element, and a tbody and an .empty paragraph in every board. It waits one interval before
// its first query, since the page arrives with its rows filled in. Promise.all holds back the
// redraw until all the lists have come, so one failed query leaves every board's old rows in place
// and shows the offline text. The next timer is set in finally, after success or failure, so two
// refreshes never overlap and an error does not end the cycle.
std::string_view leaderboardScript() { return kScript; }
// The style text is tied by class names to the rows that appendRow writes and to those the script
// builds, so renaming a class means changing all three. The grid's three columns match
// kBoardCount, and fall to one column at 900px or less. With the fixed table layout the widths
// come from the col elements, so a long name is cut with an ellipsis instead of pushing the score
// out of view. The offline class that the script puts on the body recolours the footer, where the
// status text sits. The first three ranks get their colours from row position, so rows must stay
// in ranking order.
std::string_view leaderboardStyle() { return kStyle; }

}  // namespace server
