// The browser build in a real browser: Debian's chromium as a phone held on its side, with
// touch. A new player's first session (start, play, the autoplayer wins level 1, next), the
// progress still there after a reload and offline, the basket on the screen where the game
// says it is, a hidden page that neither steps nor draws, every sound decoded and the music
// heard after the first touch (by the browser's decoder and by the page's own), and a console
// without errors. A first visit at density 1 and 3 fetches each file once and only its
// density's pictures, and offline after a change of density the page draws from the pictures
// it has. Then a report, measured in one run and never asserted: the bytes a first visit
// moves, the first frame under a throttled CPU and a slow link, and steps and frames a second
// at density 3 beside a control page. EGGFALL_WEB_REPORT=full measures 30 s of play at 1x, 4x
// and 6x CPU throttling (about five minutes); the default is a short run at 4x.
// Needs build-web/ (tools/build-web.sh). Run: node --test tests/web/
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, readFileSync, statSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";
import {serve} from "../../tools/serve-web.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const site = path.resolve(process.env.EGGFALL_WEB_DIR || path.join(repo, "build-web"));

function findChromium() {
  if (process.env.EGGFALL_CHROMIUM) return process.env.EGGFALL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (set EGGFALL_CHROMIUM or run tools/bootstrap.sh --web)");
}

let server;
// Every answer the server gave, in order: {path, status, encoding, bytes}.
const served = [];
let browser;
let context;
let page;
let base;
const problems = [];
// Bytes the browser received from the server, the offline worker's own fetches included.
let transferred = 0;

