// In the window "main": movek_open_window's refusals and label rules, label
// "main", a second call for an open label, calls for one new label at once,
// and a window on another port.
(async function () {
  const params = new URLSearchParams(location.search);
  const host = location.hostname;
  const port = params.get("port");
  const further = (who, at) => "https://" + (at || host) + "/further.html?who=" + who;
  const open = (args) => mvCall("movek_open_window", args);
  const labels = async () => (await mvCall("plugin:window|get_all_windows", {})).value;
  const query = async (name, label) => (await mvCall("plugin:window|" + name, { label: label })).value;
  const results = {};

  results.refusals = [];
  for (const url of ["http://" + host + "/further.html", "https://beta." + host + "/further.html",
    "https://" + params.get("sibling") + "/further.html", "/further.html", "further.html", "",
    "https://" + host + ".evil.example/", "wss://" + host + "/"]) {
    results.refusals.push({ url: url, answer: await open({ url: url, label: "never" }) });
  }
  results.missingUrl = await open({ label: "never" });
  results.wrongWidth = await open({ url: further("x"), width: "200" });
  results.labelsAfterRefusals = await labels();

  results.blanks = await open({ url: further("blanks"), label: " ab !c! ", title: "" });
  results.long = await open({ url: further("long"), label: "y".repeat(60), title: "Given" });
  results.bangs = await open({ url: further("bangs"), label: "!!!" });
  results.portWindow = await open({ url: "https://" + host + ":" + port + "/further.html?who=port",
    label: "movek-battle-port", width: 200 });
  results.labels = await labels();
  results.titles = {};
  for (const label of ["abc", "y".repeat(48), "movek-game", "movek-battle-port"]) {
    results.titles[label] = await query("title", label);
  }
  results.portSize = await mvSettle(() => query("inner_size", "movek-battle-port"),
    (s) => s && s.width === 480 && s.height === 800);

  // An open label: raised, nothing else changes.
  const mainBefore = { title: await query("title", "main"), size: await query("inner_size", "main"),
    href: location.href };
  results.againMain = await open({ url: further("main-again"), label: "main", width: 600, height: 600,
    title: "Other" });
  results.againPort = await open({ url: further("port-again"), label: "movek-battle-port", width: 900,
    height: 900, title: "Other" });
  await new Promise((resolve) => setTimeout(resolve, 500));
  results.mainBefore = mainBefore;
  results.mainAfter = { title: await query("title", "main"), size: await query("inner_size", "main"),
    href: location.href };
  results.portAfter = { title: await query("title", "movek-battle-port"),
    size: await query("inner_size", "movek-battle-port") };
  results.labelsAfterAgain = await labels();

  // Calls for one new label at the same moment: one window, every call answered null.
  const twins = [];
  for (let i = 1; i <= 8; i++) twins.push(open({ url: further("twin-" + i), label: "movek-battle-twin" }));
  results.twins = await Promise.all(twins);
  results.labelsAfterTwins = await labels();

  results.ctlWindow = await open({ url: "https://" + host + "/ctl.html", label: "movek-battle-x",
    width: 640, height: 480, title: "ctl" });
  await mvReport({ event: "main", results: results });

  await mvSignal("closed");
  await mvReport({ event: "after-close", labels: await labels() });
})();
