// The browser build in a real browser: Debian's chromium as a phone held on its side, with
// touch. A new player's first session (start, play, the autoplayer wins level 1, next), the
// progress still there after a reload and offline, the basket on the screen where the game
// says it is, a hidden page that neither steps nor draws, every sound decoded and the music
// heard after the first touch (by the browser's decoder and by the page's own), and a console
// without errors.
// Needs build-web/ (tools/build-web.sh). Run: node --test tests/web/
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, readFileSync} from "node:fs";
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
let browser;
let context;
let page;
let base;
const problems = [];
// Bytes the browser received from the server, the offline worker's own fetches included.
let transferred = 0;

before(async () => {
  assert.ok(existsSync(path.join(site, "index.html")), `${site}/index.html is missing: run tools/build-web.sh`);
  server = await serve(site, 0);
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

// Every sound the build makes, as the page must have decoded it before the game starts.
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
    const sheet = await load("assets/sprites/spr_basket.png");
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

test("the page says nothing wrong on its console", () => {
  assert.deepEqual(problems, []);
});
