// Headless Chromium for the browser test: started from PATH (or $CHROMIUM), driven over the
// DevTools protocol, with a small static server for the page. Nothing is downloaded.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json'};

// Serves `root` on 127.0.0.1 at a free port; resolves with {server, url}.
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'makeover.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end('not found');
    }
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    resolve({server, url: `http://127.0.0.1:${server.address().port}/makeover.html`});
  }));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('No chromium on PATH (set CHROMIUM to its path).');
}

// Starts the browser; resolves with {proc, port, profile}.
function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'makeover-chromium-'));
  const args = ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-default-apps', '--autoplay-policy=user-gesture-required',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding', 'about:blank'];
  // Chromium will not start as root without it; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const proc = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe']});
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start: ' + text)), 30000);
    proc.stderr.on('data', chunk => {
      text += chunk;
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({proc, port: Number(m[1]), profile});
      }
    });
    proc.on('exit', code => reject(new Error(`Chromium ended (${code}): ${text}`)));
  });
}

async function close(browser) {
  browser.proc.kill('SIGTERM');
  await new Promise(r => setTimeout(r, 300));
  fs.rmSync(browser.profile, {recursive: true, force: true});
}

module.exports = {serve, launch, close, CDP};