before(async () => {
  assert.ok(existsSync(path.join(site, "index.html")), `${site}/index.html is missing: run tools/build-web.sh`);
  server = await serve(site, 0, "127.0.0.1", {observe: (r) => served.push(r)});
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic", "--autoplay-policy=user-gesture-required"],
  });
  // A phone on its side: 844 x 390 page pixels at twice the density, with touch.
  context = await browser.newContext({
    viewport: {width: 844, height: 390}, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  context.on("requestfinished", async (request) => {
    try {
      const sizes = await request.sizes();
      transferred += sizes.responseBodySize + sizes.responseHeadersSize;
    } catch {
      // a request whose page went away
    }
  });
  page = await context.newPage();
  page.on("console", (msg) => {
    if (msg.type() === "error") problems.push("console: " + msg.text());
  });
  page.on("pageerror", (err) => problems.push("page: " + err.message));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const state = () => page.evaluate(() => EggfallPage.test.state());
const stats = () => page.evaluate(() => EggfallPage.test.stats());
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function opened() {
  await page.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null,
    null, {timeout: 60000});
}

// Waits until the game's state satisfies `done`, polling; fails with what it last saw.
async function until(what, done, seconds) {
  const end = Date.now() + seconds * 1000;
  let s;
  for (;;) {
    s = await state();
    if (done(s)) return s;
    if (Date.now() > end) assert.fail(`${what}: not within ${seconds} s (room ${s.room})`);
    await sleep(250);
  }
}

async function waitFrames(n) {
  const start = (await stats()).steps;
  await page.waitForFunction((s) => EggfallPage.test.stats().steps >= s, start + n, {timeout: 30000});
}

const all = (s, kind) => s.instances.filter((i) => i.kind === kind);
const one = (s, kind) => {
  const found = all(s, kind);
  assert.ok(found.length > 0, `no ${kind} in room ${s.room}`);
  return found[0];
};

// A finger on the page where the view point (x, y) is drawn.
async function tapView(x, y) {
  const p = await page.evaluate(([vx, vy]) => EggfallPage.test.viewToClient(vx, vy), [x, y]);
  await page.touchscreen.tap(p.x, p.y);
}

async function tapKind(kind, pick = (i) => true) {
  const s = await state();
  const inst = all(s, kind).find(pick);
  assert.ok(inst, `no ${kind} to tap in room ${s.room}`);
  await tapView(inst.x, inst.y);
}

// Every sound the build makes, as the page has decoded it once it has loaded (the effects
// before the game starts, the songs after its first frame).
const SOUNDS = ["play_song", "map_song", "win_jingle", "fail_jingle", "click", "chicken_run", "look_out",
  "lets_go", "chick_cheep", "hen_cackle", "sparkle", "shimmer", "whoosh", "hop", "pop", "ding", "strum", "coin_chip"];
const SONGS = ["play_song", "map_song"];
let browserDecoded = null;

function checkDecoded(sounds, decoder) {
  assert.deepEqual(sounds.map((d) => d.name).sort(), [...SOUNDS].sort(), "not every sound was decoded");
  for (const d of sounds) {
    assert.equal(d.decoder, decoder, `${d.name} was decoded by the ${d.decoder} decoder`);
    assert.equal(d.rate, 44100, d.name);
    assert.equal(d.channels, SONGS.includes(d.name) ? 2 : 1, d.name);
    assert.ok(d.frames > 1000, `${d.name} decoded to ${d.frames} samples`);
  }
}

// The song the game started is playing and heard: its source runs and the output moves.
async function songHeard(p, song) {
  await p.waitForFunction((name) => EggfallPage.test.audioPlaying().includes(name), song, {timeout: 5000});
  await p.waitForFunction(() => EggfallPage.test.audioLevel().rms > 0.003, null, {timeout: 5000});
  const level = await p.evaluate(() => EggfallPage.test.audioLevel());
  // The page's soft clip holds the output below the ceiling (-1 dBFS).
  assert.ok(level.peak <= 0.8913, `the output peaks at ${level.peak}`);
}

async function openMap() {
  await until("the title", (s) => s.room === "title" && all(s, "start_button").length > 0, 30);
  await waitFrames(2);
  await tapKind("start_button");
  await until("the map after the start button", (s) => s.room === "map", 10);
  // The blocks take their look a frame after the page opens.
  await waitFrames(5);
}

const blockFrame = (s, level) => {
  const b = all(s, "level_block").find((i) => i.fields.level === level);
  return b ? b.frame : -1;
};

// Where the basket's picture is on a screenshot: the best match of its sprite sheet, drawn
// at the page's scale, searched over the whole canvas at a quarter of its resolution.
async function findBasket(png) {
  return page.evaluate(async ([shot]) => {
    const load = (src) => new Promise((ok, bad) => {
      const i = new Image();
      i.onload = () => ok(i);
      i.onerror = bad;
      i.src = src;
    });
    const k = 4;
    const box = EggfallPage.test.box();
    const screen = await load("data:image/png;base64," + shot);
    // The basket's sheet in the density the page draws from.
    const sheet = await load(EggfallPage.test.pictures().files.spr_basket);
    const sw = Math.round(screen.width / k), sh = Math.round(screen.height / k);
    const a = new OffscreenCanvas(sw, sh).getContext("2d");
    a.drawImage(screen, 0, 0, sw, sh);
    const S = a.getImageData(0, 0, sw, sh).data;
    const tw = Math.round(72 * box.scale / k), th = Math.round(48 * box.scale / k);
    const b = new OffscreenCanvas(tw, th).getContext("2d");
    b.drawImage(sheet, 0, 0, sheet.width, sheet.height, 0, 0, tw, th);
    const T = b.getImageData(0, 0, tw, th).data;
    const solid = [];
    for (let i = 0; i < tw * th; ++i) if (T[i * 4 + 3] > 230) solid.push(i);
    let best = Infinity, bx = -1, by = -1;
    for (let y = 0; y + th <= sh; ++y) {
      for (let x = 0; x + tw <= sw; ++x) {
        let d = 0;
        for (const i of solid) {
          const p = ((y + ((i / tw) | 0)) * sw + x + (i % tw)) * 4;
          d += Math.abs(S[p] - T[i * 4]) + Math.abs(S[p + 1] - T[i * 4 + 1]) + Math.abs(S[p + 2] - T[i * 4 + 2]);
          if (d >= best) break;
        }
        if (d < best) { best = d; bx = x; by = y; }
      }
    }
    // The sprite's origin (36, 24) in canvas pixels, and the mean difference per channel.
    return {x: bx * k + 36 * box.scale, y: by * k + 24 * box.scale, diff: best / (solid.length * 3),
      box};
  }, [png.toString("base64")]);
}

// The colour of a screenshot's pixel (in canvas pixels, the screenshot's own).
async function pixelAt(png, [x, y]) {
  return page.evaluate(async ([shot, px, py]) => {
    const img = new Image();
    await new Promise((ok, bad) => { img.onload = ok; img.onerror = bad; img.src = "data:image/png;base64," + shot; });
    const g = new OffscreenCanvas(img.width, img.height).getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(Math.round(px), Math.round(py), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [png.toString("base64"), x, y]);
}

test("a new player wins level 1 on a phone and finds level 2 current after a reload", async () => {
  const loadStart = Date.now();
  // A fixed seed: the same hens, eggs and ad network in every run.
  await page.goto(base + "?seed=5");
  await opened();
  const firstFrame = await page.evaluate(() => EggfallPage.firstFrameMs);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(500);
  console.log(`# first visit: ${(transferred / 1048576).toFixed(2)} MiB received, the offline copy included`);
  console.log(`# first frame drawn ${firstFrame.toFixed(0)} ms after navigation (${Date.now() - loadStart} ms wall)`);
  let s = await state();
  assert.equal(s.globals.level, 1, "a new player starts at level 1");
  assert.equal(await page.evaluate(() => EggfallPage.test.audioState()), "none", "no sound before a touch");
  // Chromium decodes Ogg Vorbis itself.
  browserDecoded = await page.evaluate(() => EggfallPage.test.sounds());
  checkDecoded(browserDecoded, "browser");

  await openMap();
  assert.equal(await page.evaluate(() => EggfallPage.test.audioState()), "running", "sound after the first tap");
  await songHeard(page, "map_song");
  s = await state();
  assert.equal(blockFrame(s, 1), 1, "level 1 is the current block");

  await tapKind("play_button");
  s = await until("the play room after the play button", (st) => st.room === "play", 10);
  // A level opens with a board of what it holds, which goes by itself.
  await waitFrames(5);
  await until("play after the level's opening board", (st) => all(st, "start_board").length === 0, 20);
  await waitFrames(30);

  // The basket rests until something moves it: its place in two dumps around the screenshot.
  const was = one(await state(), "basket");
  const shot = await page.screenshot();
  const is = one(await state(), "basket");
  assert.deepEqual([is.x, is.y], [was.x, was.y], "the basket moved during the screenshot");
  const found = await findBasket(shot);
  const sayX = found.box.x + is.x * found.box.scale, sayY = found.box.y + is.y * found.box.scale;
  assert.ok(found.diff < 40, `the basket's picture is nowhere on the screen (best mean difference ${found.diff})`);
  assert.ok(Math.hypot(found.x - sayX, found.y - sayY) <= 4 * found.box.scale,
    `the basket is drawn at (${found.x}, ${found.y}), the game says (${sayX}, ${sayY})`);

  // The page paints only what changed: what is on the canvas after frames of play is what
  // painting the whole frame anew gives, pixel for pixel (no egg left behind where it was).
  await waitFrames(60);
  const stale = await page.evaluate(() => {
    const c = document.getElementById("game");
    const g = c.getContext("2d");
    const shown = g.getImageData(0, 0, c.width, c.height).data;
    EggfallPage.test.repaintShown();
    const whole = g.getImageData(0, 0, c.width, c.height).data;
    let off = 0;
    for (let i = 0; i < shown.length; i += 4) {
      if (Math.abs(shown[i] - whole[i]) > 24 || Math.abs(shown[i + 1] - whole[i + 1]) > 24 ||
          Math.abs(shown[i + 2] - whole[i + 2]) > 24) ++off;
    }
    return {off, partial: EggfallPage.test.drawStats().partial};
  });
  assert.ok(stale.partial > 0, "no frame was painted in part");
  assert.equal(stale.off, 0, "pixels painted in part differ from the whole frame");

  // Hidden for two seconds: no step, no draw, the sound held; back, the level waits in its dialog.
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "hidden"});
    Object.defineProperty(document, "hidden", {configurable: true, get: () => true});
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const asleep = await stats();
  assert.equal(asleep.asleep, true);
  await sleep(2000);
  const still = await stats();
  assert.equal(still.steps, asleep.steps, "frames were stepped while the page was hidden");
  assert.equal(still.frames, asleep.frames, "frames were drawn while the page was hidden");
  assert.equal(await page.evaluate(() => EggfallPage.test.audioState()), "suspended");
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await waitFrames(3);
  assert.equal(await page.evaluate(() => EggfallPage.test.audioState()), "running");
  await until("the pause dialog after coming back", (st) => all(st, "exit_dialog").length > 0, 5);
  await tapKind("exit_dialog_button", (i) => i.frame === 0);
  await until("play after the dialog's stay button", (st) => all(st, "exit_dialog").length === 0, 5);

  await page.keyboard.press("F2");
  // The level clock runs two minutes; the level start and the hens add a few seconds.
  s = await until("the end of level 1",
    (st) => all(st, "win_screen").length > 0 || all(st, "fail_screen").length > 0, 150 + 60);
  assert.equal(all(s, "win_screen").length, 1, `the autoplayer lost level 1: eggs ${s.globals.caught}`);
  assert.equal(s.globals.level, 2);
  // The view is fitted to the display's real pixels (1688 x 780 here), so the win picture
  // rests low enough for its caption above it.
  assert.equal(s.view.height, 480, "the view was fitted to the page's pixels, not the display's");
  await waitFrames(20);
  const resting = one(await state(), "win_screen");
  assert.ok(resting.bbox[1] >= 40, `no room for the caption above the win picture (its top at ${resting.bbox[1]})`);
  await page.keyboard.press("F2");
  const st = await stats();
  const cost = await page.evaluate(() => EggfallPage.test.drawCost(30));
  console.log(`# in the page: ${st.frames} frames at ${(st.frames * 1000 / st.since_first_frame_ms).toFixed(1)} ` +
    `a second, ${st.frame_ms_mean.toFixed(2)} ms of script a frame (${st.draw_ms_mean.toFixed(2)} ms drawing), ` +
    `slowest ${st.frame_ms_max.toFixed(1)} ms; a drawn and rasterised frame ${cost.toFixed(2)} ms`);

  await waitFrames(5);
  await tapKind("outcome_button");
  await until("the map after the next button", (x) => x.room === "map", 10);
  // The next button shows the loaded interstitial: the simulated network's card covers the
  // page, and a tap on its close box ends it.
  const ad = await stats();
  assert.equal(ad.ad, "interstitial", "no interstitial after the next button");
  const [cx, cy, cw, ch] = ad.ad_close;
  assert.ok(cw > 0 && ch > 0, "the card's close box was not drawn");
  const density = (await page.evaluate(() => EggfallPage.test.box())).density;
  const card = await pixelAt(await page.screenshot(), [cx + cw / 2, cy + ch * 3]);
  assert.deepEqual(card, [255, 246, 222], "the ad's card is not on the screen");
  await page.touchscreen.tap((cx + cw / 2) / density, (cy + ch / 2) / density);
  await page.waitForFunction(() => EggfallPage.test.stats().ad === "none", null, {timeout: 5000});
  await waitFrames(5);
  s = await state();
  assert.equal(blockFrame(s, 2), 1, "level 2 is the current block");

  const beforeReload = transferred;
  await page.reload();
  await opened();
  console.log(`# a reload: ${((transferred - beforeReload) / 1024).toFixed(0)} KiB received`);
  s = await state();
  assert.equal(s.globals.level, 2, "the won level was lost over a reload");
  await openMap();
  s = await state();
  assert.equal(blockFrame(s, 1), 0);
  assert.equal(blockFrame(s, 2), 1);
});

test("once loaded, the page opens without a network and keeps the progress", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  try {
    await page.reload();
    await opened();
    const s = await state();
    assert.equal(s.globals.level, 2);
  } finally {
    await context.setOffline(false);
  }
});

