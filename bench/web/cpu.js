// CPU of every Chromium process (browser, renderer, GPU, utility) over a stretch of seconds on
// each screen of the game left alone (from 12 s after the last touch; the stream, 8 s long, from
// its start for 5 s), against a bare WebGL 2 page that clears at 60 fps, in one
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
// The saved state of a player on the second day with the shirt and the shorts opened; the room
// cleaning's board holds two brooms that make its goal (as the desktop's merge script test).
const kBroomPair = {allItems: Array.from({length: 36}, (_, i) => (i === 7 || i === 10 ? 4 : i === 0 || i === 35 ? 1 : 0)), level: 0};
const kSecondDay = [
  {k: 'IntroSequenceDone', t: 'i', v: 1}, {k: 'qev_MakeOverCurrentLevel', t: 'i', v: 1},
  {k: 'level_1_index_0', t: 'i', v: 1}, {k: 'level_1_index_1', t: 'i', v: 1},
  {k: 'DZLT_gridData', t: 's', v: JSON.stringify(kBroomPair)},
];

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

// From the last touch: past the page's idle thresholds, so a screen is measured at its idle rate.
const kSettleMs = 12000;

async function measure(browser, stretch = seconds, settleMs = 2000) {
  await sleep(Math.max(settleMs, 2000));  // what the last step set going settles
  const t0 = ticks(browser.proc.pid), s0 = Date.now();
  await sleep(stretch * 1000);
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
    const screenNow = () => ev('makeover.run("dump\\n").then(() => makeover.dumps[makeover.dumps.length - 1].screen)');
    // Each screen reached by its script, then left alone.
    const measureScreens = async screens => {
      for (const [name, script, stretch] of screens) {
        if (script) {
          const failure = await run(script);
          if (failure) throw new Error(`${name}: ${failure}`);
        }
        const screen = await screenNow();
        // The player's last touch was the one that got here (the script's taps are not the page's):
        // left alone from now, the page settles to its idle rate (WebBackend::IdleFrameInterval).
        await tab.client.Input.dispatchMouseEvent({type: 'mouseMoved', x: 5, y: 5});
        const cpu = stretch ? await measure(browser, stretch) : await measure(browser, seconds, kSettleMs);
        // The game's own figures of the last second: frames run and drawn, its time a frame.
        const f = await ev('makeover.run("dump\\n").then(() => makeover.dumps[makeover.dumps.length - 1].frame)');
        rows.push([`${name} (${screen})`, cpu, `${f.frames} frames/s, ${f.drawn} drawn, frame p50 ${f.frameMs.p50} ms`]);
      }
    };
    // The intro on a first visit, then the menu.
    await run('wait 4\n');
    for (let i = 0; i < 8 && !(await screenNow()).startsWith('main'); i++) {
      await run('tap Dialogue/DialogueCanvas/Holder\nwait 2.5\n').catch(() => {});
    }
    // The browser has a wall clock: the first look at the menu today brings the daily gift.
    await run('wait 1\n');
    await run('tap Interface/DailyGiftPanel/Window/Panel/Close\nwait 1\n');
    await measureScreens([
      ['main menu', ''],
      ['item types', 'tap Interface/MainMenu/MakeoverButton\nwait 2\n'],
      ['candy puzzle', 'tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n'],
    ]);

    // The second day of a returning player, the room cleaning left with a pair of brooms on its
    // board: its merge puzzle, the day's end and the stream (8 s long, so measured for 5).
    await tab.client.Page.navigate({url: page.url + 'manifest.webmanifest'});
    await ev(`new Promise((resolve, reject) => {
      indexedDB.deleteDatabase('makeover-days');
      const open = indexedDB.open('makeover-days', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('prefs', {keyPath: 'k'});
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction('prefs', 'readwrite');
        const kept = tx.objectStore('prefs');
        ${JSON.stringify(kSecondDay)}.forEach(e => kept.put(e));
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    })`);
    await tab.client.Page.navigate({url: page.url});
    for (const end = Date.now() + 120000; Date.now() < end; await sleep(200)) {
      if (await ev('window.makeover && makeover.menuMs !== null').catch(() => false)) break;
    }
    await run('wait 2\n');
    await run('tap Interface/DailyGiftPanel/Window/Panel/Close\nwait 1\n').catch(() => {});
    await measureScreens([
      ['merge puzzle', 'tap Interface/MainMenu/MakeoverButton\nwait 2\n' +
                       'tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\n'],
      ['day complete', 'drag_merge 1 1 4 1\nwait 10\ntap Interface/GameplayUI/DoneButton\nwait 4\n'],
      ['stream', 'tap Interface/DayCompleteMenu/NextButton\nwait 1\n' +
                 'tap Interface/StreamSelectionMenu/Panel/Entries/Entry0\nwait 0.5\n', Math.min(seconds, 5)],
    ]);
    // Again at the end: the yardstick itself spreads from run to run on a loaded machine.
    await tab.client.Page.navigate({url: yard.url});
    await sleep(1000);
    rows.push(['bare WebGL 2 page again', await measure(browser)]);
  } finally {
    await close(browser);
    await page.stop();
    yard.server.close();
  }
  const bareCpu = (rows[0][1] + rows[rows.length - 1][1]) / 2;
  console.log(`All Chromium processes' CPU, ${seconds} s a screen left alone, 390x844 at ratio 3 (drawn at 2),` +
              ` against the bare page's mean of both runs (${bareCpu.toFixed(1)} %):`);
  for (const [name, cpu, game] of rows) {
    console.log(`  ${name.padEnd(44)} ${cpu.toFixed(1).padStart(6)} %  ${(cpu / bareCpu).toFixed(2)}x bare  ${game || ''}`);
  }
}

main().catch(e => {
  console.error(e.stack || e);
  process.exit(1);
});
