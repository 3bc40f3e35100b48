// Helpers of the window test pages: calls that never throw, reports to the
// page's own server, and signals the test gives by making a path answer.
window.mvCall = function (command, args) {
  return window.__DESKTOP_SHELL__.core.invoke(command, args).then(
    (value) => ({ ok: true, value: value === undefined ? null : value }),
    (error) => ({ ok: false, error: String(error) }));
};

window.mvReport = function (body) {
  return fetch(location.origin + "/__report", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
    keepalive: true,
  });
};

// Resolves once GET /signal/<name> answers 200.
window.mvSignal = async function (name) {
  for (;;) {
    const reply = await fetch(location.origin + "/signal/" + name, { cache: "no-store" });
    if (reply.ok) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
};

// Polls `read` until `done` holds for its value, or about three seconds
// passed; resolves with the last value.
window.mvSettle = async function (read, done) {
  let value;
  for (let tries = 0; tries < 60; tries++) {
    value = await read();
    if (done(value)) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return value;
};

// What a page was given before it loaded.
window.mvPageGlobals = function () {
  return {
    panelUrl: "__MV_PANEL_URL" in window ? window.__MV_PANEL_URL : null,
    bootLangType: typeof window.__MV_BOOT_LANG,
    hasBootLang: "__MV_BOOT_LANG" in window,
  };
};