// A fresh phone whose storage already holds `save` as the save file.
async function openWithSave(save) {
  const fresh = await browser.newContext({
    viewport: {width: 844, height: 390}, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await fresh.addInitScript((text) => {
    if (sessionStorage.getItem("seeded") === null) {
      localStorage.setItem("eggfall:Save.sav", text);
      sessionStorage.setItem("seeded", "1");
    }
  }, save);
  const p = await fresh.newPage();
  p.on("pageerror", (err) => problems.push("page: " + err.message));
  p.on("console", (msg) => {
    if (msg.type() === "error") problems.push("console: " + msg.text());
  });
  await p.goto(base);
  await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null,
    null, {timeout: 60000});
  const globals = (await p.evaluate(() => EggfallPage.test.state())).globals;
  await fresh.close();
  return globals;
}

test("the save file is read from the page's storage at start, and junk there gives the defaults", async () => {
  const written = await page.evaluate(() => localStorage.getItem("eggfall:Save.sav"));
  assert.match(written, /CurrentLevel\s*=\s*2/, "the game's own save, after level 1 was won");
  const later = written.replace(/CurrentLevel\s*=\s*2/, "CurrentLevel = 3");
  assert.equal((await openWithSave(later)).level, 3);
  // Bytes that are not text at all: the game starts a new player rather than failing.
  const junk = await openWithSave("\u00ff\u0000\u0080[main\u00fe CurrentLevel = x");
  assert.equal(junk.level, 1);
  assert.equal(junk.lives, 4);
});

test("the page is a phone web app: manifest, icons and no zoom", async () => {
  const manifest = JSON.parse(readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.orientation, "landscape");
  for (const icon of manifest.icons) assert.ok(existsSync(path.join(site, icon.src)), icon.src);
  // Launchers that cut icons to their own shape get one drawn to every edge.
  assert.ok(manifest.icons.some((i) => i.purpose.split(" ").includes("maskable") && i.sizes === "512x512"), "no maskable icon");
  const viewport = await page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
  assert.match(viewport, /user-scalable=no/);
  // Held upright, the page asks to be turned and the game sleeps.
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForFunction(() => EggfallPage.test.stats().asleep === true, null, {timeout: 5000});
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display), "flex");
  await page.setViewportSize({width: 844, height: 390});
  await page.waitForFunction(() => EggfallPage.test.stats().asleep === false, null, {timeout: 5000});
});

