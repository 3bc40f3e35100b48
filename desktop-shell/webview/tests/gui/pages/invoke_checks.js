// Round trips through core.invoke; the page reports what came back.
(async function () {
  var api = window.__DESKTOP_SHELL__;
  var violations = [];
  var schemeAnswers = 0;
  var pageFetch = window.fetch;
  window.fetch = function (input, init) {
    return pageFetch.call(window, input, init).then(function (response) {
      if (String(input).indexOf('ipc:') === 0) {
        schemeAnswers += 1;
      }
      return response;
    });
  };
  document.addEventListener('securitypolicyviolation', function (event) {
    violations.push(event.blockedURI);
  });
  var result = {};
  result.echo = await outcome(api.core.invoke('echo', { a: 1, text: 'ü"\\\u2028', nothing: null, list: [true] }));
  result.fail = await outcome(api.core.invoke('fail', { message: 'boom' }));
  result.declined = await outcome(api.core.invoke('decline', {}));
  result.noGroup = await outcome(api.core.invoke('plugin:nothing|x', {}));
  result.groupDeclined = await outcome(api.core.invoke('plugin:event|nope', {}));
  var bytes = await api.core.invoke('echo_bytes', new Uint8Array([0, 1, 254, 255]));
  result.bytes = Array.from(new Uint8Array(bytes));
  result.later = await outcome(api.core.invoke('later', { value: 7 }));
  result.unanswered = await outcome(api.core.invoke('drop', {}));
  result.viaScheme = schemeAnswers === 8;
  result.blocked = violations.some(function (uri) { return uri.indexOf('ipc') === 0; });
  result.os = api.os.name;
  await report('invoke', result);
})();
