// A foreign page in the further window tries to hear the panel's events:
// through the page API, straight from the bridge, and from the DOM events
// between the bridge and the layer.
(async function () {
  const heard = [];
  const internals = window.__DESKTOP_SHELL_INTERNALS__;
  internals.addEventListener("movek://update-progress", (event) => heard.push({ bridge: event }));
  document.addEventListener("desktop-shell:event", (event) => heard.push({ dom: event.detail }));
  let listened;
  try {
    await window.__DESKTOP_SHELL__.event.listen("movek://update-progress", (event) => heard.push({ api: event }));
    listened = { ok: true };
  } catch (error) {
    listened = { ok: false, error: String(error) };
  }
  await mvReport({ event: "listener-ready", listened: listened });
  await mvSignal("emitted");
  await trust.sleep(1500);
  await mvReport({ event: "listener-heard", heard: heard });
})();
