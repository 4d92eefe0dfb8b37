// Lays out the browser build's page from what the build made: every file that may change is
// named after its contents (NAME.HASH.EXT, so a host may cache it for good), text and wasm get
// brotli and gzip copies beside them (a host serves those as they are), and index.html and the
// offline worker get the table of the page's files. Files of an earlier layout that this one
// no longer has are removed.
// Usage: node lay_out_site.mjs --stage DIR --page DIR --sounds DIR --songs A,B --out DIR
//                              --build-tree DIR
import {createHash} from "node:crypto";
import {existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const need of ["stage", "page", "sounds", "out", "build-tree"]) {
  if (!args[need]) throw new Error(`lay_out_site: --${need} is missing`);
}
const out = path.resolve(args.out);
const stage = path.resolve(args.stage);
const pageDir = path.resolve(args.page);
const songs = new Set((args.songs || "").split(",").filter(Boolean));
const record = path.join(path.resolve(args["build-tree"]), "site-files.txt");

const COMPRESSIBLE = new Set([".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".svg"]);
const hash = (data) => createHash("sha256").update(data).digest("hex").slice(0, 10);
const written = new Set();

// Writes `data` at `rel` in the page (only when it differs), with compressed copies where a
// host would compress and the copy is smaller.
function put(rel, data) {
  const file = path.join(out, rel);
  mkdirSync(path.dirname(file), {recursive: true});
  const same = existsSync(file) && statSync(file).size === data.length && readFileSync(file).equals(data);
  if (!same) writeFileSync(file, data);
  written.add(rel);
  if (!COMPRESSIBLE.has(path.extname(rel))) return;
  for (const [suffix, pack] of [
    [".br", (d) => zlib.brotliCompressSync(d, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: d.length}})],
    [".gz", (d) => zlib.gzipSync(d, {level: 9})],
  ]) {
    // A hashed file's copies never change; the others are made again with the file.
    if (same && existsSync(file + suffix)) {
      written.add(rel + suffix);
      continue;
    }
    const packed = pack(data);
    if (packed.length < data.length) {
      writeFileSync(file + suffix, packed);
      written.add(rel + suffix);
    }
  }
}

// NAME.EXT at `dir` (relative to the page) from `src`, as NAME.HASH.EXT; returns its path.
function putHashed(dir, name, src) {
  const data = readFileSync(src);
  const ext = path.extname(name);
  const rel = path.posix.join(dir, `${path.basename(name, ext)}.${hash(data)}${ext}`);
  put(rel, data);
  return rel;
}

const files = {version: "", game: {}, font: "", shell: [], sheets: {}, first: [], sounds: {}, decoder: []};
files.game.js = putHashed("", "eggfall.js", path.join(stage, "eggfall.js"));
files.game.wasm = putHashed("", "eggfall.wasm", path.join(stage, "eggfall.wasm"));
files.font = putHashed("assets/fonts", "gui.woff2", path.join(stage, "fonts", "gui.woff2"));

// Sheets: sprites/K/NAME.webp in the stage; NAME.webp, NAME@2x.webp, NAME@3x.webp in the page;
// only those of this build's sprites (sheets.txt).
const current = new Set(readFileSync(path.join(stage, "sheets.txt"), "utf8").split("\n").filter(Boolean));
for (const k of [1, 2, 3]) {
  const dir = path.join(stage, "sprites", String(k));
  if (!existsSync(dir)) continue;
  for (const f of readdirSync(dir).filter((f) => f.endsWith(".webp")).sort()) {
    const name = path.basename(f, ".webp");
    if (!current.has(name)) continue;
    const entry = files.sheets[name] || (files.sheets[name] = [null, null, null]);
    entry[k - 1] = putHashed("assets/sprites", k === 1 ? f : `${name}@${k}x.webp`, path.join(dir, f));
  }
}
for (const name of readFileSync(path.join(stage, "first-screen.txt"), "utf8").split("\n")) {
  if (name && files.sheets[name]) files.first.push(name);
}

