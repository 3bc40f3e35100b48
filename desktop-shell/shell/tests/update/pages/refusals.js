// In the window "main" on the platform host: the private folder's refusals
// (the test sets the folder up before each signal), a file swapped for a
// link, a page name with a lone surrogate, and pages that are not the
// application's own: a "movek-battle-x" window and the sibling host.
(async function () {
  const params = new URLSearchParams(location.search);
  if (params.get("probe")) {
    // Not the application's own page: every update command is refused.
    await mvReport({
      event: "probe",
      from: params.get("probe"),
      begin: await mvCall("movek_update_begin", { filename: "a.deb" }),
      chunk: await mvCall("movek_update_chunk", { data: "QUJD" }),
      install: await mvCall("movek_update_install", {}),
    });
    return;
  }

  for (const step of ["symlink", "other-user", "writable", "fresh"]) {
    await mvSignal(step);
    await mvReport({ event: "folder", step: step,
      answer: await mvCall("movek_update_begin", { filename: "a.deb" }) });
  }
  await mvSignal("swapped");
  await mvReport({ event: "swapped",
    chunk: await mvCall("movek_update_chunk", { data: "QUJD" }),
    install: await mvCall("movek_update_install", {}) });

  await mvReport({ event: "surrogate",
    answer: await mvCall("movek_update_begin", { filename: "a\ud800b.AppImage" }) });

  const probe = location.origin + "/refusals.html?probe=";
  await mvReport({ event: "opened", answer: await mvCall("movek_open_window",
    { url: probe + "battle", label: "movek-battle-x" }) });
  await mvSignal("leave");
  location.href = probe.replace(location.host, params.get("sibling")) + "sibling";
})();
