// A further window's platform page listens to the update progress, then
// goes to a foreign site.
(async function () {
  const params = new URLSearchParams(location.search);
  let listened;
  try {
    await window.__DESKTOP_SHELL__.event.listen("movek://update-progress", () => {});
    listened = { ok: true };
  } catch (error) {
    listened = { ok: false, error: String(error) };
  }
  await mvReport({ event: "further-listening", listened: listened });
  location.href = `https://${params.get("foreign")}/listener.html`;
})();
