// A frame inside the panel, holding the real key, calls the update and
// sign-in commands on both roads; it posts what it got to the panel.
(async function () {
  const params = new URLSearchParams(location.search);
  const name = params.get("name");
  const key = params.get("key");
  window.trustPanelHost = params.get("panel");
  const commands = name === "same"
    ? [["movek_update_begin", { filename: "same.deb" }], ["movek_signin_state", {}], ["movek_app_ready", {}]]
    : [["movek_update_begin", { filename: name + ".deb" }], ["movek_update_chunk", { data: "QUJD" }],
       ["movek_update_install", {}], ["movek_signin_state", {}], ["movek_app_ready", {}]];
  const messages = {};
  commands.forEach(([command, args], i) => {
    if (name !== "same") messages[command] = trust.byMessages(key, command, args, i + 1);
  });
  await trust.sleep(1500);
  const scheme = {};
  for (const [command, args] of commands) scheme[command] = await trust.byScheme(key, command, args);
  window.parent.postMessage({ trustFrame: {
    name: name,
    pageApi: typeof window.__DESKTOP_SHELL__,
    messages: messages,
    scheme: scheme,
  } }, "*");
})();
