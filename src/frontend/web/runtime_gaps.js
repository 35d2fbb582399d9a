// Two calls SDL's browser code makes that the packaged runtime is older than, brought by the
// browser build (put before the runtime's own code, in its scope, by --pre-js).

// Starts the audio context on the first gesture, as browsers allow sound only after one.
function autoResumeAudioContext(ctx, elements) {
  if (!elements) elements = [document, document.getElementById('canvas')];
  ['keydown', 'mousedown', 'touchstart'].forEach(function (kind) {
    elements.forEach(function (element) {
      if (!element) return;
      element.addEventListener(kind, function () {
        if (ctx.state === 'suspended') ctx.resume();
      }, { once: true });
    });
  });
}

// Calls a function of the program by its table index (the audio callback).
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args || []);
}