test("on a computer a mouse click takes the same path as a touch", async () => {
  const desk = await browser.newContext({viewport: {width: 1280, height: 720}});
  try {
    const p = await desk.newPage();
    const logged = [];
    p.on("pageerror", (err) => problems.push("page: " + err.message));
    p.on("console", (msg) => {
      if (msg.type() === "error") problems.push("console: " + msg.text());
      logged.push(msg.text());
    });
    // A seed that is not a number is said so and the game plays on the clock's.
    await p.goto(base + "?seed=12abc");
    await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null,
      null, {timeout: 60000});
    const where = await p.evaluate(() => {
      const s = EggfallPage.test.state();
      const start = s.instances.find((i) => i.kind === "start_button");
      return start ? EggfallPage.test.viewToClient(start.x, start.y) : null;
    });
    assert.ok(where, "no start button on the title");
    // A right click does nothing; a left click presses the button.
    await p.mouse.click(where.x, where.y, {button: "right"});
    const steps = await p.evaluate(() => EggfallPage.test.stats().steps);
    await p.waitForFunction((n) => EggfallPage.test.stats().steps >= n, steps + 30, {timeout: 30000});
    assert.equal((await p.evaluate(() => EggfallPage.test.state())).room, "title");
    await p.mouse.click(where.x, where.y);
    await p.waitForFunction(() => EggfallPage.test.state().room === "map", null, {timeout: 10000});
    assert.ok(logged.some((l) => l.includes("seed '12abc' is not a whole number")), logged.join("\n"));
  } finally {
    await desk.close();
  }
});

