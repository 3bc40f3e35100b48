// The panel page again, after the slow load. Then a call by script message
// that answers late, and a navigation before its answer: the next document
// must not get it.
(async function () {
  await mvReport({ event: "arrived", ready: await mvCall("movek_app_ready", {}) });
  const internals = window.__DESKTOP_SHELL_INTERNALS__;
  const key = await trust.stealKey();
  const callback = internals.registerCallback(() => {}, true);
  document.dispatchEvent(new CustomEvent("desktop-shell:post", { detail: {
    command: "movek_signin_forget", key: key, id: "before-" + callback, callback: callback, argsJson: "{}" } }));
  await mvReport({ event: "left", callback: callback });
  location.replace(`${location.origin}/stale.html?callback=${callback}`);
})();
