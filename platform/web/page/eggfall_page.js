// The page around the game: it loads every built asset before the game starts (so drawing
// and sounds never wait on the network), owns the canvas and the audio context the web
// backend draws and plays through, and turns the page's events into the game's input.
"use strict";

var Module;

const EggfallPage = (() => {
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", {alpha: false});
  const loadingText = document.getElementById("loading-text");
  let dpr = 1;

  function fail(message) {
    console.error("eggfall: " + message);
    document.getElementById("loading").classList.remove("hidden");
    document.getElementById("loading").classList.add("error");
    loadingText.textContent = message;
  }

  // The canvas has the page's size times the device pixel ratio, so pictures are sharp.
  function fitCanvas() {
    dpr = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
  }

  // ---- Drawing -------------------------------------------------------------------------
  const sheets = [];
  const sheetIds = new Map();
  const colours = new Map();
  const box = {x: 0, y: 0, w: 0, h: 0, scale: 1};
  let clipped = false;
  const FONT = "EggfallGui";
  // The font's ascent and line height for its size, as the desktop lays out lines.
  const ASCENT = 0.928;
  const LINE = 1.164;

  function css(c) {
    let s = colours.get(c);
    if (s === undefined) {
      const u = c >>> 0;
      s = "rgba(" + (u >>> 24) + "," + ((u >>> 16) & 255) + "," + ((u >>> 8) & 255) + "," +
          ((u & 255) / 255) + ")";
      colours.set(c, s);
    }
    return s;
  }

  function standIn(w, h, frames) {
    // The desktop's stand-in for a missing picture: an outlined, crossed box in every frame.
    const c = document.createElement("canvas");
    c.width = w * frames;
    c.height = h;
    const g = c.getContext("2d");
    for (let f = 0; f < frames; ++f) {
      g.fillStyle = "rgba(255,255,255,0.27)";
      g.fillRect(f * w, 0, w, h);
      g.strokeStyle = "rgb(230,40,150)";
      g.lineWidth = 2;
      g.strokeRect(f * w + 1, 1, w - 2, h - 2);
      g.beginPath();
      g.moveTo(f * w, 0);
      g.lineTo(f * w + w, h);
      g.stroke();
    }
    sheets.push(c);
    return sheets.length - 1;
  }

  const gfx = {
    width() { return canvas.width; },
    height() { return canvas.height; },
    density() { return dpr; },
    displayWidth() { return window.innerWidth || canvas.width; },
    displayHeight() { return window.innerHeight || canvas.height; },
    begin(bar, x, y, w, h, scale) {
      box.x = x; box.y = y; box.w = w; box.h = h; box.scale = scale;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(bar);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      // The view is black until the game's backdrop covers it; nothing spills onto the bars.
      ctx.fillStyle = "#000";
      ctx.fillRect(x, y, w, h);
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
      clipped = true;
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = "high";
    },
    unclip() {
      if (!clipped) return;
      ctx.restore();
      clipped = false;
      ctx.globalAlpha = 1;
    },
    sheetId(name) {
      const id = sheetIds.get(name);
      return id === undefined ? -1 : id;
    },
    standIn,
    sheetWidth(id) { const s = sheets[id]; return s ? (s.naturalWidth || s.width) : 0; },
    sheetHeight(id) { const s = sheets[id]; return s ? (s.naturalHeight || s.height) : 0; },
    sprite(id, sx, sy, sw, sh, dx, dy, dw, dh, angle, cx, cy, flip, alpha) {
      const img = sheets[id];
      if (!img) return;
      ctx.globalAlpha = alpha;
      if (angle === 0 && flip === 0) {
        ctx.drawImage(img, sx, sy, sw, sh, dx, dy, dw, dh);
        return;
      }
      ctx.save();
      // Turned about the origin, counterclockwise on the screen; mirrored inside its rectangle.
      ctx.translate(dx + cx, dy + cy);
      ctx.rotate(-angle * Math.PI / 180);
      ctx.translate(-cx, -cy);
      if (flip & 1) { ctx.translate(dw, 0); ctx.scale(-1, 1); }
      if (flip & 2) { ctx.translate(0, dh); ctx.scale(1, -1); }
      ctx.drawImage(img, sx, sy, sw, sh, 0, 0, dw, dh);
      ctx.restore();
    },
    text(x, y, text, size, colour, halign, valign) {
      ctx.globalAlpha = 1;
      ctx.font = "bold " + size + "px " + FONT + ", sans-serif";
      ctx.fillStyle = css(colour);
      ctx.textAlign = halign === 0 ? "left" : halign === 2 ? "right" : "center";
      ctx.textBaseline = "alphabetic";
      const lines = text.split("\n");
      const lh = size * LINE;
      const height = lines.length * lh;
      let top = valign === 0 ? y : valign === 2 ? y - height : y - height / 2;
      // Whole pixels keep the glyphs crisp.
      for (const line of lines) {
        ctx.fillText(line, Math.round(x), Math.round(top + size * ASCENT));
        top += lh;
      }
    },
    fillRect(x, y, w, h, colour) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(colour);
      ctx.fillRect(x, y, w, h);
    },
    fillRounded(x, y, w, h, r, colour) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(colour);
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
      ctx.fill();
    },
    line(x1, y1, x2, y2, width, colour) {
      ctx.globalAlpha = 1;
      ctx.strokeStyle = css(colour);
      ctx.lineWidth = width;
      ctx.lineCap = "round";
      ctx.beginPath();
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
      ctx.stroke();
    },
  };

  // ---- Sound -----------------------------------------------------------------------------
  // Decoding and playing live in eggfall_audio.js; the player's first touch or key lets the
  // browser start the sound.
  const audio = EggfallAudio;
  const unlockAudio = () => audio.unlock();

  // ---- Input and the page's life -----------------------------------------------------------
  let started = false;

  function toCanvas(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }

  // On a phone the first touch also takes the whole screen, on its side, where the browser
  // allows it (a page may ask only during a touch); the game fits whatever it gets.
  let askedForScreen = false;
  function takeScreen() {
    if (askedForScreen || !document.fullscreenEnabled || document.fullscreenElement) return;
    askedForScreen = true;
    document.documentElement.requestFullscreen({navigationUI: "hide"})
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null)
      .catch(() => {});
  }

  // Touch, pen and mouse take one path: pointer events, which a touch sends once.
  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    e.preventDefault();
    unlockAudio();
    if (e.pointerType === "touch") takeScreen();
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    if (started) Module._eggfall_pointer(1, ...toCanvas(e));
  });
  const release = (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    e.preventDefault();
    if (started) Module._eggfall_pointer(0, ...toCanvas(e));
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);

  const gameKeys = new Set(["Escape", "KeyQ", "KeyW", "KeyA", "KeyS", "KeyP", "KeyL", "ArrowUp", "ArrowDown", "F2"]);
  window.addEventListener("keydown", (e) => {
    unlockAudio();
    if (e.code === "F11") {
      e.preventDefault();
      if (document.fullscreenElement) document.exitFullscreen(); else document.documentElement.requestFullscreen().catch(() => {});
      return;
    }
    if (!gameKeys.has(e.code)) return;
    e.preventDefault();
    if (!e.repeat && started) Module.ccall("eggfall_key", null, ["string"], [e.code]);
  });

  // No scrolling, zooming or context menu during play.
  for (const type of ["contextmenu", "gesturestart", "dblclick", "selectstart"])
    document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});
  document.addEventListener("touchend", () => unlockAudio(), {passive: true});
  document.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, {passive: false});

  // Hidden, or a phone held upright behind the "turn your phone" notice: the game sleeps.
  const upright = window.matchMedia("(orientation: portrait) and (pointer: coarse)");
  function asleep() { return document.visibilityState === "hidden" || upright.matches; }
  function tellSleep() { if (started) Module._eggfall_set_asleep(asleep() ? 1 : 0); }
  document.addEventListener("visibilitychange", tellSleep);
  upright.addEventListener("change", tellSleep);
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);

  // ---- Loading -----------------------------------------------------------------------------
  // What the page loads it also keeps in this build's offline cache, so the offline worker
  // (registered once everything is loaded) has little left to fetch: one download, not two.
  let offline = null;

  async function fetchOk(url) {
    const r = await fetch(url);
    if (!r.ok) throw new Error(url + ": " + r.status);
    if (offline) offline.put(url, r.clone()).catch(() => {});
    return r;
  }

  async function loadImage(file, name) {
    const blob = await (await fetchOk(file)).blob();
    const img = new Image();
    const url = URL.createObjectURL(blob);
    try {
      img.src = url;
      await img.decode();
    } finally {
      URL.revokeObjectURL(url);
    }
    sheets.push(img);
    sheetIds.set(name, sheets.length - 1);
  }

  async function loadSound(file, name) {
    await audio.decode(name, await (await fetchOk(file)).arrayBuffer());
  }

  async function load() {
    const list = await (await fetch("files.json")).json();
    if (window.caches && window.isSecureContext) {
      try {
        offline = await caches.open("eggfall-" + list.version);
      } catch (e) {
        offline = null;
      }
    }
    const fontFile = "assets/fonts/DejaVuSans-Bold.ttf";
    const fontData = await (await fetchOk(fontFile)).arrayBuffer();
    document.fonts.add(await new FontFace(FONT, fontData, {weight: "bold"}).load());
    const jobs = [];
    let done = 0;
    const count = (p) => p.then(() => {
      loadingText.textContent = "Loading\u2026 " + Math.round(100 * ++done / jobs.length) + "%";
    });
    for (const file of list.files) {
      let m = /^assets\/sprites\/(\w+)\.png$/.exec(file);
      if (m) {
        jobs.push(count(loadImage(file, m[1]).catch((e) => console.error("eggfall: picture " + file + ": " + e))));
        continue;
      }
      m = /^assets\/sounds\/(\w+)\.ogg$/.exec(file);
      if (m) jobs.push(count(loadSound(file, m[1]).catch((e) => console.error("eggfall: sound " + file + ": " + e))));
    }
    await Promise.all(jobs);
  }

  const page = {
    ready: false,
    gfx,
    audio,
    firstFrameMs: null,
    firstFrameDrawn() {
      page.firstFrameMs = performance.now();
      document.getElementById("loading").classList.add("hidden");
    },
    gameEnded() {
      document.getElementById("ended").classList.remove("hidden");
    },
    // Read-only views for tests and for curious players: the game's state as the headless
    // dump shows it, the loop's counters, and where a point of the view lies on the page.
    test: {
      state() { return JSON.parse(Module.ccall("eggfall_describe", "string", [], [])); },
      stats() { return JSON.parse(Module.ccall("eggfall_stats", "string", [], [])); },
      viewToClient(x, y) {
        const r = canvas.getBoundingClientRect();
        return {
          x: r.left + (box.x + x * box.scale) * r.width / canvas.width,
          y: r.top + (box.y + y * box.scale) * r.height / canvas.height,
        };
      },
      box() { return {...box, density: dpr}; },
      // The cost of drawing the current frame n times, each one rasterised before the next
      // (reading a pixel back makes the canvas finish its drawing), in milliseconds a frame.
      drawCost(n) {
        const t0 = performance.now();
        for (let i = 0; i < n; ++i) {
          Module._eggfall_redraw();
          ctx.getImageData(0, 0, 1, 1);
        }
        return (performance.now() - t0) / n;
      },
      audioState() { return audio.state(); },
      // Every sound file decoded: {name, decoder ("browser" or "wasm"), channels, rate, frames}.
      sounds() { return audio.decodedSounds(); },
      // The sounds playing now, by name, and the output's level (rms and peak, 0 to 1).
      audioPlaying() { return audio.playing(); },
      audioLevel() { return audio.outputLevel(); },
    },
  };

  async function boot() {
    fitCanvas();
    try {
      await load();
    } catch (e) {
      fail("The game could not load: " + e.message);
      return;
    }
    page.ready = true;
    if ("serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("eggfall: no offline copy: " + e));
    }
    Module = {
      canvas,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail("The game stopped: " + what),
      onRuntimeInitialized() {
        started = true;
        tellSleep();
      },
    };
    const script = document.createElement("script");
    script.src = "eggfall.js";
    script.onerror = () => fail("The game could not load: eggfall.js");
    document.body.appendChild(script);
  }

  boot();
  return page;
})();
