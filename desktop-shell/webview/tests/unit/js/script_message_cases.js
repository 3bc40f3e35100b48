// Script messages and strings as pages post them, for the tests of their
// reader (script_message_args_test.cpp, which holds what each must read as).
// Lone surrogates and deep nesting are made here, where a page makes them.
(function () {
  function nestedArrays(depth) {
    let value = [];
    for (let i = 0; i < depth; i++) value = [value];
    return value;
  }
  function nestedObjects(depth) {
    let value = {};
    for (let i = 0; i < depth; i++) value = { v: value };
    return value;
  }
  return {
    strings: {
      plain: 'plain',
      empty: '',
      mixed: '\u00e9\u062a\u20ac\ud83d\ude00!',
      loneHigh: 'a\ud800b',
      loneLowAtEnd: 'a\udc00',
      swappedPair: '\ude00\ud83d',
      nul: 'a\u0000b',
      onlyNul: '\u0000',
      largeLone: '\ud800' + 'y'.repeat(100000),
      notAString: 42
    },
    // A lone surrogate after 'x' * prefix and repeats of a mix of characters
    // of every UTF-8 length: for repeats 9 and 500, prefixes 0 to 15.
    mixes: [9, 500].flatMap(function (repeats) {
      return Array.from({ length: 16 }, function (_, prefix) {
        return 'x'.repeat(prefix) + 'a\u00e9\u20ac\ud83d\ude00'.repeat(repeats) + '\ud800z';
      });
    }),
    read: {
      json: { argsJson: '{"a":1,"s":"x\\ud800","n":[true,null]}' },
      largeStrings: {
        argsJson: '{"a":1}',
        strings: ['data', 'y'.repeat(70000) + '\udfff', '__proto__', 'p', 'k\ud800', '']
      },
      value: { args: { a: [1, 'b\udfff'], f: 1.5, u: undefined } },
      stringValue: { args: 'text' },
      none: { command: 'x' },
      bytes: { bytes: [0, 1, 254, 255], argsJson: '{}' }
    },
    refused: {
      notJson: [{ argsJson: '{"a":' }, { argsJson: '' }, { args: function () {} }],
      notBytes: [{ bytes: [0, 256] }, { bytes: [-1] }, { bytes: [1.5] }, { bytes: 'ab' }],
      badStrings: [
        { argsJson: '{}', strings: ['key'] },
        { argsJson: '{}', strings: [1, 'x'] },
        { argsJson: '{}', strings: ['k', 2] },
        { argsJson: '{}', strings: 'k' },
        { argsJson: '[1]', strings: ['k', 'x'] }
      ],
      tooDeep: [
        { argsJson: '['.repeat(5000) + ']'.repeat(5000) },
        { args: nestedArrays(5000) },
        // Far deeper than any stack takes in one walk: refused, never a crash.
        { args: nestedObjects(1000000) }
      ]
    }
  };
})();
