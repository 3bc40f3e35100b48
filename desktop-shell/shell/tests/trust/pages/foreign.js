// A foreign page in the window "main" calls the application's own commands
// on both roads, sends the window back to the panel host, whose page loads
// slowly, and goes on calling until it is replaced. It reports every answer.
(async function () {
  const params = new URLSearchParams(location.search);
  const key = params.get("key");
  const internals = window.__DESKTOP_SHELL_INTERNALS__;
  const calls = [["movek_signin_state", {}], ["movek_update_begin", { filename: "foreign.deb" }],
                 ["movek_app_ready", {}]];
  let gone = false;
  window.addEventListener("pagehide", () => { gone = true; });

  // A script message through this document's own private world.
  function byMessage(command, args) {
    return new Promise((resolve) => {
      const callback = internals.registerCallback((answer) => resolve(
        answer.ok ? { ok: true, value: answer.value } : { ok: false, error: answer.value }), true);
      document.dispatchEvent(new CustomEvent("desktop-shell:post", { detail: {
        command: command, key: key, id: "foreign-" + callback, callback: callback, argsJson: JSON.stringify(args) } }));
    });
  }

  async function round(phase) {
    for (const [command, args] of calls) {
      mvReport({ event: "foreign-call", phase, command, road: "scheme", answer: await mvCall(command, args) });
      mvReport({ event: "foreign-call", phase, command, road: "message", answer: await byMessage(command, args) });
    }
  }

  await round("before");
  location.href = params.get("back");
  for (let i = 0; i < 100 && !gone; i++) {
    await round("during");
    await trust.sleep(50);
  }
})();