test("with the page's own decoder forced, every sound decodes alike and the music plays", async () => {
  const phone = await browser.newContext({
    viewport: {width: 844, height: 390}, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const main = page;
  try {
    page = await phone.newPage();
    page.on("pageerror", (err) => problems.push("page (own decoder): " + err.message));
    page.on("console", (msg) => {
      if (msg.type() === "error") problems.push("console (own decoder): " + msg.text());
    });
    await page.goto(base + "?decoder=wasm&seed=5");
    await opened();
    // The songs come after the first frame.
    await page.waitForFunction(() => EggfallPage.loaded, null, {timeout: 60000});
    const own = await page.evaluate(() => EggfallPage.test.sounds());
    checkDecoded(own, "wasm");
    // As long as the browser's own decoding of the same files: the songs sample for sample
    // (a loop a sample off would stumble every turn); an effect may lose up to 128 samples in
    // chromium's decoder, never in ours.
    assert.ok(browserDecoded, "the first test did not record the browser's decoding");
    const theirs = Object.fromEntries(browserDecoded.map((d) => [d.name, d.frames]));
    for (const d of own) {
      if (SONGS.includes(d.name)) assert.equal(d.frames, theirs[d.name], d.name);
      else assert.ok(d.frames >= theirs[d.name] && d.frames <= theirs[d.name] + 128, `${d.name}: ${d.frames} against ${theirs[d.name]}`);
    }
    await openMap();
    await songHeard(page, "map_song");
  } finally {
    page = main;
    await phone.close();
  }
});

// ---- Densities, bytes and the offline copy ------------------------------------------------

function watchProblems(p) {
  p.on("pageerror", (err) => problems.push("page: " + err.message));
  p.on("console", (msg) => {
    if (msg.type() === "error") problems.push("console: " + msg.text());
  });
}

// A phone on its side at `density`, opened on the page as a new player; resolves once the page
// has loaded everything and its offline worker runs.
async function newPhone(density, viewport = {width: 844, height: 390}) {
  const ctx = await browser.newContext({viewport, deviceScaleFactor: density, isMobile: true, hasTouch: true});
  const p = await ctx.newPage();
  watchProblems(p);
  return {ctx, p, cdp: await ctx.newCDPSession(p)};
}

async function loaded(p) {
  await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null && EggfallPage.loaded,
    null, {timeout: 120000});
  await p.evaluate(() => navigator.serviceWorker.ready);
  // The worker's own requests end before it is ready; let their answers be counted.
  await sleep(300);
}

const table = JSON.parse(readFileSync(path.join(site, "index.html"), "utf8")
  .match(/<script id="eggfall-files" type="application\/json">(.*?)<\/script>/s)[1]);
// The file of a sheet in density k, as the page picks it.
const fileOf = (name, k) => [...table.sheets[name].slice(0, k)].reverse().find(Boolean);
const SETS = [1, 2, 3];
const sheetFiles = new Set(Object.values(table.sheets).flat().filter(Boolean));
const common = [...table.shell.filter((f) => f !== "./"), table.game.js, table.game.wasm, table.font,
  ...Object.values(table.sounds).map((s) => s.file)];

// What the server sends for a file: the build's brotli copy where there is one.
function servedSize(file) {
  const full = path.join(site, file === "./" ? "index.html" : file);
  return existsSync(full + ".br") ? statSync(full + ".br").size : statSync(full).size;
}

function byType(answers) {
  const sums = {};
  for (const a of answers) {
    const ext = a.path.endsWith("/") ? "html" : path.extname(a.path).slice(1) || "other";
    sums[ext] = (sums[ext] || 0) + a.bytes;
  }
  return Object.entries(sums).sort((a, b) => b[1] - a[1])
    .map(([k, v]) => `${k} ${(v / 1024).toFixed(0)} KiB`).join(", ");
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
// A line of the report: printed at once, as a comment of the test's output.
const say = (line) => console.log("# " + line);

for (const density of [1, 3]) {
  test(`a first visit at density ${density} fetches each file once, and only the ${density}x pictures`, async () => {
    const {ctx, p} = await newPhone(density);
    try {
      const from = served.length;
      await p.goto(base);
      await loaded(p);
      const visit = served.slice(from);
      const full = visit.filter((a) => a.status === 200);
      const paths = full.map((a) => a.path.replace(/^\//, "") || "./");
      const twice = paths.filter((f, i) => paths.indexOf(f) !== i);
      assert.deepEqual(twice, [], "fetched more than once");
      const mine = new Set(Object.keys(table.sheets).map((n) => fileOf(n, density)));
      const expected = new Set(["./", "sw.js", ...common, ...mine]);
      assert.deepEqual(paths.filter((f) => !expected.has(f)), [], "fetched but not this screen's");
      assert.deepEqual([...expected].filter((f) => !paths.includes(f)), [], "never fetched");
      // The bodies are the files as served, byte for byte: nothing extra, nothing twice.
      const body = full.filter((a) => a.path !== "/" && a.path !== "/sw.js");
      const expectBytes = [...expected].filter((f) => f !== "./" && f !== "sw.js").reduce((n, f) => n + servedSize(f), 0);
      const headers = body.reduce((n, a) => n + a.bytes, 0) - expectBytes;
      assert.ok(headers > 0 && headers < body.length * 1024, `the bodies differ from the files: ${headers} bytes off`);
      const pictures = await p.evaluate(() => EggfallPage.test.pictures());
      assert.equal(pictures.set, density);
      for (const [name, file] of Object.entries(pictures.files)) {
        assert.equal(file, fileOf(name, density), `${name} drawn from another density`);
      }
      if (density === 3) {
        assert.ok(Object.values(pictures.files).some((f) => /@3x\./.test(f)), "no picture drawn from the 3x set");
      }
      const total = visit.reduce((n, a) => n + a.bytes, 0);
      const sheetsBytes = full.filter((a) => sheetFiles.has(a.path.slice(1))).reduce((n, a) => n + a.bytes, 0);
      say(`first visit at density ${density}: ${mb(total)} moved, the offline copy included ` +
        `(goal: at most 3 MB); ${full.length} files, each once; pictures ${mb(sheetsBytes)}; by type: ${byType(visit)}`);
      const reloadFrom = served.length;
      await p.reload();
      await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null, null, {timeout: 60000});
      await sleep(500);
      const again = served.slice(reloadFrom);
      say(`a reload at density ${density}: ${again.reduce((n, a) => n + a.bytes, 0)} bytes moved in ` +
        `${again.length} answers (${again.map((a) => a.status + " " + a.path).join(", ") || "none"}) ` +
        `(goal: only the worker's 304)`);
    } finally {
      await ctx.close();
    }
  });
}

// ---- The report: measured in one run, never asserted -------------------------------------

async function tapIn(p, kind) {
  const at = await p.evaluate((k) => {
    const i = EggfallPage.test.state().instances.find((x) => x.kind === k && x.active);
    return i ? EggfallPage.test.viewToClient(i.x, i.y) : null;
  }, kind);
  assert.ok(at, `no ${kind} to tap`);
  await p.touchscreen.tap(at.x, at.y);
}

async function roomIs(p, what) {
  await p.waitForFunction(what, null, {timeout: 30000, polling: 200});
}

// `seconds` of level 1 played by the autoplayer at density 3 under `rate` times CPU
// throttling: steps and frames a second, and how much of the canvas a frame painted.
async function playFor(rate, seconds) {
  const {ctx, p, cdp} = await newPhone(3);
  try {
    await p.goto(base + "?seed=7");
    await loaded(p);
    await tapIn(p, "start_button");
    await roomIs(p, () => EggfallPage.test.state().room === "map");
    await sleep(500);
    await tapIn(p, "play_button");
    await roomIs(p, () => {
      const s = EggfallPage.test.state();
      return s.room === "play" && s.frame > 5 && !s.instances.some((i) => i.kind === "start_board");
    });
    await p.keyboard.press("F2");
    await cdp.send("Emulation.setCPUThrottlingRate", {rate});
    await sleep(2000);
    const take = () => p.evaluate(() => ({s: EggfallPage.test.stats(), d: EggfallPage.test.drawStats(), t: performance.now(),
      px: document.getElementById("game").width * document.getElementById("game").height}));
    const a = await take();
    await sleep(seconds * 1000);
    const b = await take();
    const dt = (b.t - a.t) / 1000;
    const shown = b.d.presented - a.d.presented;
    return {steps: b.s.steps - a.s.steps, frames: b.s.frames - a.s.frames, sps: (b.s.steps - a.s.steps) / dt,
      fps: (b.s.frames - a.s.frames) / dt, painted: shown ? (b.d.area - a.d.area) / shown / b.px : 0};
  } finally {
    await ctx.close();
  }
}

async function controlFor(rate, seconds) {
  const {ctx, p, cdp} = await newPhone(3);
  try {
    await p.route("**/control.html", (r) => r.fulfill({contentType: "text/html", body: readFileSync(path.join(here, "control.html"))}));
    await p.goto(base + "control.html");
    await p.waitForFunction(() => window.control && control.frames() > 5, null, {timeout: 30000});
    await cdp.send("Emulation.setCPUThrottlingRate", {rate});
    await sleep(2000);
    const take = () => p.evaluate(() => ({f: control.frames(), t: performance.now()}));
    const a = await take();
    await sleep(seconds * 1000);
    const b = await take();
    return {fps: (b.f - a.f) / ((b.t - a.t) / 1000)};
  } finally {
    await ctx.close();
  }
}

test("measured as a phone at density 3: the first frame, and steps and frames a second (reported)", async () => {
  const full = process.env.EGGFALL_WEB_REPORT === "full";
  const links = [["from the local server", null],
    ["over a 9 Mbit/s, 60 ms link", {latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8}]];
  if (full) links.push(["over a 1.6 Mbit/s, 150 ms link", {latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8}]);
  for (const [what, link] of links) {
    const {ctx, p, cdp} = await newPhone(3);
    try {
      await cdp.send("Emulation.setCPUThrottlingRate", {rate: 4});
      if (link) {
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", {offline: false, ...link});
      }
      await p.goto(base);
      await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null, null, {timeout: 120000});
      const ms = await p.evaluate(() => EggfallPage.firstFrameMs);
      assert.ok(ms > 0);
      say(`first frame at density 3, CPU 4x, ${what}: ${ms.toFixed(0)} ms after navigation (goal: within 1500 ms)`);
    } finally {
      await ctx.close();
    }
  }
  const seconds = full ? 30 : 5;
  for (const rate of full ? [1, 4, 6] : [4]) {
    const game = await playFor(rate, seconds);
    const control = await controlFor(rate, seconds);
    assert.ok(game.steps > 0 && game.frames > 0, `the game stood still at CPU ${rate}x`);
    say(`density 3, CPU ${rate}x, ${seconds} s of play: ${game.sps.toFixed(1)} steps a second (goal: 60), ` +
      `${game.fps.toFixed(1)} frames a second, the control page ${control.fps.toFixed(1)} ` +
      `(${(100 * game.fps / control.fps).toFixed(0)} %, goal: at least 90 %); ` +
      `${(100 * game.painted).toFixed(1)} % of the canvas painted a frame`);
  }
});

test("offline after a change of density the page draws from the pictures it has, then fetches the new ones", async () => {
  const {ctx, p, cdp} = await newPhone(1);
  try {
    await p.goto(base);
    await loaded(p);
    const heldBefore = (await p.evaluate(() => EggfallPage.test.drawStats())).held;
    await ctx.setOffline(true);
    // The phone's screen goes to three times the density (as onto another screen).
    await cdp.send("Emulation.setDeviceMetricsOverride", {width: 844, height: 390, deviceScaleFactor: 3, mobile: true});
    // (An emulated density change tells the page nothing; a real screen change resizes it.)
    await p.evaluate(() => window.dispatchEvent(new Event("resize")));
    await p.waitForFunction(() => EggfallPage.test.pictures().set === 3, null, {timeout: 10000});
    const frames = (await p.evaluate(() => EggfallPage.test.stats())).frames;
    await p.waitForFunction((n) => EggfallPage.test.stats().frames > n + 30, frames, {timeout: 30000});
    let pictures = await p.evaluate(() => EggfallPage.test.pictures());
    for (const [name, file] of Object.entries(pictures.files)) assert.equal(file, fileOf(name, 1), `${name} offline`);
    assert.equal((await p.evaluate(() => EggfallPage.test.drawStats())).held, heldBefore, "a frame waited for a picture");
    // Back online, the new density comes and is kept for the next time offline.
    await ctx.setOffline(false);
    await p.waitForFunction(() => {
      const pics = EggfallPage.test.pictures();
      return Object.entries(pics.files).every(([n, f]) => f === [...pics.table[n]].reverse().find(Boolean));
    }, null, {timeout: 30000});
    await sleep(500);
    await ctx.setOffline(true);
    await p.reload();
    await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.firstFrameMs !== null, null, {timeout: 60000});
    pictures = await p.evaluate(() => EggfallPage.test.pictures());
    assert.equal(pictures.set, 3);
    for (const [name, file] of Object.entries(pictures.files)) assert.equal(file, fileOf(name, 3), `${name} after the reload`);
  } finally {
    await ctx.close();
  }
});

test("held upright at start, the game sleeps behind the notice until the phone is turned", async () => {
  const {ctx, p} = await newPhone(3, {width: 390, height: 844});
  try {
    await p.goto(base);
    await p.waitForFunction(() => typeof EggfallPage === "object" && EggfallPage.ready, null, {timeout: 60000});
    await p.waitForFunction(() => "steps" in EggfallPage.test.stats(), null, {timeout: 10000});
    await sleep(1000);
    const upright = await p.evaluate(() => EggfallPage.test.stats());
    assert.equal(upright.asleep, true);
    assert.equal(upright.steps, 0, "the game ran behind the notice");
    await p.setViewportSize({width: 844, height: 390});
    await p.waitForFunction(() => EggfallPage.test.stats().frames > 5, null, {timeout: 10000});
    assert.equal((await p.evaluate(() => EggfallPage.test.state())).view.height, 480, "the view of a 2532 x 1170 display");
  } finally {
    await ctx.close();
  }
});

test("the page says nothing wrong on its console", () => {
  assert.deepEqual(problems, []);
});
