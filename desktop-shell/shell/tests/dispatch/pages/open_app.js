// Asks the shell for a second copy of the application on ?target= and
// reports the answer to this page's own server (POST /__report).
(function () {
  const target = new URLSearchParams(location.search).get("target");
  const report = (body) => fetch(location.origin + "/__report", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(Object.assign({ event: "open-app-window" }, body)),
  });
  window.__DESKTOP_SHELL__.core.invoke("movek_open_app_window", { url: target }).then(
    (value) => report({ ok: true, value: value === undefined ? null : value }),
    (error) => report({ ok: false, error: String(error) }));
})();
