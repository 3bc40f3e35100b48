// Holds callbacks with the ids up to the one the page before waits on, and
// reports whether any of them got an answer.
(async function () {
  const internals = window.__DESKTOP_SHELL_INTERNALS__;
  const wanted = Number(new URLSearchParams(location.search).get("callback"));
  const heard = [];
  for (let id = 0; id < wanted; ) id = internals.registerCallback((value) => heard.push(value), false);
  await mvReport({ event: "waiting" });
  await trust.sleep(6000);
  await mvReport({ event: "stale", heard: heard });
})();
