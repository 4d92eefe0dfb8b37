// The page's web server on a small folder of its own: it serves what a real host would (the
// build's compressed copies, a year's caching for hashed names, 304s for the rest), nothing
// outside its folder even through a link, and a file it cannot read costs one answer, not the
// server. Run: node --test tests/web/serve.test.mjs
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {createServer, request} from "node:http";
import {mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {serve, sendFile, resolveInside} from "../../tools/serve-web.mjs";

let dir;
let outside;
let server;
let base;

before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), "eggfall-serve-"));
  outside = mkdtempSync(path.join(tmpdir(), "eggfall-outside-"));
  const site = path.join(dir, "site");
  mkdirSync(path.join(site, "assets"), {recursive: true});
  writeFileSync(path.join(site, "index.html"), "<!doctype html><p>hi</p>\n");
  writeFileSync(path.join(site, "eggfall.0123456789.js"), "console.log('game');\n".repeat(50));
  writeFileSync(path.join(site, "eggfall.0123456789.js.br"), zlib.brotliCompressSync("console.log('game');\n".repeat(50)));
  writeFileSync(path.join(site, "plain.json"), JSON.stringify({a: "b".repeat(500)}));
  writeFileSync(path.join(site, "assets", "egg.abcdef0123.webp"), Buffer.alloc(300, 7));
  writeFileSync(path.join(outside, "secret.txt"), "not for the page\n");
  symlinkSync(path.join(outside, "secret.txt"), path.join(site, "assets", "leak.txt"));
  symlinkSync(outside, path.join(site, "elsewhere"));
  symlinkSync(path.join(site, "index.html"), path.join(site, "alias.html"));
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}`;
});

after(() => {
  if (server) server.close();
  rmSync(dir, {recursive: true, force: true});
  rmSync(outside, {recursive: true, force: true});
});

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(url, {headers}, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on("error", reject);
    req.end();
  });
}

test("compressed as a host would: the build's brotli copy, gzip on the fly, pictures as they are", async () => {
  const br = await get(base + "/eggfall.0123456789.js", {"Accept-Encoding": "gzip, br"});
  assert.equal(br.status, 200);
  assert.equal(br.headers["content-encoding"], "br");
  assert.equal(zlib.brotliDecompressSync(br.body).toString(), "console.log('game');\n".repeat(50));
  assert.equal(Number(br.headers["content-length"]), br.body.length);
  const gz = await get(base + "/plain.json", {"Accept-Encoding": "gzip"});
  assert.equal(gz.headers["content-encoding"], "gzip");
  assert.deepEqual(JSON.parse(zlib.gunzipSync(gz.body)), {a: "b".repeat(500)});
  const none = await get(base + "/plain.json", {"Accept-Encoding": "identity"});
  assert.equal(none.headers["content-encoding"], undefined);
  const pic = await get(base + "/assets/egg.abcdef0123.webp", {"Accept-Encoding": "gzip, br"});
  assert.equal(pic.headers["content-encoding"], undefined);
  assert.equal(pic.headers["content-type"], "image/webp");
  assert.equal(pic.body.length, 300);
});

test("hashed names are cached for a year; the rest is revalidated and unchanged gives a 304", async () => {
  const hashed = await get(base + "/assets/egg.abcdef0123.webp");
  assert.match(hashed.headers["cache-control"], /max-age=31536000/);
  assert.match(hashed.headers["cache-control"], /immutable/);
  const page = await get(base + "/");
  assert.equal(page.headers["cache-control"], "no-cache");
  assert.ok(page.headers.etag);
  const again = await get(base + "/", {"If-None-Match": page.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const other = await get(base + "/", {"If-None-Match": '"something-else"'});
  assert.equal(other.status, 200);
});

test("nothing outside the folder: not by dots, not through a link; a link inside it is fine", async () => {
  for (const url of ["/../outside", "/%2e%2e/etc/passwd", "/assets/leak.txt", "/elsewhere/secret.txt", "/cmake/x", "/.hidden"]) {
    const r = await get(base + url);
    assert.equal(r.status, 404, url);
    assert.ok(!r.body.toString().includes("not for the page"), url);
  }
  assert.equal((await get(base + "/alias.html")).status, 200);
  assert.equal(resolveInside("/srv/site", "/a/../../b"), null);
});

test("a file that cannot be read gives a 500 and the server goes on serving", async () => {
  const broken = createServer((req, res) => sendFile(res, path.join(dir, "vanished.js"), {"Content-Type": "text/javascript"}));
  await new Promise((ok) => broken.listen(0, "127.0.0.1", ok));
  try {
    const url = `http://127.0.0.1:${broken.address().port}/`;
    assert.equal((await get(url)).status, 500);
    assert.equal((await get(url)).status, 500);
  } finally {
    broken.close();
  }
  assert.equal((await get(base + "/")).status, 200);
});
