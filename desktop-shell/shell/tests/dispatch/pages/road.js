// Tells which road the page API's calls took: window.__road counts the
// answers that came over the IPC scheme and notes whether the page's policy
// refused the scheme (the page API then sends script messages instead).
(function () {
  const road = (window.__road = { schemeAnswers: 0, schemeRefused: false });
  const pageFetch = window.fetch;
  window.fetch = function (input, init) {
    return pageFetch.call(window, input, init).then((response) => {
      if (String(input).startsWith("ipc:")) road.schemeAnswers += 1;
      return response;
    });
  };
  document.addEventListener("securitypolicyviolation", (event) => {
    if (event.blockedURI.startsWith("ipc")) road.schemeRefused = true;
  });
})();
