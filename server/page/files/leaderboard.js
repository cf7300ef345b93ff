'use strict';
// Refreshes the three boards with the game's own page query.
(function () {
  const { clock, part, showUpdated, showOffline } = window.zentrovePage;
  const body = document.body;
  const refreshMs = Number(body.dataset.refreshMs) || 5000;
  const status = document.getElementById('status');

  function query(difficulty) {
    return '/api.php/Fusewick?transform=1&order[]=Score&order[]=Time&page=1,10' +
      '&filter=Dificulty,eq,' + encodeURIComponent(difficulty) + '&filter=ratio,nis';
  }

  function player(record) {
    const td = part('td', '', 'player');
    const origin = part('div', '', 'origin');
    origin.append(part('bdi', record.institute || '', 'institute'), ' \u00b7 ',
      part('bdi', record.country || '', 'country'));
    const name = part('div', '', 'name');
    name.append(part('bdi', record.user || ''));
    td.append(name, origin);
    return td;
  }

  function fill(board, records) {
    const rows = records.map(function (record, index) {
      const tr = document.createElement('tr');
      tr.append(part('td', String(index + 1), 'rank'), player(record), part('td', clock(record.Score), 'score'));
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
      showUpdated(status);
    } catch (error) {
      showOffline(status);
    } finally {
      setTimeout(refresh, refreshMs);
    }
  }

  setTimeout(refresh, refreshMs);
})();
