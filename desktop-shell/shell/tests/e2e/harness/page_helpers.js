// Helpers every test page may load from /__harness/page_helpers.js, which the
// HTTPS stub serves on any host. They never throw into the page.

// Reports to the server of the page's own origin with POST /__report. The
// origin, not a relative address: fetch refuses addresses that carry user
// information, which a page's own address may.
window.mvReport = function (body) {
  return fetch(location.origin + "/__report", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
    keepalive: true,
  });
};

window.mvSleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Calls a page command; the answer as {ok, value} or {ok, error}.
window.mvCall = function (name, args) {
  try {
    return window.__DESKTOP_SHELL__.core.invoke(name, args).then(
      (value) => ({ ok: true, value: value === undefined ? null : value }),
      (error) => ({ ok: false, error: String(error) }));
  } catch (error) {
    return Promise.resolve({ ok: false, error: "no page API: " + error });
  }
};

// Resolves once the test has raised the signal `name` (GET /signal/<name>
// answers 200).
window.mvSignal = async function (name) {
  for (;;) {
    const reply = await fetch(location.origin + "/signal/" + name, { cache: "no-store" });
    if (reply.ok) return;
    await window.mvSleep(50);
  }
};

// Polls `read` until `done` holds for its value, or about three seconds
// passed; resolves with the last value.
window.mvSettle = async function (read, done) {
  let value;
  for (let tries = 0; tries < 60; tries++) {
    value = await read();
    if (done(value)) break;
    await window.mvSleep(50);
  }
  return value;
};

// What the shell gave the page before it loaded.
window.mvPageGlobals = function () {
  const read = (name) => (name in window ? window[name] : null);
  return {
    panelUrl: read("__MV_PANEL_URL"),
    panelUrlType: typeof window.__MV_PANEL_URL,
    bootLang: read("__MV_BOOT_LANG"),
    bootLangType: typeof window.__MV_BOOT_LANG,
    hasBootLang: "__MV_BOOT_LANG" in window,
  };
};

// What the page script set up in this document.
window.mvScriptGlobals = function () {
  return {
    bridgeInstalled: window.__MOVEK_DESKTOP_BRIDGE_INSTALLED__ === true,
    desktop: window.__MOVEK_DESKTOP__ === true,
    scopeGuard: window.__MV_SCOPE_GUARD__ === true,
    scopeTarget: typeof window.__mvScopeTarget,
  };
};
