// The page around the game. It starts everything at once: the game's wasm streams and compiles
// while the first screen's pictures, the sound effects and the font load, and the game starts
// with them; every other picture and the songs follow the first frame. Pictures come in the
// density nearest the screen's (1x, 2x or 3x). The page owns the canvas and the audio context
// the web backend draws and plays through, and turns the page's events into the game's input.
// A frame is drawn as a list of operations and only what changed since the last frame is
// painted again, from pictures kept at the size they are shown, so a phone's large canvas
// keeps its frame rate.
"use strict";

var Module;

const EggfallPage = (() => {
  const FILES = JSON.parse(document.getElementById("eggfall-files").textContent);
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

  // The density of pictures for a screen of `d` canvas pixels per page pixel.
  const setFor = (d) => (d < 1.5 ? 1 : d < 2.5 ? 2 : 3);
  let set = 1;

  // The canvas has the page's size times the device pixel ratio, so pictures are sharp.
  function fitCanvas() {
    dpr = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(r.width * dpr));
    const h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    const k = setFor(dpr);
    if (k !== set) {
      set = k;
      if (started) changeDensity();
    }
  }

  // ---- Pictures --------------------------------------------------------------------------
  // One entry a sheet of the build, made before any is loaded: the game may ask for a sheet
  // whose picture is still on its way, and waits for it rather than drawing a hole.
  const sheets = [];
  const sheetIds = new Map();
  for (const name of Object.keys(FILES.sheets)) {
    sheetIds.set(name, sheets.length);
    sheets.push({name, img: null, file: null, gen: 0, loading: null, failed: false, scaled: new Map()});
  }
  // The file of a sheet in density k: a sheet not made that large comes from the largest below.
  function fileOf(name, k) {
    const s = FILES.sheets[name];
    for (let i = k - 1; i >= 0; --i) if (s[i]) return s[i];
    return null;
  }

  let offline = null;
  let cacheReady = Promise.resolve(null);
  const cacheWrites = [];

  // What the page loads it keeps in this build's offline cache itself, and the offline worker
  // is registered only once those writes are done: one download of each file, not two.
  async function fetchOk(url) {
    const r = await fetch(url);
    if (!r.ok) throw new Error(url + ": " + r.status);
    const cache = await cacheReady;
    if (cache) cacheWrites.push(cache.put(url, r.clone()).catch(() => {}));
    return r;
  }

  async function decode(blob) {
    if (window.createImageBitmap) return createImageBitmap(blob);
    const img = new Image();
    const url = URL.createObjectURL(blob);
    try {
      img.src = url;
      await img.decode();
    } finally {
      URL.revokeObjectURL(url);
    }
    return img;
  }

  // A sheet's picture in density k. Without a network (a phone turned onto another screen,
  // offline) it takes whichever density a cache holds, sharper or softer; a picture that cannot
  // be had at all is drawn as the desktop's stand-in, and said so.
  async function fetchSheet(s, k) {
    const want = fileOf(s.name, k);
    const all = FILES.sheets[s.name];
    const near = (f) => Math.abs(all.indexOf(f) + 1 - k);
    let blob = null;
    let file = want;
    let failure = new Error(want + ": no network");
    if (navigator.onLine !== false) {
      try {
        blob = await (await fetchOk(want)).blob();
      } catch (e) {
        failure = e;
      }
    }
    if (!blob && window.caches) {
      for (const f of [want, ...all.filter((x) => x && x !== want).sort((a, b) => near(a) - near(b))]) {
        const hit = await caches.match(f);
        if (hit) {
          blob = await hit.blob();
          file = f;
          break;
        }
      }
    }
    if (!blob) throw failure;
    const img = await decode(blob);
    if (s.img && s.img.close) s.img.close();
    s.img = img;
    s.file = file;
    s.gen++;
    dropScaled(s);
  }

  function loadSheet(s) {
    if (s.loading) {
      // Asked again while on its way (the density changed, the network came back): once this
      // load is done, the sheet is loaded again if it is not in the density wanted now.
      s.again = true;
      return s.loading;
    }
    s.loading = fetchSheet(s, set).catch((e) => {
      console.error("eggfall: picture " + s.name + ": " + e.message);
      s.failed = true;
    }).finally(() => {
      s.loading = null;
      if (s.again) {
        s.again = false;
        if (!s.failed && s.file !== fileOf(s.name, set)) loadSheet(s);
      }
    });
    return s.loading;
  }

  // A change of density: each picture again in the new one, drawn from the old until it comes.
  function changeDensity() {
    for (const s of sheets) {
      if ((s.img || s.loading) && s.file !== fileOf(s.name, set) && !s.failed) loadSheet(s);
    }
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
    return c;
  }

  // ---- Pictures at the size they are shown ------------------------------------------------
  // Scaling a picture as it is drawn costs most of a frame on a phone's canvas; a picture drawn
  // twice at one size is kept at that size (made off the page's thread) and then copied as it
  // is. Kept pictures go when the view's scale changes, when unused for 600 frames, or when
  // newer ones need their room.
  let frameNo = 0;
  let scaleEpoch = 0;
  let canScale = typeof createImageBitmap === "function";
  let scaledPixels = 0;

  function dropScaled(s) {
    for (const e of s.scaled.values()) if (e.bmp) { scaledPixels -= e.bmp.width * e.bmp.height; e.bmp.close(); }
    s.scaled.clear();
  }

  function scaledFor(s, f, sx, sw, sh, dw, dh) {
    if (!canScale) return null;
    const w = Math.round(dw), h = Math.round(dh);
    if (w < 1 || h < 1 || w > 8191 || h > 8191) return null;
    const key = (f * 8192 + w) * 8192 + h;
    let e = s.scaled.get(key);
    if (!e) {
      e = {bmp: null, uses: 0, last: 0, making: false};
      s.scaled.set(key, e);
    }
    e.last = frameNo;
    if (!e.bmp && !e.making && ++e.uses >= 2 && makeRoom(w * h)) {
      e.making = true;
      const gen = s.gen, epoch = scaleEpoch;
      createImageBitmap(s.img, sx, 0, sw, sh, {resizeWidth: w, resizeHeight: h, resizeQuality: "high"})
        .then((b) => {
          if (s.gen === gen && epoch === scaleEpoch && s.scaled.get(key) === e) {
            e.bmp = b;
            scaledPixels += w * h;
          } else {
            b.close();
          }
        })
        .catch(() => {
          canScale = false;
        })
        .finally(() => {
          e.making = false;
        });
    }
    return e.bmp;
  }

  // Room for `pixels` more within two and a half canvases' worth (a screen's pictures fit in
  // that; a phone's memory is not endless), made by dropping the kept pictures used longest
  // ago (never one of this frame's).
  function makeRoom(pixels) {
    const budget = 2.5 * canvas.width * canvas.height;
    if (pixels > budget) return false;
    if (scaledPixels + pixels <= budget) return true;
    const kept = [];
    for (const s of sheets) for (const [key, e] of s.scaled) if (e.bmp && e.last < frameNo) kept.push([e.last, s, key, e]);
    kept.sort((a, b) => a[0] - b[0]);
    for (const [, s, key, e] of kept) {
      scaledPixels -= e.bmp.width * e.bmp.height;
      e.bmp.close();
      s.scaled.delete(key);
      if (scaledPixels + pixels <= budget) return true;
    }
    return false;
  }

  function sweepScaled() {
    for (const s of sheets) {
      for (const [key, e] of s.scaled) {
        if (frameNo - e.last > 600) {
          if (e.bmp) { scaledPixels -= e.bmp.width * e.bmp.height; e.bmp.close(); }
          s.scaled.delete(key);
        }
      }
    }
  }

  // ---- Drawing ---------------------------------------------------------------------------
  // The game's calls are recorded as operations; at the end of the frame the list is compared
  // with the last one drawn, and only the canvas tiles that an added, removed or changed
  // operation covers are painted again, each with every operation that touches it, in order.
  const SPRITE = 1, TEXT = 2, RECT = 3, ROUNDED = 4, STROKE = 5;
  const N = 14;
  const box = {x: 0, y: 0, w: 0, h: 0, scale: 1};
  const drawn = {x: 0, y: 0, w: 0, h: 0, scale: 0, cw: 0, ch: 0};
  let ops = [], prev = [];
  let nOps = 0, nPrev = 0;
  let clipping = false;
  let incomplete = false;
  let forceFull = true;
  const counts = {presented: 0, full: 0, partial: 0, unchanged: 0, held: 0, painted: 0, area: 0};
  const FONT = "EggfallGui";
  // The font's ascent and line height for its size, as the desktop lays out lines.
  const ASCENT = 0.928;
  const LINE = 1.164;
  const colours = new Map();
  const widths = new Map();
  let font = "";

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

  function setFont(size) {
    const f = "bold " + size + "px " + FONT + ", sans-serif";
    if (f !== font) {
      ctx.font = f;
      font = f;
    }
  }

  function next(t) {
    let o = ops[nOps];
    if (!o) o = ops[nOps] = {t: 0, s: null, gen: 0, via: null, str: "", clip: false, n: new Float64Array(N), x0: 0, y0: 0, x1: 0, y1: 0};
    ++nOps;
    o.t = t;
    o.s = null;
    o.gen = 0;
    o.via = null;
    o.str = "";
    o.clip = clipping;
    return o;
  }

  function bound(o, x0, y0, x1, y1, margin) {
    if (o.clip) {
      x0 = Math.max(x0, box.x); y0 = Math.max(y0, box.y);
      x1 = Math.min(x1, box.x + box.w); y1 = Math.min(y1, box.y + box.h);
    }
    o.x0 = Math.floor(x0 - margin); o.y0 = Math.floor(y0 - margin);
    o.x1 = Math.ceil(x1 + margin); o.y1 = Math.ceil(y1 + margin);
  }

  function same(a, b) {
    if (a.t !== b.t || a.s !== b.s || a.gen !== b.gen || a.via !== b.via || a.clip !== b.clip || a.str !== b.str) return false;
    const p = a.n, q = b.n;
    for (let i = 0; i < N; ++i) if (p[i] !== q[i]) return false;
    return true;
  }

  function paint(o) {
    const n = o.n;
    switch (o.t) {
      case SPRITE: {
        const s = o.s, img = o.via || s.img;
        ctx.globalAlpha = n[13];
        const dx = n[4], dy = n[5], dw = n[6], dh = n[7], angle = n[8], flip = n[11];
        if (o.via && angle === 0 && flip === 0) {
          ctx.drawImage(img, Math.round(dx), Math.round(dy));
          return;
        }
        const kx = o.via ? 0 : s.img.width / (n[1] * n[3]), ky = o.via ? 0 : s.img.height / n[2];
        const sx = o.via ? 0 : Math.round(n[0] * n[1] * kx), sw = o.via ? img.width : Math.round(n[1] * kx);
        const sh = o.via ? img.height : Math.round(n[2] * ky);
        if (angle === 0 && flip === 0) {
          ctx.drawImage(img, sx, 0, sw, sh, dx, dy, dw, dh);
          return;
        }
        ctx.save();
        // Turned about the origin, counterclockwise on the screen; mirrored inside its rectangle.
        ctx.translate(dx + n[9], dy + n[10]);
        ctx.rotate(-angle * Math.PI / 180);
        ctx.translate(-n[9], -n[10]);
        if (flip & 1) { ctx.translate(dw, 0); ctx.scale(-1, 1); }
        if (flip & 2) { ctx.translate(0, dh); ctx.scale(1, -1); }
        ctx.drawImage(img, sx, 0, sw, sh, 0, 0, dw, dh);
        ctx.restore();
        return;
      }
      case TEXT: {
        ctx.globalAlpha = 1;
        const size = n[2];
        setFont(size);
        ctx.fillStyle = css(n[3]);
        ctx.textAlign = n[4] === 0 ? "left" : n[4] === 2 ? "right" : "center";
        ctx.textBaseline = "alphabetic";
        const lines = o.str.split("\n");
        const lh = size * LINE;
        let top = n[5] === 0 ? n[1] : n[5] === 2 ? n[1] - lines.length * lh : n[1] - lines.length * lh / 2;
        // Whole pixels keep the glyphs crisp.
        for (const line of lines) {
          ctx.fillText(line, Math.round(n[0]), Math.round(top + size * ASCENT));
          top += lh;
        }
        return;
      }
      case RECT:
        ctx.globalAlpha = 1;
        ctx.fillStyle = css(n[4]);
        ctx.fillRect(n[0], n[1], n[2], n[3]);
        return;
      case ROUNDED: {
        ctx.globalAlpha = 1;
        ctx.fillStyle = css(n[5]);
        const x = n[0], y = n[1], w = n[2], h = n[3], r = n[4];
        ctx.beginPath();
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
        ctx.fill();
        return;
      }
      case STROKE:
        ctx.globalAlpha = 1;
        ctx.strokeStyle = css(n[5]);
        ctx.lineWidth = n[4];
        ctx.lineCap = "round";
        ctx.beginPath();
        ctx.moveTo(n[0], n[1]);
        ctx.lineTo(n[2], n[3]);
        ctx.stroke();
        return;
    }
  }

  // Dirty tiles of the canvas, 32 pixels a side.
  const TILE = 32;
  let cols = 0, rows = 0, dirty = new Uint8Array(0), rowMin = new Int32Array(0), rowMax = new Int32Array(0);
  let dirtyCount = 0;

  function mark(o) {
    const c0 = Math.max(0, (o.x0 / TILE) | 0), c1 = Math.min(cols - 1, ((o.x1 - 1) / TILE) | 0);
    const r0 = Math.max(0, (o.y0 / TILE) | 0), r1 = Math.min(rows - 1, ((o.y1 - 1) / TILE) | 0);
    for (let r = r0; r <= r1; ++r) {
      const base = r * cols;
      for (let c = c0; c <= c1; ++c) {
        if (!dirty[base + c]) {
          dirty[base + c] = 1;
          ++dirtyCount;
          if (c < rowMin[r]) rowMin[r] = c;
          if (c > rowMax[r]) rowMax[r] = c;
        }
      }
    }
  }

  // Which operations changed: the two lists are walked together, and an operation the other
  // list has a few places on counts the ones between as added or removed. Every operation kept
  // keeps its place in the order, so a pixel no changed operation covers is as it was.
  const LOOK = 4;
  function diff() {
    let i = 0, j = 0;
    while (i < nPrev && j < nOps) {
      if (same(prev[i], ops[j])) { ++i; ++j; continue; }
      let k = 1;
      while (k <= LOOK && i + k < nPrev && !same(prev[i + k], ops[j])) ++k;
      if (k <= LOOK && i + k < nPrev) {
        for (let m = i; m < i + k; ++m) mark(prev[m]);
        i += k;
        continue;
      }
      k = 1;
      while (k <= LOOK && j + k < nOps && !same(prev[i], ops[j + k])) ++k;
      if (k <= LOOK && j + k < nOps) {
        for (let m = j; m < j + k; ++m) mark(ops[m]);
        j += k;
        continue;
      }
      mark(prev[i++]);
      mark(ops[j++]);
    }
    while (i < nPrev) mark(prev[i++]);
    while (j < nOps) mark(ops[j++]);
  }

  // Paints the operations that touch the canvas rectangle (x, y, w, h), clipped to it (and to
  // the view for the game's own); a whole frame is one rectangle with no clip.
  function paintIn(x, y, w, h, whole) {
    const vx0 = Math.max(x, box.x), vy0 = Math.max(y, box.y);
    const vx1 = Math.min(x + w, box.x + box.w), vy1 = Math.min(y + h, box.y + box.h);
    const inView = vx1 > vx0 && vy1 > vy0;
    let clip = null;
    for (let i = 0; i < nOps; ++i) {
      const o = ops[i];
      if (!whole && (o.x1 <= x || o.x0 >= x + w || o.y1 <= y || o.y0 >= y + h)) continue;
      if (o.clip && !inView) continue;
      const want = o.clip ? "view" : whole ? null : "rect";
      if (want !== clip) {
        if (clip) restore();
        if (want) {
          ctx.save();
          ctx.beginPath();
          if (want === "view") ctx.rect(vx0, vy0, vx1 - vx0, vy1 - vy0);
          else ctx.rect(x, y, w, h);
          ctx.clip();
        }
        clip = want;
      }
      paint(o);
      ++counts.painted;
    }
    if (clip) restore();
    ctx.globalAlpha = 1;
  }

  // A restore puts back the font too: the next text sets its own again.
  function restore() {
    ctx.restore();
    font = "";
  }

  // The dirty tiles as few rectangles: runs along each row, and a run that goes on straight
  // below as one taller rectangle.
  const rects = [];
  function dirtyRects() {
    rects.length = 0;
    let open = [];
    for (let r = 0; r < rows; ++r) {
      const here = [];
      if (rowMax[r] >= 0) {
        const base = r * cols;
        for (let c = rowMin[r]; c <= rowMax[r]; ++c) {
          if (!dirty[base + c]) continue;
          let e = c;
          while (e + 1 <= rowMax[r] && dirty[base + e + 1]) ++e;
          here.push([c, e]);
          c = e;
        }
      }
      const still = [];
      for (const [c, e] of here) {
        const above = open.find((o) => o.c === c && o.e === e);
        if (above) {
          above.r1 = r;
          still.push(above);
        } else {
          const rect = {c, e, r0: r, r1: r};
          rects.push(rect);
          still.push(rect);
        }
      }
      open = still;
    }
  }

  // Paints the recorded frame; false when one of its pictures is still on its way (the last
  // frame stays on the screen and the game waits).
  function present() {
    if (incomplete) {
      ++counts.held;
      return false;
    }
    const W = canvas.width, H = canvas.height;
    let full = forceFull || W !== drawn.cw || H !== drawn.ch || box.x !== drawn.x || box.y !== drawn.y ||
      box.w !== drawn.w || box.h !== drawn.h || box.scale !== drawn.scale;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (!full) {
      const c = Math.ceil(W / TILE), r = Math.ceil(H / TILE);
      if (c !== cols || r !== rows) {
        cols = c; rows = r;
        dirty = new Uint8Array(c * r);
        rowMin = new Int32Array(r);
        rowMax = new Int32Array(r);
      }
      dirty.fill(0);
      rowMin.fill(cols);
      rowMax.fill(-1);
      dirtyCount = 0;
      diff();
      if (dirtyCount > 0.6 * cols * rows) full = true;
    }
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = "high";
    if (full) {
      paintIn(0, 0, W, H, true);
      ++counts.full;
      counts.area += W * H;
    } else if (dirtyCount > 0) {
      dirtyRects();
      for (const q of rects) {
        paintIn(q.c * TILE, q.r0 * TILE, (q.e - q.c + 1) * TILE, (q.r1 - q.r0 + 1) * TILE, false);
      }
      ++counts.partial;
      counts.area += dirtyCount * TILE * TILE;
    } else {
      ++counts.unchanged;
    }
    forceFull = false;
    Object.assign(drawn, box, {cw: W, ch: H});
    const t = prev; prev = ops; ops = t;
    nPrev = nOps;
    ++counts.presented;
    return true;
  }
  canvas.addEventListener("contextrestored", () => { forceFull = true; });

  const gfx = {
    width() { return canvas.width; },
    height() { return canvas.height; },
    density() { return dpr; },
    // The display in its real pixels, as a phone app would see it.
    displayWidth() { return Math.round((window.innerWidth || canvas.width / dpr) * dpr); },
    displayHeight() { return Math.round((window.innerHeight || canvas.height / dpr) * dpr); },
    begin(bar, x, y, w, h, scale) {
      box.x = x; box.y = y; box.w = w; box.h = h; box.scale = scale;
      if (scale !== drawn.scale && drawn.scale !== 0) {
        ++scaleEpoch;
        for (const s of sheets) dropScaled(s);
      }
      ++frameNo;
      if (frameNo % 600 === 0) sweepScaled();
      nOps = 0;
      incomplete = false;
      clipping = false;
      gfx.fillRect(0, 0, canvas.width, canvas.height, bar);
      // The view is black until the game's backdrop covers it; nothing spills onto the bars.
      gfx.fillRect(x, y, w, h, 0x000000ff);
      clipping = true;
    },
    unclip() { clipping = false; },
    present() { return present() ? 1 : 0; },
    sheetId(name) {
      const id = sheetIds.get(name);
      return id === undefined ? -1 : id;
    },
    standIn(w, h, frames) {
      sheets.push({name: "", img: standIn(w, h, frames), file: null, gen: 1, loading: null, failed: true, scaled: new Map()});
      return sheets.length - 1;
    },
    sprite(id, frame, fw, fh, frames, dx, dy, dw, dh, angle, cx, cy, flip, alpha) {
      const s = sheets[id];
      if (!s) return;
      if (!s.img && s.failed) {
        // It could not be had: the desktop's stand-in, in this sprite's frames.
        s.img = standIn(Math.max(2, Math.round(fw)), Math.max(2, Math.round(fh)), Math.max(1, frames));
        s.gen++;
      }
      if (!s.img) {
        // On its way: this frame waits for it, and it goes first.
        incomplete = true;
        loadSheet(s);
        return;
      }
      const o = next(SPRITE);
      o.s = s;
      o.gen = s.gen;
      const n = o.n;
      n[0] = frame; n[1] = fw; n[2] = fh; n[3] = frames; n[4] = dx; n[5] = dy; n[6] = dw; n[7] = dh;
      n[8] = angle; n[9] = cx; n[10] = cy; n[11] = flip; n[12] = 0; n[13] = alpha;
      const kx = s.img.width / (fw * frames), ky = s.img.height / fh;
      o.via = scaledFor(s, frame, Math.round(frame * fw * kx), Math.round(fw * kx), Math.round(fh * ky), dw, dh);
      if (angle === 0) {
        bound(o, dx, dy, dx + dw, dy + dh, 2);
      } else {
        // The turned rectangle's corners about the origin.
        const a = -angle * Math.PI / 180, cos = Math.cos(a), sin = Math.sin(a);
        const ox = dx + cx, oy = dy + cy;
        let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
        for (const [px, py] of [[-cx, -cy], [dw - cx, -cy], [-cx, dh - cy], [dw - cx, dh - cy]]) {
          const x = ox + px * cos - py * sin, y = oy + px * sin + py * cos;
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
        bound(o, x0, y0, x1, y1, 2);
      }
    },
    text(x, y, text, size, colour, halign, valign) {
      const o = next(TEXT);
      o.str = text;
      const n = o.n;
      n.fill(0);
      n[0] = x; n[1] = y; n[2] = size; n[3] = colour; n[4] = halign; n[5] = valign;
      const lines = text.split("\n");
      let w = 0;
      for (const line of lines) {
        const key = size + "|" + line;
        let lw = widths.get(key);
        if (lw === undefined) {
          if (widths.size > 2000) widths.clear();
          setFont(size);
          lw = ctx.measureText(line).width;
          widths.set(key, lw);
        }
        w = Math.max(w, lw);
      }
      const h = lines.length * size * LINE;
      const left = halign === 0 ? x : halign === 2 ? x - w : x - w / 2;
      const top = valign === 0 ? y : valign === 2 ? y - h : y - h / 2;
      // Glyphs reach a little beyond their advance and the line.
      bound(o, left, top, left + w, top + h, 2 + size * 0.25);
    },
    fillRect(x, y, w, h, colour) {
      const o = next(RECT);
      const n = o.n;
      n.fill(0);
      n[0] = x; n[1] = y; n[2] = w; n[3] = h; n[4] = colour;
      bound(o, x, y, x + w, y + h, 1);
    },
    fillRounded(x, y, w, h, r, colour) {
      const o = next(ROUNDED);
      const n = o.n;
      n.fill(0);
      n[0] = x; n[1] = y; n[2] = w; n[3] = h; n[4] = r; n[5] = colour;
      bound(o, x, y, x + w, y + h, 1);
    },
    line(x1, y1, x2, y2, width, colour) {
      const o = next(STROKE);
      const n = o.n;
      n.fill(0);
      n[0] = x1; n[1] = y1; n[2] = x2; n[3] = y2; n[4] = width; n[5] = colour;
      bound(o, Math.min(x1, x2), Math.min(y1, y2), Math.max(x1, x2), Math.max(y1, y2), width / 2 + 1);
    },
  };

  // ---- Sound -----------------------------------------------------------------------------
  // Decoding and playing live in eggfall_audio.js; the player's first touch or key lets the
  // browser start the sound.
  const audio = EggfallAudio;
  const unlockAudio = () => audio.unlock();

  // Every sound of the build has its place before any is decoded, so the game can start a song
  // that is still on its way; it plays once it is in.
  audio.expect(Object.keys(FILES.sounds));
  async function loadSound(name) {
    await audio.decode(name, await (await fetchOk(FILES.sounds[name].file)).arrayBuffer());
  }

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

  // Hidden, or a phone held upright behind the "turn your phone" notice: the game sleeps. (The
  // game keeps a word said before it was made and applies it when it starts.)
  const upright = window.matchMedia("(orientation: portrait) and (pointer: coarse)");
  function asleep() { return document.visibilityState === "hidden" || upright.matches; }
  function tellSleep() { if (started) Module._eggfall_set_asleep(asleep() ? 1 : 0); }
  document.addEventListener("visibilitychange", tellSleep);
  upright.addEventListener("change", tellSleep);
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);
  // Pictures taken from another density while offline are fetched again once it is back.
  // So are pictures that could not be had at all.
  window.addEventListener("online", () => {
    if (!started) return;
    for (const s of sheets) {
      if (s.failed && s.name) {
        s.failed = false;
        loadSheet(s);
      }
    }
    changeDensity();
  });
  // A phone turned onto another screen changes its density without resizing the page.
  (function watchDensity() {
    const m = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    m.addEventListener("change", () => { fitCanvas(); watchDensity(); }, {once: true});
  })();

  // ---- Loading -----------------------------------------------------------------------------
  let jobs = 0, done = 0;
  const counted = (p) => {
    ++jobs;
    return p.then(() => {
      loadingText.textContent = "Loading\u2026 " + Math.round(100 * ++done / jobs) + "%";
    });
  };

  async function loadFont() {
    try {
      const data = await (await fetchOk(FILES.font)).arrayBuffer();
      document.fonts.add(await new FontFace(FONT, data, {weight: "bold"}).load());
      widths.clear();
    } catch (e) {
      console.error("eggfall: font " + FILES.font + ": " + e.message + "; texts use the system's");
    }
  }

  // The rest of the pictures, a few at a time so that one the game asks for first is not
  // queued behind them all, then the songs; once all is in the cache, the offline worker.
  async function loadRest() {
    const queue = sheets.filter((s) => !s.img && !s.loading && FILES.sheets[s.name]);
    const lane = async () => {
      for (let s = queue.shift(); s; s = queue.shift()) if (!s.img) await loadSheet(s);
    };
    await Promise.all([lane(), lane(), lane(), lane()]);
    await Promise.all(Object.keys(FILES.sounds).filter((n) => FILES.sounds[n].song).map((n) =>
      loadSound(n).catch((e) => console.error("eggfall: sound " + n + ": " + e.message))));
    await Promise.all(sheets.map((s) => s.loading));
    // The page's own sound decoder, where it was needed, is kept for offline too (the browser
    // has it already; this only puts it in the cache).
    if (audio.decodedSounds().some((d) => d.decoder === "wasm")) {
      await Promise.all(FILES.decoder.map((f) => fetchOk(f).catch(() => {})));
    }
    await Promise.all(cacheWrites);
    if ("serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("eggfall: no offline copy: " + e));
    }
    page.loaded = true;
  }

  const page = {
    ready: false,
    loaded: false,
    gfx,
    audio,
    firstFrameMs: null,
    firstFrameDrawn() {
      page.firstFrameMs = performance.now();
      document.getElementById("loading").classList.add("hidden");
      loadRest();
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
      // The cost of drawing the whole current frame n times, each one painted in full and
      // rasterised before the next (reading a pixel back makes the canvas finish its
      // drawing), in milliseconds a frame.
      drawCost(n) {
        const t0 = performance.now();
        for (let i = 0; i < n; ++i) {
          forceFull = true;
          Module._eggfall_redraw();
          ctx.getImageData(0, 0, 1, 1);
        }
        return (performance.now() - t0) / n;
      },
      // Paints the frame last shown anew, whole, from the same operations: what painting only
      // what changed put on the canvas must equal it. (A fresh draw could differ at the edges:
      // a picture kept at its drawn size may have come in since, and is placed on whole pixels.)
      repaintShown() {
        const t = ops, tn = nOps;
        ops = prev; nOps = nPrev;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        paintIn(0, 0, canvas.width, canvas.height, true);
        ops = t; nOps = tn;
      },
      audioState() { return audio.state(); },
      // How frames were painted since the page opened: whole, in part, not at all (nothing
      // changed), held for a picture on its way; operations painted and canvas pixels covered.
      drawStats() { return {...counts}; },
      // The density of pictures the page uses, and the file each loaded sheet was drawn from.
      pictures() {
        const files = {};
        for (const s of sheets) if (s.name && s.img) files[s.name] = s.file;
        return {set, files, table: FILES.sheets};
      },
      // Every sound file decoded: {name, decoder ("browser" or "wasm"), channels, rate, frames}.
      sounds() { return audio.decodedSounds(); },
      // The sounds playing now, by name, and the output's level (rms and peak, 0 to 1).
      audioPlaying() { return audio.playing(); },
      audioLevel() { return audio.outputLevel(); },
    },
  };

  function boot() {
    fitCanvas();
    set = setFor(dpr);
    if (window.caches && window.isSecureContext) {
      cacheReady = caches.open("eggfall-" + FILES.version).catch(() => null);
    }
    cacheReady.then((c) => { offline = c; });
    const wasm = fetchOk(FILES.game.wasm);
    // What the first frame needs: the first screen's pictures, the effects and the font.
    const first = Promise.all([
      counted(loadFont()),
      ...FILES.first.map((name) => counted(loadSheet(sheets[sheetIds.get(name)]))),
      ...Object.keys(FILES.sounds).filter((n) => !FILES.sounds[n].song).map((n) =>
        counted(loadSound(n).catch((e) => console.error("eggfall: sound " + n + ": " + e.message)))),
    ]);
    Module = {
      canvas,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail("The game stopped: " + what),
      onRuntimeInitialized() {
        started = true;
        tellSleep();
      },
      // The wasm compiles as it streams in, beside the pictures; the game starts (main runs)
      // once the first screen's pictures are here too.
      instantiateWasm(imports, receive) {
        (async () => {
          const response = await wasm;
          let result;
          if (WebAssembly.instantiateStreaming) {
            const copy = response.clone();
            try {
              result = await WebAssembly.instantiateStreaming(response, imports);
            } catch (e) {
              // A host that does not say application/wasm: compile from the bytes.
              result = await WebAssembly.instantiate(await copy.arrayBuffer(), imports);
            }
          } else {
            result = await WebAssembly.instantiate(await response.arrayBuffer(), imports);
          }
          await first;
          page.ready = true;
          receive(result.instance, result.module);
        })().catch((e) => fail("The game could not load: " + e.message));
        return {};
      },
    };
    const script = document.createElement("script");
    script.src = FILES.game.js;
    script.onerror = () => fail("The game could not load: " + FILES.game.js);
    document.body.appendChild(script);
  }

  boot();
  return page;
})();
