// Run in a page by the test host. `plan` is a JSON text
// {calls: [...], timeoutMs}; each call is one of
//   {command, args} or {command, bytes}  invoke through the page API
//   {command, argsJson}                  the same with the arguments' JSON
//                                        text (for values the host's own
//                                        JSON reader refuses, such as lone
//                                        surrogates)
//   {listen: name}                       start listening for an event
//   {received: name, count}              the payloads heard so far (waits
//                                        up to timeoutMs for `count` of them)
//   {global: name}                       the page global `name`, once it is
//                                        set (up to timeoutMs)
// The calls run one after the other; the answer is a JSON text with one
// result per call: {ok: true, value}, {ok: false, error}, {pending: true}
// when the call was not answered in time, {noApi: true} without a page API,
// {events: [...]} or {global: value}.
const { calls, timeoutMs } = JSON.parse(plan);
const heard = (window.__testHostHeard = window.__testHostHeard || {});
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function settle(promise) {
  const answered = promise.then(
    (value) => ({ ok: true, value: value === undefined ? null : value }),
    (error) => ({ ok: false, error: String(error) }));
  const late = sleep(timeoutMs).then(() => ({ pending: true }));
  return Promise.race([answered, late]);
}

async function run(call, api) {
  if (call.received !== undefined) {
    const deadline = Date.now() + timeoutMs;
    while ((heard[call.received] || []).length < call.count && Date.now() < deadline) await sleep(20);
    return { events: heard[call.received] || [] };
  }
  if (call.global !== undefined) {
    const deadline = Date.now() + timeoutMs;
    while (window[call.global] === undefined && Date.now() < deadline) await sleep(20);
    return { global: window[call.global] === undefined ? null : window[call.global] };
  }
  if (!api) return { noApi: true };
  if (call.listen !== undefined) {
    return settle(api.event.listen(call.listen, (event) => {
      (heard[call.listen] = heard[call.listen] || []).push(event.payload);
    }).then(() => null));
  }
  const args = call.bytes !== undefined ? new Uint8Array(call.bytes)
    : call.argsJson !== undefined ? JSON.parse(call.argsJson) : call.args;
  return settle(api.core.invoke(call.command, args));
}

const results = [];
for (const call of calls) results.push(await run(call, window.__DESKTOP_SHELL__));
return JSON.stringify(results);
