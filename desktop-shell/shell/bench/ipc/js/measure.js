// The round-trip measurement, run in a page by the benchmark programs as the
// body of an async function with the arguments `command`, `count` and
// `payloadBytes`. It calls the command `count` times, one call after the
// other (each waits for the answer, success or error), after a warm-up, and
// returns a JSON text {calls, seconds, latenciesMs}. Pages get a coarse clock
// (1 ms), so small calls are timed in batches of ten and each batch gives
// its mean per call.
const invoke = window.__DESKTOP_SHELL__
  ? (name, args) => window.__DESKTOP_SHELL__.core.invoke(name, args)
  : window.__floorInvoke;
const args = payloadBytes > 0 ? { data: "x".repeat(payloadBytes) } : {};
const batch = payloadBytes > 0 ? 1 : 10;
const once = () => invoke(command, args).then(() => {}, () => {});
for (let i = 0; i < Math.min(20, count); i++) await once();
const latenciesMs = [];
const started = performance.now();
for (let done = 0; done < count; done += batch) {
  const before = performance.now();
  for (let i = 0; i < batch; i++) await once();
  latenciesMs.push((performance.now() - before) / batch);
}
return JSON.stringify({ calls: count, seconds: (performance.now() - started) / 1000, latenciesMs });
