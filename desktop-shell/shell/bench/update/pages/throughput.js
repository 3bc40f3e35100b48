// Hands /installer.b64 to the shell as the page's self-update does: begin,
// then chunks of ?chunk= characters, each answered before the next, until
// the last progress event has arrived. Reports the time it took.
(async function () {
  const shell = window.__DESKTOP_SHELL__;
  const params = new URLSearchParams(location.search);
  const chunkLength = Number(params.get("chunk"));
  const total = Number(params.get("total"));
  const report = (body) => fetch(location.origin + "/__report", {
    method: "POST", headers: { "Content-Type": "application/json" },
    body: JSON.stringify(Object.assign({ event: "throughput", run: params.get("run") }, body)),
  });
  try {
    const text = await (await fetch("/installer.b64", { cache: "no-store" })).text();
    const chunks = [];
    for (let at = 0; at < text.length; at += chunkLength) chunks.push(text.slice(at, at + chunkLength));
    let events = 0, lastReceived = 0, allArrived;
    const arrived = new Promise((resolve) => { allArrived = resolve; });
    await shell.event.listen("movek://update-progress", (event) => {
      events++;
      lastReceived = event.payload.received;
      if (lastReceived === total) allArrived();
    });

    const started = performance.now();
    const path = await shell.core.invoke("movek_update_begin", { filename: "bench.AppImage", total: total });
    let written = 0;
    for (const chunk of chunks) written = await shell.core.invoke("movek_update_chunk", { data: chunk });
    await arrived;
    const elapsed = performance.now() - started;
    await report({ ok: true, path: path, written: written, events: events, chunks: chunks.length,
      elapsedMs: elapsed });
  } catch (error) {
    await report({ ok: false, error: String(error) });
  }
})();
