// The whole self-update from the application's own page: the answers
// without a download, the progress events, the refusals of install, and at
// last the start of a real installer (a small program served beside).
(async function () {
  const results = {};
  const events = [];
  await window.__DESKTOP_SHELL__.event.listen("movek://update-progress",
    (event) => events.push(JSON.stringify(event.payload)));

  results.chunkWithoutDownload = await mvCall("movek_update_chunk", { data: "QUJD" });
  results.badChunkWithoutDownload = await mvCall("movek_update_chunk", { data: "QU*D" });
  results.installWithoutDownload = await mvCall("movek_update_install", {});

  // No total: every event has percent -1. White space and padding in chunks.
  results.beginNoTotal = await mvCall("movek_update_begin", { filename: "..\\dl/Setup 2.AppImage" });
  results.chunksNoTotal = [];
  for (const data of ["QUJD", " QU\nJD\r\n", "\tRA==", "QUJD=!!", "Q", "QQ"]) {
    results.chunksNoTotal.push(await mvCall("movek_update_chunk", { data: data }));
  }
  results.badChunk = await mvCall("movek_update_chunk", { data: "QU*D" });
  results.eventsNoTotal = events.splice(0);

  // Announced 10, written 8.
  results.beginTen = await mvCall("movek_update_begin", { filename: "m.exe", total: 10 });
  results.chunkEight = await mvCall("movek_update_chunk", { data: "QUJDREVGR0g=" });
  results.installShort = await mvCall("movek_update_install", {});
  // Announced 4, written 8: percent stops at 100.
  results.beginFour = await mvCall("movek_update_begin", { filename: "b.msi", total: 4 });
  results.chunkBeyond = await mvCall("movek_update_chunk", { data: "QUJDREVGR0g=" });
  results.eventsWithTotal = events.splice(0);

  // An empty file, then one the test shortens on disk.
  results.beginEmpty = await mvCall("movek_update_begin", { filename: "empty.deb" });
  results.installEmpty = await mvCall("movek_update_install", {});
  results.beginShortened = await mvCall("movek_update_begin", { filename: "short.deb", total: 8 });
  results.chunkShortened = await mvCall("movek_update_chunk", { data: "QUJDREVGR0g=" });
  await mvReport({ event: "shorten", path: results.beginShortened.value });
  await mvSignal("shortened");
  results.installShortened = await mvCall("movek_update_install", {});

  // An .exe is started as it is, which fails here (its file is not executable).
  results.beginExe = await mvCall("movek_update_begin", { filename: "Setup.exe" });
  results.chunkExe = await mvCall("movek_update_chunk", { data: "TVqQ" });
  results.installExe = await mvCall("movek_update_install", {});

  // The real installer, in two chunks, the first in lines of 76 symbols.
  const program = new Uint8Array(await (await fetch("/installer.sh", { cache: "no-store" })).arrayBuffer());
  const cut = Math.floor(program.length / 2 / 3) * 3;
  const first = mvBase64(program.subarray(0, cut)).replace(/.{76}/g, "$&\r\n");
  const second = mvBase64(program.subarray(cut));
  results.programLength = program.length;
  events.splice(0);
  results.beginInstaller = await mvCall("movek_update_begin",
    { filename: "Kavels-Update.AppImage", total: program.length });
  results.chunksInstaller = [await mvCall("movek_update_chunk", { data: first }),
    await mvCall("movek_update_chunk", { data: second })];
  results.eventsInstaller = events.splice(0);
  await mvReport({ event: "before-install", results: results });
  const installed = await mvCall("movek_update_install", {});
  await mvReport({ event: "installed", answer: installed });
})();
