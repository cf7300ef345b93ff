// The page's first script: it says what is wrong when the game cannot run (no WebAssembly, a
// file missing or damaged), sends every log line to the console, registers the service worker
// and then loads the game.
"use strict";
(function () {
  const texts = JSON.parse(document.getElementById("zentrove-texts").textContent);
  const files = JSON.parse(document.getElementById("zentrove-files").textContent);
  const language = (navigator.language || "en").slice(0, 2).toLowerCase();
  const say = texts[language] || texts.en;
  const notice = document.getElementById("notice");
  let failed = false;

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }
  function fail(text, detail) {
    if (detail) console.error(detail);
    if (failed) return;
    failed = true;
    document.getElementById("canvas").hidden = true;
    document.getElementById("loading").hidden = true;
    const box = document.getElementById("failure");
    box.querySelector("p").textContent = text;
    box.hidden = false;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(say.noWebAssembly, "This browser has no WebAssembly");
    return;
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    // The page names each file by its contents; the loader asks by the plain name.
    locateFile: function (name) { return files[name] || name; },
    setStatus: function () {},
    onAbort: function (what) { fail(say.damaged, "The game stopped: " + what); },
    zentroveNotice: showNotice,
    zentroveTexts: say,
    zentroveFail: fail,
  };
  // A data file that does not come, or comes damaged, stops the loader with an exception.
  window.addEventListener("error", function (event) {
    fail(say.damaged, event.message || String(event.error));
  });
  window.addEventListener("unhandledrejection", function (event) {
    fail(say.damaged, String(event.reason));
  });

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.error("The game cannot be kept for offline play: " + e);
    });
  }
  const script = document.createElement("script");
  script.src = files["zentrove.js"];
  script.onerror = function () { fail(say.missing, "Cannot load " + script.src); };
  document.body.appendChild(script);
})();
