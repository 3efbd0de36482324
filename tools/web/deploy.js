// Writes the deployable page: the files of a browser build (build-web/) and nothing else, in a
// folder any static web host can serve. Every file but the entry points is named by its content
// (so a host may cache it for a year), the worker lists them all for offline play, and each
// compressible file sits beside its brotli and gzip forms for hosts that serve those as they are.
//   node tools/web/deploy.js BUILD_WEB_DIR OUT_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// Served under their own names: the page's address, the worker's (a browser looks for updates
// there) and the manifest's (an installed app is known by it).
const kEntry = ['index.html', 'sw.js', 'manifest.webmanifest'];
const kCompressed = new Set(['.html', '.js', '.wasm', '.data', '.svg', '.webmanifest', '.json']);

function fail(message) {
  console.error(`tools/web/deploy.js: ${message}`);
  process.exit(1);
}

function read(file) {
  try {
    return fs.readFileSync(file);
  } catch (e) {
    fail(`failed to read '${file}': ${e.code === 'ENOENT' ? 'no such file (build the page first: tools/web/build)' : e.message}`);
  }
}

function hashed(name, bytes) {
  const digest = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const ext = path.extname(name);
  return `${name.slice(0, name.length - ext.length)}.${digest}${ext}`;
}

// Only a folder this script wrote (or an empty one) is emptied: a mistyped path loses nothing.
function prepare(out) {
  if (fs.existsSync(out)) {
    const names = fs.readdirSync(out);
    if (names.length && !(names.includes('index.html') && names.includes('sw.js'))) {
      fail(`'${out}' holds files of something else: give an empty or a new folder`);
    }
    for (const name of names) fs.rmSync(path.join(out, name), {recursive: true, force: true});
  }
  fs.mkdirSync(out, {recursive: true});
}

function replaceAll(text, from, to, what) {
  if (!text.includes(from)) fail(`the page has no ${what} ('${from}') to point at its file`);
  return text.split(from).join(to);
}

function main() {
  if (process.argv.length !== 4) fail('usage: deploy.js BUILD_WEB_DIR OUT_DIR');
  const build = path.resolve(process.argv[2]);
  const out = path.resolve(process.argv[3]);
  if (out === build) fail('the deployable folder must not be the build folder');

  const listed = read(path.join(build, 'groups.js')).toString();
  const groups = new Function('window', listed + '; return window.makeoverGroups;')({});
  const named = ['makeover.js', 'makeover.wasm', 'makeover.data', 'page.js', 'logo.svg', 'splash_background.svg',
                 'icon-32.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
  for (const g of groups) named.push(`art-${g}.js`, `art-${g}.data`);

  prepare(out);
  const files = {};  // plain name -> content name
  const written = [];
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(out, name), bytes);
    written.push(name);
  };
  for (const name of named) {
    const bytes = read(path.join(build, name));
    files[name] = hashed(name, bytes);
    write(files[name], bytes);
  }

  let manifest = read(path.join(build, 'manifest.webmanifest')).toString();
  for (const icon of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']) {
    manifest = replaceAll(manifest, `"${icon}"`, `"${files[icon]}"`, `manifest icon ${icon}`);
  }
  write('manifest.webmanifest', manifest);

  let html = read(path.join(build, 'makeover.html')).toString();
  const table = {};
  for (const name of ['makeover.wasm', 'makeover.data']) table[name] = files[name];
  for (const g of groups) table[`art-${g}.js`] = files[`art-${g}.js`], table[`art-${g}.data`] = files[`art-${g}.data`];
  html = replaceAll(html, '<script src="groups.js"></script>',
                    `<script>window.makeoverFiles = ${JSON.stringify(table)};\n${listed}</script>`,
                    'list of screen groups');
  html = replaceAll(html, 'src="page.js"', `src="${files['page.js']}"`, 'page script');
  html = replaceAll(html, 'src="makeover.js"', `src="${files['makeover.js']}"`, 'game script');
  html = replaceAll(html, 'src="logo.svg"', `src="${files['logo.svg']}"`, 'title art');
  html = replaceAll(html, 'url("splash_background.svg")', `url("${files['splash_background.svg']}")`, 'loading background');
  html = replaceAll(html, 'href="icon-32.png"', `href="${files['icon-32.png']}"`, 'icon');
  html = replaceAll(html, 'href="icon-192.png"', `href="${files['icon-192.png']}"`, 'touch icon');
  // The game's two big files start with the page, not after its script has come and run: a round
  // trip less on a phone network. Fetched as the script fetches them, so the browser reuses them.
  html = replaceAll(html, '<link rel="manifest"',
                    `<link rel="preload" href="${files['makeover.wasm']}" as="fetch" type="application/wasm" crossorigin>\n` +
                    `<link rel="preload" href="${files['makeover.data']}" as="fetch" crossorigin>\n<link rel="manifest"`,
                    'manifest link');
  write('index.html', html);

  // The worker's build is all of the above: any change makes a new one.
  const everything = ['index.html', 'manifest.webmanifest', ...Object.values(files)];
  const build_id = crypto.createHash('sha256').update(html + manifest).digest('hex').slice(0, 12);
  let worker = read(path.join(__dirname, 'sw.js')).toString();
  worker = replaceAll(worker, "'@BUILD@'", `'${build_id}'`, 'worker build');
  worker = replaceAll(worker, '@FILES@', JSON.stringify(everything), 'worker file list');
  write('sw.js', worker);

  let raw = 0, br = 0, gz = 0;
  for (const name of [...written]) {
    const bytes = fs.readFileSync(path.join(out, name));
    raw += bytes.length;
    if (!kCompressed.has(path.extname(name))) {
      br += bytes.length, gz += bytes.length;
      continue;
    }
    const b = zlib.brotliCompressSync(bytes, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
    const g = zlib.gzipSync(bytes, {level: 9});
    // Pictures in a package gain next to nothing: served as they are.
    if (b.length > bytes.length * 0.95) {
      br += bytes.length, gz += bytes.length;
      continue;
    }
    fs.writeFileSync(path.join(out, name + '.br'), b);
    fs.writeFileSync(path.join(out, name + '.gz'), g);
    br += b.length, gz += g.length;
  }
  const mb = n => (n / 1e6).toFixed(2) + ' MB';
  console.log(`Wrote the page to ${out}: ${written.length} files, ${mb(raw)} (brotli ${mb(br)}, gzip ${mb(gz)}).`);
}

main();
