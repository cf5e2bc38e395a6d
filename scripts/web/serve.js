// Serves a folder of static files on 127.0.0.1, as any static host would:
//   node serve.js FOLDER [PORT]
// prints the address to open. Tests start it with port 0 (any free port)
// through serve(), and read the address from its result. Every file but
// the PNGs (compressed already) goes gzipped to a browser that takes it,
// as hosts send them.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Each file gzipped once while it stays the same.
const packedFiles = new Map();
function gzipped(file, stat, bytes, then) {
  const kept = packedFiles.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) {
    then(kept.bytes);
    return;
  }
  zlib.gzip(bytes, (error, packed) => {
    if (error) {
      then(null);
      return;
    }
    packedFiles.set(file, {mtimeMs: stat.mtimeMs, size: stat.size, bytes: packed});
    then(packed);
  });
}

function serve(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (statError, stat) => {
      if (statError || !stat.isFile()) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      // As most hosts do, so the browser (and the page's service worker)
      // can ask whether a file it holds has changed instead of fetching it.
      const modified = stat.mtime.toUTCString();
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Last-Modified': modified,
        'Vary': 'Accept-Encoding',
      };
      const since = Date.parse(request.headers['if-modified-since'] || '');
      if (since && Math.floor(stat.mtimeMs / 1000) * 1000 <= since) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(file, (error, bytes) => {
        if (error) {
          response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
          return;
        }
        const send = (body, encoding) => {
          if (encoding) headers['Content-Encoding'] = encoding;
          headers['Content-Length'] = body.length;
          response.writeHead(200, headers);
          response.end(body);
        };
        if (path.extname(file) === '.png' || !/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
          send(bytes);
          return;
        }
        gzipped(file, stat, bytes, (packed) => (packed ? send(packed, 'gzip') : send(bytes)));
      });
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

module.exports = {serve};

if (require.main === module) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!folder) {
    console.error('usage: node serve.js FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, port).then(({url}) => console.log(`Wobbin is served at ${url} (Ctrl+C stops it)`));
}
