// The panel listens to the update progress, opens a further window whose
// page later goes to a foreign site, and on the test's signal makes an
// update event.
(async function () {
  const params = new URLSearchParams(location.search);
  const heard = [];
  await window.__DESKTOP_SHELL__.event.listen("movek://update-progress", (event) => heard.push(event.payload));
  await mvReport({ event: "opened", answer: await mvCall("movek_open_window", {
    url: `${location.origin}/further.html?foreign=${params.get("foreign")}`, label: "movek-battle-ev" }) });
  await mvSignal("emit");
  await mvCall("movek_update_begin", { filename: "x.deb" });
  await mvCall("movek_update_chunk", { data: "QUJD" });
  await mvSettle(async () => heard.length, (n) => n > 0);
  await mvReport({ event: "panel-heard", heard: heard });
})();
