// Writes every character the game can show in its font: those of every text in the game's
// sources (each string literal of the files given), digits and the space, sorted, so the
// page's font is cut to them at build time and a text added later keeps its glyphs.
// Usage: node glyphs.mjs OUT FILE...
import {readFileSync, writeFileSync} from "node:fs";

// The string literals of a C++ source, escapes resolved; comments and character literals are
// skipped. Control characters and raw bytes (\xHH) are not glyphs and are left out.
export function literals(source) {
  const found = [];
  let i = 0;
  const n = source.length;
  while (i < n) {
    const c = source[i];
    if (c === "/" && source[i + 1] === "/") {
      i = source.indexOf("\n", i);
      if (i < 0) break;
    } else if (c === "/" && source[i + 1] === "*") {
      i = source.indexOf("*/", i + 2);
      if (i < 0) break;
      i += 2;
    } else if (c === '"' || c === "'") {
      // A digit separator (1'000) is no character literal.
      if (c === "'" && /[0-9a-fA-F]/.test(source[i - 1] || "") && /[0-9a-fA-F]/.test(source[i + 1] || "")) {
        ++i;
        continue;
      }
      let s = "";
      ++i;
      while (i < n && source[i] !== c && source[i] !== "\n") {
        if (source[i] === "\\") {
          const e = source[i + 1];
          if (e === "u" && /^[0-9a-fA-F]{4}$/.test(source.slice(i + 2, i + 6))) {
            s += String.fromCodePoint(parseInt(source.slice(i + 2, i + 6), 16));
            i += 6;
          } else if (e === "x") {
            i += 2;
            while (/[0-9a-fA-F]/.test(source[i] || "")) ++i;
          } else {
            if (e === "\\" || e === '"' || e === "'" || e === "?") s += e;
            i += 2;
          }
        } else {
          s += source[i++];
        }
      }
      ++i;
      if (c === '"') found.push(s);
    } else {
      ++i;
    }
  }
  return found;
}

if (process.argv[1] && process.argv[1].endsWith("glyphs.mjs")) {
  const [out, ...files] = process.argv.slice(2);
  const chars = new Set("0123456789 ");
  for (const file of files)
    for (const s of literals(readFileSync(file, "utf8")))
      for (const ch of s) if (ch >= " ") chars.add(ch);
  writeFileSync(out, [...chars].sort().join("") + "\n");
}
