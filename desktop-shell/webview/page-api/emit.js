// Delivers one event to the documents that listen to it; the layer fills in
// the placeholders. Any other document that it reaches drops it.
window.__DESKTOP_SHELL_INTERNALS__.deliver(__DOCUMENTS__, __EVENT__);
