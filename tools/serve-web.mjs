// Serves the browser build on this machine only (127.0.0.1) as a real host would: text and
// wasm compressed (the build's .br and .gz files where it made them, gzip on the fly where it
// did not), files with a content hash in their name cached for a year, everything else
// revalidated with an ETag (a 304 when it has not changed).
// Usage: node tools/serve-web.mjs [FOLDER] [PORT]   (default: build-web, 8080)
import {createServer} from "node:http";
import {createReadStream, promises as fs} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webp": "image/webp",
  ".wav": "audio/wav",
  ".ogg": "audio/ogg",
  ".ttf": "font/ttf",
  ".woff2": "font/woff2",
};
// What a host compresses: text and wasm. Pictures, sounds and fonts are compressed already.
const COMPRESSIBLE = new Set([".html", ".js", ".mjs", ".css", ".json", ".webmanifest", ".wasm", ".svg"]);
// NAME.0123456789.EXT: the build names a file after its contents, so it never changes.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// The file a request names inside root, or null: no way out of root, no hidden files, and
// not the build tree that may sit beside the page. (Links are checked once the file is found.)
export function resolveInside(root, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split("?")[0].split("#")[0]);
  } catch {
    return null;
  }
  if (rel.includes("\0")) return null;
  if (rel.endsWith("/")) rel += "index.html";
  const parts = rel.split("/").filter((p) => p.length > 0);
  if (parts.some((p) => p.startsWith(".") || p.includes("\\"))) return null;
  if (parts[0] === "cmake") return null;
  const full = path.resolve(root, ...parts);
  return full.startsWith(path.resolve(root) + path.sep) ? full : null;
}

// A regular file whose real path (links followed) is still inside root, with its stat; or null.
async function openable(realRoot, file) {
  try {
    const real = await fs.realpath(file);
    if (!real.startsWith(realRoot + path.sep)) return null;
    const stat = await fs.stat(real);
    return stat.isFile() ? {real, stat} : null;
  } catch {
    return null;
  }
}

// Whether the request's Accept-Encoding takes `coding` (listed, and not with q=0).
export function accepts(header, coding) {
  return (header || "").split(",").some((item) => {
    const [name, ...params] = item.trim().toLowerCase().split(";").map((p) => p.trim());
    if (name !== coding && name !== "*") return false;
    const q = params.find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  });
}

// Sends the file at `file` with `headers` (gzipped on the way when `gzip`). A file that cannot
// be read after all gives a 500 if nothing was sent yet, else a cut answer; the server itself
// keeps serving.
export function sendFile(res, file, headers, gzip = false) {
  const stream = createReadStream(file);
  stream.on("error", (e) => {
    console.error(`serve-web: ${file}: ${e.message}`);
    if (!res.headersSent) res.writeHead(500, {"Content-Type": "text/plain"}).end("cannot read the file\n");
    else res.destroy();
  });
  stream.once("open", () => {
    res.writeHead(200, headers);
    if (gzip) {
      const gz = zlib.createGzip({level: 6});
      gz.on("error", () => res.destroy());
      stream.pipe(gz).pipe(res);
    } else {
      stream.pipe(res);
    }
  });
  res.on("close", () => stream.destroy());
}

// `observe`, when given, hears of every answer once it is sent: {path, status, encoding,
// bytes} with bytes as they went on the wire (headers and body), for tests that count them.
export async function serve(root, port = 8080, host = "127.0.0.1", {observe} = {}) {
  const realRoot = await fs.realpath(root);
  const server = createServer(async (req, res) => {
    if (observe) {
      const socket = req.socket;
      const before = socket.bytesWritten;
      res.on("finish", () => observe({
        path: (req.url || "/").split("?")[0], status: res.statusCode,
        encoding: res.getHeader("Content-Encoding") || null, bytes: socket.bytesWritten - before,
      }));
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, {Allow: "GET, HEAD"}).end();
      return;
    }
    const file = resolveInside(realRoot, req.url || "/");
    const found = file ? await openable(realRoot, file) : null;
    if (!found) {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    const ext = path.extname(file);
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      "X-Content-Type-Options": "nosniff",
      "Cache-Control": HASHED.test(path.basename(file)) ? "public, max-age=31536000, immutable" : "no-cache",
    };
    // The build's own compressed copies, else gzip on the fly, for what a host compresses.
    let body = found.real;
    let size = found.stat.size;
    let encoding = null;
    let gzipNow = false;
    if (COMPRESSIBLE.has(ext)) {
      headers["Vary"] = "Accept-Encoding";
      for (const [coding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (!accepts(req.headers["accept-encoding"], coding)) continue;
        const packed = await openable(realRoot, found.real + suffix);
        if (packed) {
          body = packed.real;
          size = packed.stat.size;
          encoding = coding;
          break;
        }
      }
      if (!encoding && accepts(req.headers["accept-encoding"], "gzip")) {
        encoding = "gzip";
        gzipNow = true;
      }
    }
    // One tag per file and encoding, from its size and time: a rebuilt file gets a new one.
    const tag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}` +
      `${encoding ? "-" + encoding : ""}"`;
    headers["ETag"] = tag;
    if (encoding) headers["Content-Encoding"] = encoding;
    const match = (req.headers["if-none-match"] || "").split(",").map((t) => t.trim().replace(/^W\//, ""));
    if (match.includes(tag) || match.includes("*")) {
      res.writeHead(304, headers).end();
      return;
    }
    if (!gzipNow) headers["Content-Length"] = size;
    if (req.method === "HEAD") {
      res.writeHead(200, headers).end();
      return;
    }
    sendFile(res, body, headers, gzipNow);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = path.resolve(process.argv[2] || "build-web");
  const port = Number(process.argv[3] || 8080);
  try {
    await fs.access(path.join(root, "index.html"));
  } catch {
    console.error(`serve-web: ${root}/index.html is missing; build it with tools/build-web.sh`);
    process.exit(1);
  }
  const server = await serve(root, port);
  console.log(`serve-web: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
