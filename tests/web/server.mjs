// Static web servers of the page's folders on 127.0.0.1, as any web server
// would serve them, for the page test (page_test.mjs) and the load benchmark
// (bench/web_load.mjs): the files of a folder with their content types,
// nothing outside it.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

// The content types of the page's files.
export const contentTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".svg": "image/svg+xml", ".png": "image/png", ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// The path of a request's address, decoded.
export const urlPath = (request) => decodeURIComponent(new URL(request.url, "http://x").pathname);

// The files gzipped so far (by a server `asWebServer`), kept for every later
// answer.
const gzipped = new Map();

// Answers `request` with the file at `name` (a path from the folder's
// address) of `folder`, an absolute path, or with 404 for anything else.
// `asWebServer` serves as a web server usually does: gzip (level 6, the
// usual default) when the browser accepts it, the file's date, and "not
// modified" to a browser that asks about the copy it has; `sent(bytes)` is
// told each file's bytes as they are sent.
export function serveFile(request, response, folder, name, { asWebServer = false, sent = () => {} } = {}) {
  const file = path.join(folder, path.normalize(name));
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const headers = { "Content-Type": contentTypes[path.extname(file)] ?? "application/octet-stream" };
  if (!asWebServer) {
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
    return;
  }
  const modified = fs.statSync(file).mtime.toUTCString();
  if (request.headers["if-modified-since"] === modified) {
    response.writeHead(304).end();
    return;
  }
  headers["Last-Modified"] = modified;
  let body = fs.readFileSync(file);
  if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, { level: 6 }));
    body = gzipped.get(file);
    headers["Content-Encoding"] = "gzip";
  }
  sent(body.length);
  response.writeHead(200, headers).end(body);
}

// Serves `folder` (an absolute path) on a port of its own, with the options
// of serveFile(): resolves to its address and a way to close it.
export async function serveFolder(folder, options = {}) {
  const server = http.createServer((request, response) =>
    serveFile(request, response, folder, urlPath(request), options));
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// A school's web space: folders of the page at addresses of one origin
// (/a/, /b/), each swapped for another while the server runs, as a teacher
// uploads a new build (folders: address prefix to folder). Counts the
// requests for each address (asked).
export async function schoolServer() {
  const folders = new Map();
  const asked = [];
  const school = http.createServer((request, response) => {
    const name = urlPath(request);
    asked.push(name);
    const prefix = [...folders.keys()].find((start) => name.startsWith(start));
    if (prefix === undefined) response.writeHead(404).end();
    else serveFile(request, response, folders.get(prefix), name.slice(prefix.length - 1));
  });
  await new Promise((resolve) => school.listen(0, "127.0.0.1", resolve));
  return { folders, asked, origin: `http://127.0.0.1:${school.address().port}`, close: () => school.close() };
}
