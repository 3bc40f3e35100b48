// Run in a page as the body of an async function once its load has finished:
// navigation start to DOMContentLoaded and to the load event, in ms, as a
// JSON text {dcl, load}.
const entry = () => performance.getEntriesByType("navigation")[0];
for (let waited = 0; waited < 5000 && !(entry() && entry().loadEventEnd > 0); waited += 5) {
  await new Promise((resolve) => setTimeout(resolve, 5));
}
const timing = entry();
if (!timing) {
  const old = performance.timing;
  return JSON.stringify({ dcl: old.domContentLoadedEventStart - old.navigationStart,
                          load: old.loadEventStart - old.navigationStart });
}
return JSON.stringify({ dcl: timing.domContentLoadedEventStart - timing.startTime,
                        load: timing.loadEventStart - timing.startTime });
