// Shared by the test pages: reports go to the test's "test_report" command.
function report(name, value) {
  return window.__DESKTOP_SHELL__.core.invoke('test_report', { name: name, value: value });
}

function outcome(promise) {
  return promise.then(
    function (value) { return { resolved: value }; },
    function (error) { return { rejected: error }; });
}

function pageLabel() {
  return new URLSearchParams(location.search).get('label') || '';
}
