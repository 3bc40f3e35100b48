// Reports what the previous visit stored, then stores a value again. The
// request after setting the cookie makes sure the network side has it before
// the report goes out.
(async function () {
  var visit = Number(new URLSearchParams(location.search).get('visit') || '0');
  var seen = { cookie: document.cookie, stored: localStorage.getItem('mark') };
  document.cookie = 'mark=1; max-age=3600';
  localStorage.setItem('mark', 'set');
  await fetch('common.js', { cache: 'no-store' });
  report('storage-' + visit, seen);
})();
