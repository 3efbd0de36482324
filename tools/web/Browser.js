// Headless Chromium for the browser test: started from PATH (or $CHROMIUM), driven over the
// DevTools protocol, with the project's own server (serve.py) over the deployable page. Nothing is
// downloaded.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');

// What this process started goes with it, also when it is stopped (a timeout, Ctrl+C).
const children = new Set();
process.on('exit', () => { for (const child of children) child.kill('SIGTERM'); });
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(1));
function track(proc) {
  children.add(proc);
  proc.on('exit', () => children.delete(proc));
  return proc;
}

// Serves the deployable page on 127.0.0.1 at a free port (or `port`); resolves with {proc, url, stop()}.
function serve(site, port = 0) {
  const proc = track(spawn('python3', [path.join(__dirname, 'serve.py'), '--port', String(port), site],
                           {stdio: ['ignore', 'pipe', 'pipe']}));
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('The page server did not start: ' + text)), 10000);
    const read = chunk => {
      text += chunk;
      const m = /The game is at (http:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        const url = m[1].replace('localhost', '127.0.0.1');
        resolve({proc, url, stop: () => new Promise(r => { proc.once('exit', r); proc.kill('SIGTERM'); })});
      }
    };
    proc.stdout.on('data', read);
    proc.stderr.on('data', read);
    proc.on('exit', code => reject(new Error(`The page server ended (${code}): ${text}`)));
  });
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
function launch(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'makeover-chromium-'));
  const args = ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--disable-default-apps', '--autoplay-policy=user-gesture-required',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding', ...extra, 'about:blank'];
  // Chromium will not start as root without it; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const proc = track(spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe']}));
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

// A tab of its own (a fresh context: no cache, no storage, no worker unless `context` is given)
// with the helpers the tests use. Console lines and page errors are kept.
async function openTab(browser, context) {
  const {webSocketDebuggerUrl} = await CDP.Version({port: browser.port});
  const browserClient = await CDP({target: webSocketDebuggerUrl});
  const contextId = context || (await browserClient.Target.createBrowserContext()).browserContextId;
  const {targetId} = await browserClient.Target.createTarget({url: 'about:blank', browserContextId: contextId});
  await browserClient.close();
  const client = await CDP({port: browser.port, target: t => t.find(x => x.id === targetId)});
  const {Page, Runtime, Network} = client;
  const tab = {client, contextId, errors: [], console: [], contexts: new Map()};
  // Closes the tab itself, not only the connection to it.
  tab.close = async () => {
    await client.Target.closeTarget({targetId}).catch(() => {});
    await client.close().catch(() => {});
  };
  Runtime.exceptionThrown(e => tab.errors.push(e.exceptionDetails.text + ' ' +
                                               (e.exceptionDetails.exception || {}).description));
  Runtime.consoleAPICalled(e => tab.console.push({type: e.type, text: e.args.map(a => a.value).join(' ')}));
  Runtime.executionContextCreated(({context}) => {
    if (context.auxData && context.auxData.isDefault) tab.contexts.set(context.auxData.frameId, context.id);
  });
  await Page.enable();
  await Runtime.enable();
  await Network.enable();
  tab.evaluate = async (expression, contextIdOf) => {
    const r = await Runtime.evaluate({expression, awaitPromise: true, returnByValue: true, contextId: contextIdOf});
    if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails)}`);
    return r.result.value;
  };
  return tab;
}

module.exports = {serve, launch, close, openTab, CDP};
