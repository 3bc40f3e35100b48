// Test pages report to the server of their own origin with POST /__report.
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

// What the page script set up in this document.
window.mvScriptGlobals = function () {
  return {
    bridgeInstalled: window.__MOVEK_DESKTOP_BRIDGE_INSTALLED__ === true,
    desktop: window.__MOVEK_DESKTOP__ === true,
    scopeGuard: window.__MV_SCOPE_GUARD__ === true,
    scopeTarget: typeof window.__mvScopeTarget,
  };
};
