'use strict';
// What the leaderboard page and the class board share. Every stored text goes in through
// textContent, so a name is only ever shown, never run.
window.zentrovePage = Object.freeze((function () {
  function two(value) { return String(value).padStart(2, '0'); }

  // A score in seconds as minutes:seconds, as the game shows it.
  function clock(score) {
    const sign = score < 0 ? '-' : '';
    const seconds = Math.abs(Math.trunc(Number(score) || 0));
    return sign + two(Math.floor(seconds / 60)) + ':' + two(seconds % 60);
  }

  function part(tag, text, className) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text) element.textContent = text;
    return element;
  }

  // The footer's line after a poll: when the page last heard from the server, or that it did not.
  function showUpdated(status) {
    status.textContent = document.body.dataset.updated + ' ' +
      new Date().toLocaleTimeString(document.documentElement.lang);
    document.body.classList.remove('offline');
  }

  function showOffline(status) {
    status.textContent = document.body.dataset.offline;
    document.body.classList.add('offline');
  }

  return { two, clock, part, showUpdated, showOffline };
})());
