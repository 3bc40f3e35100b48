// Puts the page named by ?frame= (with ?key= handed on) in an iframe and
// keeps what the frame posts back in window.__frameProbe.
(function () {
  const query = new URLSearchParams(location.search);
  const frame = document.createElement("iframe");
  frame.src = query.get("frame") + "?key=" + encodeURIComponent(query.get("key") || "");
  window.addEventListener("message", (event) => {
    if (event.data && event.data.frameProbe) {
      window.__frameProbe = Object.assign({ origin: event.origin }, event.data.frameProbe);
    }
  });
  document.body.appendChild(frame);
})();
