// Runs inside the game's loader, before the game starts: the writable folder kept in
// IndexedDB, sound once the player has touched the page, the phone's keyboard for text
// fields, and the driver's function on the page.
"use strict";
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const folder = "/data";
  const say = Module.zentroveTexts || {};
  let kept = true;
  // A private window or a full quota: the game plays on in memory and says so once.
  function notKept(why) {
    console.error("The game's files are not kept in this browser: " + why);
    if (!kept) return;
    kept = false;
    if (Module.zentroveNotice && say.notKept) Module.zentroveNotice(say.notKept);
  }
  FS.mkdir(folder);
  try {
    if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    notKept(e.message || String(e));
    return;
  }
  // The folder's files come back from IndexedDB before the game starts; writing them in is
  // no change of the player's.
  let loading = true;
  addRunDependency("zentrove-storage");
  FS.syncfs(true, function (error) {
    loading = false;
    if (error) notKept(String(error));
    removeRunDependency("zentrove-storage");
  });

  // Every change in the folder is written back once the frame that made it is over, so a
  // committed store survives a reload or a closed tab.
  let syncing = false, again = false, scheduled = false;
  function writeBack() {
    scheduled = false;
    if (!kept) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) notKept(String(error));
      if (again) { again = false; writeBack(); }
    });
  }
  function changed(path) {
    if (loading || !kept || scheduled || typeof path !== "string" || path.indexOf(folder + "/") !== 0) return;
    scheduled = true;
    setTimeout(writeBack, 0);
  }
  const write = FS.write, unlink = FS.unlink, rename = FS.rename, truncate = FS.truncate, ftruncate = FS.ftruncate;
  FS.write = function (stream) { changed(stream && stream.path); return write.apply(FS, arguments); };
  FS.unlink = function (path) { changed(path); return unlink.apply(FS, arguments); };
  FS.rename = function (from, to) { changed(to); return rename.apply(FS, arguments); };
  FS.truncate = function (path) { changed(path); return truncate.apply(FS, arguments); };
  FS.ftruncate = function (fd) { const s = FS.getStream(fd); changed(s && s.path); return ftruncate.apply(FS, arguments); };
  // Whether every change so far is in IndexedDB: a reload before that may lose the last one.
  window.zentroveStorageSettled = function () { return !loading && !syncing && !scheduled; };
});

// Browsers start sound only after a tap or a key.
(function () {
  function resume() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }
  ["pointerdown", "keydown", "touchend"].forEach(function (kind) {
    window.addEventListener(kind, resume, {capture: true});
  });
})();

// A hidden text field brings up a phone's keyboard while the game's text field has the focus.
// Every typed character reaches the game whole from here: a hardware key's character at its
// keypress (before SDL's own handler, which would pass it on a second time), and whatever
// arrives only as the field's input (a phone's keyboard, an input method, composed accents).
(function () {
  const field = document.createElement("input");
  field.id = "keyboard";
  field.type = "text";
  field.setAttribute("autocomplete", "off");
  field.setAttribute("autocapitalize", "off");
  field.setAttribute("aria-hidden", "true");
  field.tabIndex = -1;
  document.body.appendChild(field);
  let typing = false;
  function type(text) { if (text) Module.ccall("zentrove_type_text", null, ["string"], [text]); }
  function key(name) { Module.ccall("zentrove_type_key", null, ["string"], [name]); }
  window.addEventListener("keypress", function (event) {
    if (!typing || event.ctrlKey || event.metaKey || !event.key || event.key.length !== 1) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    type(event.key);
  }, {capture: true});
  field.addEventListener("beforeinput", function (event) {
    if (event.inputType === "deleteContentBackward") {
      event.preventDefault();
      key("backspace");
    } else if (event.inputType === "insertLineBreak") {
      event.preventDefault();
      key("enter");
    }
  });
  field.addEventListener("input", function (event) {
    if (event.isComposing) return;
    const text = field.value;
    field.value = "";
    type(text);
  });
  field.addEventListener("compositionend", function (event) {
    field.value = "";
    type(event.data);
  });
  Module.zentroveKeyboard = function (shown) {
    typing = shown;
    if (shown) field.focus({preventScroll: true});
    else field.blur();
  };
})();

// The driver's JSON commands, one line in and one reply line out.
window.zentroveDriver = function (line) {
  return Module.ccall("zentrove_driver", "string", ["string"], [String(line)]);
};
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  document.getElementById("loading").hidden = true;
  window.zentroveStarted = true;
});
