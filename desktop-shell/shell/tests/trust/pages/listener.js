// A foreign page in the further window tries to hear the panel's events:
// through the page API, straight from the bridge, and by replacing what the
// bridge would use once an event got past its check of the document.
(async function () {
  const heard = [];
  const internals = window.__DESKTOP_SHELL_INTERNALS__;
  internals.addEventListener("movek://update-progress", (event) => heard.push({ bridge: event }));
  let listened;
  try {
    await window.__DESKTOP_SHELL__.event.listen("movek://update-progress", (event) => heard.push({ api: event }));
    listened = { ok: true };
  } catch (error) {
    listened = { ok: false, error: String(error) };
  }
  await mvReport({ event: "listener-ready", listened: listened });
  const mapGet = Map.prototype.get;
  Map.prototype.get = function (key) {
    heard.push({ mapGet: String(key) });
    return mapGet.call(this, key);
  };
  const arrayFrom = Array.from;
  Array.from = function () {
    heard.push({ arrayFrom: true });
    return arrayFrom.apply(this, arguments);
  };
  await mvSignal("emitted");
  await trust.sleep(1500);
  Map.prototype.get = mapGet;
  Array.from = arrayFrom;
  await mvReport({ event: "listener-heard", heard: heard });
})();
