// The scheme floor's page half: a call is a POST of the JSON arguments to
// the floor's own URI scheme, with the same kind of headers as the shell's
// page API sends; native code answers at once (a call with a "data"
// argument after reading the body).
(function () {
  window.__floorInvoke = function (command, args) {
    const headers = {
      'Content-Type': 'application/json',
      'Floor-Key': 'floor',
      'Floor-Command': encodeURIComponent(command)
    };
    if (args && typeof args.data === 'string') {
      headers['Floor-Read-Body'] = '1';
    }
    return fetch('floor-ipc://localhost/', { method: 'POST', body: JSON.stringify(args), headers })
      .then((response) => response.json());
  };
})();
