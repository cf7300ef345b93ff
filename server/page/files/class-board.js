'use strict';
// Polls the class's JSON and redraws only when it changed, in one step, so nothing flickers.
(function () {
  const { clock, part, showUpdated, showOffline } = window.zentrovePage;
  const body = document.body;
  const pollMs = Number(body.dataset.pollMs) || 1000;
  // In the page's language, which names the topics.
  const address = '/class/' + encodeURIComponent(body.dataset.code) + '.json?lang=' +
    encodeURIComponent(document.documentElement.lang);
  const status = document.getElementById('status');
  let last = null;
  // The institute and country every result shares, or null.
  let shared = null;

  function percent(value) { return Number.isInteger(value) ? value + '%' : '\u2013'; }

  function entry(record, index) {
    const li = part('li', '', index < 3 ? 'entry podium' : 'entry');
    const player = part('span', '', 'player');
    const origin = part('span', '', 'origin');
    // Said once above the boards when every result shares it.
    origin.hidden = shared !== null;
    origin.append(part('bdi', record.institute || ''), ' \u00b7 ', part('bdi', record.country || ''));
    player.append(part('bdi', record.user || '', 'name'), ' ', origin);
    li.append(part('span', String(index + 1), 'rank'), player, part('span', clock(record.Score), 'score'),
      part('span', percent(record.percent), 'accuracy'));
    return li;
  }

  function topic(share) {
    const li = part('li', '', share.hardest ? 'topic hardest' : 'topic');
    const badge = part('span', body.dataset.hardest, 'badge');
    badge.hidden = !share.hardest;
    const meter = document.createElement('meter');
    meter.min = 0;
    meter.max = 100;
    meter.value = Number(share.percent) || 0;
    li.append(part('bdi', share.name || '', 'topic-name'), badge, meter,
      part('span', String(Number(share.percent) || 0) + '%', 'percent'));
    return li;
  }

  function render(data) {
    document.getElementById('class-name').textContent = data.name || '';
    shared = data.origin && typeof data.origin === 'object' ? data.origin : null;
    const origin = document.getElementById('origin');
    origin.replaceChildren(part('bdi', shared ? shared.institute || '' : ''), ' \u00b7 ',
      part('bdi', shared ? shared.country || '' : ''));
    origin.hidden = shared === null;
    document.getElementById('students').textContent = String(Number(data.students) || 0);
    document.getElementById('results').textContent = String(Number(data.results) || 0);
    document.getElementById('closed').hidden = data.open !== false;
    // Joining is offered only while the class takes results.
    const join = document.getElementById('join');
    if (join) join.hidden = data.open === false;
    document.querySelectorAll('.board').forEach(function (board, i) {
      const records = Array.isArray(data.boards) && Array.isArray(data.boards[i]) ? data.boards[i] : [];
      board.hidden = Array.isArray(data.visible) && data.visible[i] === false;
      board.querySelector('.entries').replaceChildren(...records.map(entry));
      board.querySelector('.empty').hidden = records.length > 0;
    });
    const topics = Array.isArray(data.topics) ? data.topics : [];
    document.getElementById('topics').replaceChildren(...topics.map(topic));
    document.getElementById('no-topics').hidden = topics.length > 0;
  }

  // The board fills the screen; where its content is more than the screen holds, it scrolls.
  function fit() {
    body.classList.remove('crowded');
    const entries = Array.from(document.querySelectorAll('.board:not([hidden]) .entries'));
    const over = entries.some((list) => list.scrollHeight > list.clientHeight + 1) ||
      document.documentElement.scrollHeight > window.innerHeight + 1;
    body.classList.toggle('crowded', over);
  }

  async function poll() {
    try {
      const reply = await fetch(address, { cache: 'no-store', credentials: 'omit' });
      if (!reply.ok) throw new Error('HTTP ' + reply.status);
      const text = await reply.text();
      if (text !== last) {
        render(JSON.parse(text));
        last = text;
        fit();
      }
      showUpdated(status);
    } catch (error) {
      showOffline(status);
    } finally {
      setTimeout(poll, pollMs);
    }
  }

  window.addEventListener('resize', fit);
  fit();
  poll();
})();
