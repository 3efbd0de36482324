// CPU of every Chromium process (browser, renderer, GPU, utility) over a stretch of seconds on
// each screen of the game left alone, against a bare WebGL 2 page that clears at 60 fps, in one
// run of one browser. Prints a table; nothing is asserted.
//   node bench/web/cpu.js SITE_DIR BARE_DIR [SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const http = require('http');
const web = path.join(__dirname, '../../tools/web');
const {serve, launch, close, openTab} = require(path.join(web, 'Browser'));

const [site, bare] = process.argv.slice(2, 4).map(p => path.resolve(p));
const seconds = Number(process.argv[4] || 20);
const kTick = 100;  // clock ticks a second (USER_HZ)
const sleep = ms => new Promise(r => setTimeout(r, ms));

// The process and all of its descendants' user+system ticks.
function ticks(root) {
  const parent = new Map(), used = new Map();
  for (const pid of fs.readdirSync('/proc').filter(n => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(pid), Number(f[1]));
      used.set(Number(pid), Number(f[11]) + Number(f[12]));
    } catch (e) { /* gone */ }
  }
  let sum = 0;
  for (const [pid, t] of used) {
    for (let p = pid; p; p = parent.get(p)) {
      if (p === root) { sum += t; break; }
    }
  }
  return sum;
}

async function measure(browser) {
  await sleep(2000);  // what the last step set going settles
  const t0 = ticks(browser.proc.pid), s0 = Date.now();
  await sleep(seconds * 1000);
  return (ticks(browser.proc.pid) - t0) / kTick / ((Date.now() - s0) / 1000) * 100;
}

function serveBare() {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'bare_webgl.html';
    const file = path.join(bare, name);
    if (!fs.existsSync(file)) { res.writeHead(404); return res.end(); }
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(r => server.listen(0, '127.0.0.1', () => r({server, url: `http://127.0.0.1:${server.address().port}/bare_webgl.html`})));
}

async function main() {
  const page = await serve(site);
  const yard = await serveBare();
  const browser = await launch();
  const rows = [];
  try {
    const tab = await openTab(browser);
    const metrics = {width: 390, height: 844, deviceScaleFactor: 3, mobile: true};
    await tab.client.Emulation.setDeviceMetricsOverride(metrics);
    await tab.client.Page.navigate({url: yard.url});
    await sleep(1000);
    const bareCpu = await measure(browser);
    rows.push(['bare WebGL 2 page, clearing at 60 fps', bareCpu]);

    await tab.client.Page.navigate({url: page.url});
    const ev = e => tab.evaluate(e);
    for (const end = Date.now() + 120000; Date.now() < end; await sleep(200)) {
      if (await ev('window.makeover && makeover.menuMs !== null').catch(() => false)) break;
    }
    const run = script => ev(`makeover.run(${JSON.stringify(script)})`);
    // The intro on a first visit, then the menu.
    await run('wait 4\n');
    for (let i = 0; i < 8 && !(await ev('makeover.run("dump\\n").then(() => makeover.dumps[makeover.dumps.length - 1].screen)')).startsWith('main'); i++) {
      await run('tap Dialogue/DialogueCanvas/Holder\nwait 2.5\n').catch(() => {});
    }
    // The browser has a wall clock: the first look at the menu today brings the daily gift.
    await run('wait 1\n');
    await run('tap Interface/DailyGiftPanel/Window/Panel/Close\nwait 1\n');
    const screens = [
      ['main menu', ''],
      ['item types', 'tap Interface/MainMenu/MakeoverButton\nwait 2\n'],
      ['candy puzzle', 'tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n'],
    ];
    for (const [name, script] of screens) {
      if (script) {
        const failure = await run(script);
        if (failure) throw new Error(`${name}: ${failure}`);
      }
      const screen = await ev('makeover.run("dump\\n").then(() => makeover.dumps[makeover.dumps.length - 1].screen)');
      const cpu = await measure(browser);
      // The game's own figures of the last second: frames run and drawn, its time a frame.
      const f = await ev('makeover.run("dump\\n").then(() => makeover.dumps[makeover.dumps.length - 1].frame)');
      rows.push([`${name} (${screen})`, cpu, `${f.frames} frames/s, ${f.drawn} drawn, frame p50 ${f.frameMs.p50} ms`]);
    }
  } finally {
    await close(browser);
    await page.stop();
    yard.server.close();
  }
  const bareCpu = rows[0][1];
  console.log(`All Chromium processes' CPU, ${seconds} s a screen left alone, 390x844 at ratio 3 (drawn at 2):`);
  for (const [name, cpu, game] of rows) {
    console.log(`  ${name.padEnd(44)} ${cpu.toFixed(1).padStart(6)} %  ${(cpu / bareCpu).toFixed(2)}x bare  ${game || ''}`);
  }
}

main().catch(e => {
  console.error(e.stack || e);
  process.exit(1);
});
