// In the window "movek-battle-x": movek_window_ctl on its own window, each op
// followed by what the window queries read back once it settled.
(async function () {
  const steps = [];
  const size = async () => (await mvCall("plugin:window|inner_size", {})).value;
  const flag = async (query) => (await mvCall("plugin:window|" + query, {})).value;
  const position = async () => (await mvCall("plugin:window|outer_position", {})).value;
  const sized = async (width, height) => mvSettle(size, (s) => s && s.width === width && s.height === height);

  async function ctl(args, settle) {
    const answer = await mvCall("movek_window_ctl", args);
    const step = { args: args, answer: answer };
    if (settle) Object.assign(step, await settle());
    steps.push(step);
  }
  const sizeOf = (w, h) => async () => ({ size: await sized(w, h), position: await position(),
    maximized: await flag("is_maximized"), fullscreen: await flag("is_fullscreen") });

  await ctl({ op: "size" }, sizeOf(1280, 800));
  await ctl({ op: "size", width: 100, height: 10000 }, sizeOf(320, 4320));
  await ctl({ op: "size", width: -5 }, sizeOf(320, 800));
  await ctl({ op: "size", height: 600 }, sizeOf(1280, 600));
  await ctl({ op: "maximize" }, async () => ({ maximized: await flag("is_maximized") }));
  await ctl({ op: "size" }, sizeOf(1280, 800));
  await ctl({ op: "fullscreen" }, async () => ({
    fullscreen: await mvSettle(() => flag("is_fullscreen"), (v) => v === true) }));
  await ctl({ op: "size", width: 700, height: 500 }, sizeOf(700, 500));
  await ctl({ op: "frameless" }, async () => ({ decorated: await flag("is_decorated") }));
  await ctl({ op: "framed" }, async () => ({ decorated: await flag("is_decorated") }));
  for (const op of ["Size", "FRONT", "", "size ", " close"]) await ctl({ op: op });
  await ctl({}, null);
  await ctl({ op: 5 }, null);
  await mvReport({ event: "ctl", steps: steps });

  // Hidden by the test, then brought to the front.
  await mvSignal("hidden");
  await ctl({ op: "front" }, async () => ({
    visible: await mvSettle(() => flag("is_visible"), (v) => v === true) }));
  await mvReport({ event: "front", step: steps[steps.length - 1] });
  await mvSignal("close");
  await mvCall("movek_window_ctl", { op: "close" });
})();
