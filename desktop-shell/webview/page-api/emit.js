// Delivers one event to the documents that listen to it; evaluated in the
// private world. The layer fills in the placeholders.
window.__DESKTOP_SHELL_PRIVATE__.deliver(__DOCUMENTS__, __EVENT__);
