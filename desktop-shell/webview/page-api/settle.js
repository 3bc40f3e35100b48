// Answers one script-message command of one document; the layer fills in
// the placeholders. Another document that the answer reaches drops it.
window.__DESKTOP_SHELL_INTERNALS__.settle(__DOCUMENT__, __CALLBACK__, __OK__, __VALUE__, __BYTES__);
