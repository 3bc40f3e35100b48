// Answers one script-message command of one document; evaluated in the
// private world. The layer fills in the placeholders.
window.__DESKTOP_SHELL_PRIVATE__.settle(__DOCUMENT__, { callback: __CALLBACK__, ok: __OK__, value: __VALUE__, bytes: __BYTES__ });
