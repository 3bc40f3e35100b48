// Test pages report to the server of their own origin with POST /__report.
// The origin, not a relative address: fetch refuses addresses that carry
// user information, which a page's own address may.
window.mvReport = function (body) {
  return fetch(location.origin + "/__report", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
    keepalive: true,
  });
};

// What the shell gave the page before it loaded.
window.mvPageGlobals = function () {
  const read = (name) => (name in window ? window[name] : null);
  return {
    panelUrl: read("__MV_PANEL_URL"),
    panelUrlType: typeof window.__MV_PANEL_URL,
    bootLang: read("__MV_BOOT_LANG"),
    bootLangType: typeof window.__MV_BOOT_LANG,
  };
};
