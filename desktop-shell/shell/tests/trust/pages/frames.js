// The panel puts four frames in itself and hands each the real invoke key: a
// foreign one, a sandboxed one of its own host (an opaque origin), one of the
// sibling product and one of its own origin. Each reports what it got.
(async function () {
  const params = new URLSearchParams(location.search);
  const key = await trust.stealKey();
  const frames = [
    { name: "foreign", src: `https://${params.get("foreign")}/frame.html` },
    { name: "sandboxed", src: `${location.origin}/frame.html`, sandbox: "allow-scripts" },
    { name: "sibling", src: `https://${params.get("sibling")}/frame.html` },
    { name: "same", src: `${location.origin}/frame.html` },
  ];
  window.addEventListener("message", (event) => {
    if (event.data && event.data.trustFrame) {
      mvReport({ event: "frame", origin: event.origin, ...event.data.trustFrame });
    }
  });
  for (const frame of frames) {
    const element = document.createElement("iframe");
    if (frame.sandbox) element.setAttribute("sandbox", frame.sandbox);
    element.src = `${frame.src}?name=${frame.name}&key=${encodeURIComponent(key)}&panel=${location.host}`;
    document.body.appendChild(element);
  }
})();
