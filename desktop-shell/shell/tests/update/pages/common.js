// Helpers of the update test pages: calls that never throw, reports to the
// page's own server, and signals the test gives by making a path answer.
window.mvCall = function (command, args) {
  return window.__DESKTOP_SHELL__.core.invoke(command, args).then(
    (value) => ({ ok: true, value: value === undefined ? null : value }),
    (error) => ({ ok: false, error: String(error) }));
};

window.mvReport = function (body) {
  return fetch(location.origin + "/__report", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
    keepalive: true,
  });
};

// Resolves once GET /signal/<name> answers 200.
window.mvSignal = async function (name) {
  for (;;) {
    const reply = await fetch(location.origin + "/signal/" + name, { cache: "no-store" });
    if (reply.ok) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
};

window.mvBase64 = function (bytes) {
  let text = "";
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
  }
  return btoa(text);
};
