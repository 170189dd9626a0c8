// What the page remembers of a student's choices (its switches), in the
// page's local storage, for every part of the program's page side: linked
// into the program as an Emscripten JavaScript library, and named in a
// part's __deps. A browser may refuse the storage (its privacy settings, a
// sandboxed frame): then a choice holds for this visit only, as the student
// sees it, and what is read is the part's default.
mergeInto(LibraryManager.library, {
  $kalvorPageStorage: {
    // The text kept under `key`, or `fallback` where none is, or none can be.
    // A choice kept under the key's former name, `formerKey`, by an earlier
    // Kalvor is the same choice: it moves to `key`.
    read: function(key, fallback, formerKey) {
      try {
        const storage = globalThis.localStorage;
        let value = storage.getItem(key);
        if (value === null && formerKey) {
          value = storage.getItem(formerKey);
          if (value !== null) {
            storage.setItem(key, value);
            storage.removeItem(formerKey);
          }
        }
        return value === null ? fallback : value;
      } catch {
        return fallback;
      }
    },

    write: function(key, value) {
      try {
        globalThis.localStorage.setItem(key, value);
      } catch {
        // Refused: held for this visit only; nothing else to tell.
      }
    },
  },
});
