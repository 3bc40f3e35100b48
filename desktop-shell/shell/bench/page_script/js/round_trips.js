// Run in a page as the body of an async function with the arguments
// `command`, `args` (a JSON text) and `count`: calls the command `count`
// times, one after the other, after a warm-up, and returns a JSON text
// {calls, seconds, failures, latenciesMs}. Pages get a coarse clock, so calls
// are timed in batches of five and each batch gives its mean per call.
const invoke = (name, value) => window.__DESKTOP_SHELL__.core.invoke(name, value);
const values = JSON.parse(args);
let failures = 0;
const once = () => invoke(command, values).then(() => {}, () => { failures++; });
for (let i = 0; i < 5; i++) await once();
failures = 0;
const batch = 5;
const latenciesMs = [];
const started = performance.now();
for (let done = 0; done < count; done += batch) {
  const before = performance.now();
  for (let i = 0; i < batch; i++) await once();
  latenciesMs.push((performance.now() - before) / batch);
}
return JSON.stringify({ calls: count, seconds: (performance.now() - started) / 1000, failures, latenciesMs });
