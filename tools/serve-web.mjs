// Serves the browser build on this machine only (127.0.0.1), compressed as a web server would
// send it, so the page can be tried and tested as a player would get it.
// Usage: node tools/serve-web.mjs [FOLDER] [PORT]   (default: build-web, 8080)
import {createServer} from "node:http";
import {createReadStream, promises as fs} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".ogg": "audio/ogg",
  ".ttf": "font/ttf",
};

// The file a request names inside root, or null: no way out of root, no hidden files, and
// not the build tree that may sit beside the page.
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

export function serve(root, port = 8080, host = "127.0.0.1") {
  const server = createServer(async (req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405).end();
      return;
    }
    const file = resolveInside(root, req.url || "/");
    let stat = null;
    if (file) {
      try {
        stat = await fs.stat(file);
      } catch {
        stat = null;
      }
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    const type = TYPES[path.extname(file)] || "application/octet-stream";
    const headers = {"Content-Type": type, "Cache-Control": "no-cache", "X-Content-Type-Options": "nosniff"};
    const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    if (gzip) {
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    } else {
      headers["Content-Length"] = stat.size;
    }
    res.writeHead(200, headers);
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    const stream = createReadStream(file);
    (gzip ? stream.pipe(zlib.createGzip({level: 6})) : stream).pipe(res);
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