// Sounds: each of this build's (sounds.txt) once, in the smallest of the files the build made
// for it (a compressed one where there is one), whatever its kind.
const soundNames = new Set(readFileSync(path.join(stage, "sounds.txt"), "utf8").split("\n").filter(Boolean));
const sounds = new Map();
for (const f of readdirSync(args.sounds).sort()) {
  const full = path.join(args.sounds, f);
  if (!statSync(full).isFile()) continue;
  const name = path.basename(f, path.extname(f));
  if (!soundNames.has(name)) continue;
  const size = statSync(full).size;
  if (!sounds.has(name) || size < sounds.get(name).size) sounds.set(name, {full, f, size});
}
for (const name of soundNames) if (!sounds.has(name)) throw new Error(`lay_out_site: no file for the sound ${name}`);
for (const [name, s] of [...sounds].sort()) {
  files.sounds[name] = {file: putHashed("assets/sounds", s.f, s.full), song: songs.has(name)};
}

// The page's own files: its script and style hashed, the manifest and the icons at fixed
// addresses (the browser asks for those by name).
const pageJs = putHashed("", "eggfall_page.js", path.join(pageDir, "eggfall_page.js"));
const audioJs = putHashed("", "eggfall_audio.js", path.join(pageDir, "eggfall_audio.js"));
// The page's own sound decoder, fetched by name only by a browser that needs it; the offline
// worker keeps it only where the page used it.
for (const f of ["eggfall_vorbis.js", "eggfall_vorbis.wasm"]) {
  put(f, readFileSync(path.join(stage, f)));
  files.decoder.push(f);
}
const css = putHashed("", "eggfall.css", path.join(pageDir, "eggfall.css"));
put("manifest.webmanifest", readFileSync(path.join(pageDir, "manifest.webmanifest")));
const icons = readdirSync(path.join(stage, "icons")).filter((f) => f.endsWith(".png")).sort();
for (const icon of icons) put(`icons/${icon}`, readFileSync(path.join(stage, "icons", icon)));
files.shell = ["./", audioJs, pageJs, css, "manifest.webmanifest", ...icons.map((i) => `icons/${i}`)];

// The version names the offline worker's cache: it changes with any file of the page.
const manifest = readFileSync(path.join(pageDir, "manifest.webmanifest"));
const iconData = icons.map((i) => readFileSync(path.join(stage, "icons", i)));
const template = readFileSync(path.join(pageDir, "index.html"), "utf8");
files.version = hash(Buffer.concat([Buffer.from(JSON.stringify(files) + template), manifest, ...iconData]));
const table = JSON.stringify(files);
const fill = (text) => text
  .replaceAll("@PAGE_JS@", pageJs).replaceAll("@AUDIO_JS@", audioJs).replaceAll("@CSS@", css).replaceAll("@GAME_JS@", files.game.js)
  .replaceAll("@GAME_WASM@", files.game.wasm).replaceAll("@FONT@", files.font)
  .replaceAll("@VERSION@", files.version)
  // Inside a script element the table must not end it early.
  .replaceAll("@FILES_JSON@", table.replaceAll("</", "<\\/"));
put("index.html", Buffer.from(fill(template)));
put("sw.js", Buffer.from(fill(readFileSync(path.join(pageDir, "sw.js.in"), "utf8"))));

// The files under `rel` (relative to the page), as page paths.
function walk(rel) {
  return readdirSync(path.join(out, rel), {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? walk(path.posix.join(rel, e.name)) : e.isFile() ? [path.posix.join(rel, e.name)] : []);
}

// What an earlier layout wrote and this one did not is stale; the first layout into a folder
// also clears what an older build left there.
const before = existsSync(record) ? readFileSync(record, "utf8").split("\n").filter(Boolean)
  : ["files.json", "eggfall.js", "eggfall.wasm", "eggfall_page.js", "eggfall_audio.js", "eggfall.css", "assets", "icons"];
for (const rel of before) {
  if (written.has(rel) || rel.split("/").includes("..")) continue;
  const file = path.join(out, rel);
  if (!existsSync(file)) continue;
  if (statSync(file).isDirectory()) {
    // Only the old layout's folders go whole, and never a folder holding the build tree.
    if (path.resolve(args["build-tree"]).startsWith(file + path.sep)) continue;
    for (const innerRel of walk(rel)) if (!written.has(innerRel)) rmSync(path.join(out, innerRel));
  } else {
    rmSync(file);
  }
}
writeFileSync(record, [...written].sort().join("\n") + "\n");
const bytes = (rel) => statSync(path.join(out, rel)).size;
console.log(`lay_out_site: ${written.size} files in ${out}; first screen: ${files.first.join(", ")}; ` +
  `3x set ${Object.values(files.sheets).reduce((n, s) => n + bytes(s[2] || s[1] || s[0]), 0)} bytes`);
