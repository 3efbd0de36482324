// The deployable page in a real browser, as a phone would show it: headless Chromium with touch
// on a 390x844 viewport at ratio 3 loads it from the project's server and
// - measures the start against its budgets: bytes before the menu takes a tap, the time to it on a
//   slow phone network, unthrottled and warm (worker and cache filled);
// - taps through the intro to the main menu, checks the screenshot's pixels, wins the first candy
//   chain, reloads and finds the progress kept, the first write after a reload included;
// - puts the page aside and back, closes a panel with the back gesture and leaves the game with it
//   from the main menu; taps beside the game in landscape and on a portal's page around it;
// - keeps the game inside a notched phone's safe area;
// - has Lighthouse's mobile audit score the page;
// - serves a new build: the open page keeps its own, the next start runs the new one;
// - stops the server and starts the installed page offline, with its saves, into a puzzle.
//   node tools/web/browser-test.js SITE_DIR [SCREENSHOT_DIR]
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {serve, launch, close, openTab} = require('./Browser');
const Png = require('./Png');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const kWidth = 390, kHeight = 844, kRatio = 3;
const kBudget = {bytes: 2.5e6, coldMs: 3000, slowMs: 8000, warmMs: 1500};
// A slow phone network: 1.6 Mbit/s down, 750 kbit/s up, 150 ms each way.
const kSlow = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
const kPhone = {width: kWidth, height: kHeight, deviceScaleFactor: kRatio, mobile: true};
const figures = [];

const sleep = ms => new Promise(r => setTimeout(r, ms));

// The game's helpers on a tab (or on a frame of it, by its execution context).
function game(tab, contextOf = () => undefined) {
  const evaluate = expression => tab.evaluate(expression, contextOf());
  const g = {evaluate};
  g.until = async (what, expression, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
      if (await evaluate(expression).catch(() => false)) return;
    }
    const log = await evaluate('window.makeover ? makeover.log.slice(-20).join("\\n") : ""').catch(() => '');
    throw new Error(`timed out waiting for ${what}; page errors: ${tab.errors.join(' | ')}; log: ${log}`);
  };
  // Plays a script through the page; the dumps it printed.
  g.play = async script => {
    const before = await evaluate('makeover.dumps.length');
    const failure = await evaluate(`makeover.run(${JSON.stringify(script)})`);
    if (failure !== '') {
      const log = await evaluate('makeover.log.slice(-20).join("\\n")');
      assert.fail(`script failed: ${failure}; page errors: ${tab.errors.join(' | ')}; log:\n${log}`);
    }
    return evaluate(`makeover.dumps.slice(${before})`);
  };
  // Whether frames run: a short wait ends within a few seconds only then.
  g.running = () => evaluate(`Promise.race([makeover.run("wait 0.2\\n").then(() => true),
                                            new Promise(r => setTimeout(() => r(false), 3000))])`);
  g.menu = () => g.until('the main menu to take a tap', 'window.makeover && makeover.menuMs !== null', 180);
  return g;
}

const kGiftClose = 'Interface/DailyGiftPanel/Window/Panel/Close';
const has = (dump, p) => dump.elements.some(e => e.path === p);
const find = (dump, p) => dump.elements.find(e => e.path === p);

async function tap(tab, x, y) {
  const {Input} = tab.client;
  await Input.dispatchTouchEvent({type: 'touchStart', touchPoints: [{x, y, id: 1}]});
  await sleep(60);
  await Input.dispatchTouchEvent({type: 'touchEnd', touchPoints: []});
}

async function screenshot(tab, name) {
  const {data} = await tab.client.Page.captureScreenshot({format: 'png'});
  const png = Buffer.from(data, 'base64');
  if (shots) fs.writeFileSync(path.join(shots, name + '.png'), png);
  return Png.decode(png);
}

async function phone(tab, metrics = kPhone) {
  await tab.client.Emulation.setDeviceMetricsOverride(metrics);
  await tab.client.Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 5});
}

// Bytes that came over the network (headers and compression included) up to `ms` of the page.
const kBytesBefore = ms => `(() => {
  const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
  return all.filter(e => e.responseEnd <= ${ms}).reduce((sum, e) => sum + e.transferSize, 0); })()`;

function report(name, value, budget, unit) {
  figures.push(`${name}: ${value} ${unit} (budget ${budget} ${unit})`);
  console.log(`${name}: ${value} ${unit} (budget ${budget})`);
}

async function budgets(browser, url) {
  // A first visit on a slow phone network.
  const slow = await openTab(browser);
  await phone(slow);
  await slow.client.Network.emulateNetworkConditions(kSlow);
  await slow.client.Page.navigate({url});
  const s = game(slow);
  await s.menu();
  const slowMs = Math.round(await s.evaluate('makeover.menuMs'));
  const bytes = await s.evaluate(kBytesBefore('makeover.menuMs'));
  report('bytes before the menu takes a tap', bytes, kBudget.bytes, 'B');
  report('first tap at 1.6 Mbit/s, 150 ms', slowMs, kBudget.slowMs, 'ms');
  await slow.close();

  // Unthrottled, first visit and then warm: the worker installed and the files cached.
  const tab = await openTab(browser);
  await phone(tab);
  await tab.client.Page.navigate({url});
  const g = game(tab);
  await g.menu();
  const coldMs = Math.round(await g.evaluate('makeover.menuMs'));
  const firstFrame = Math.round(await g.evaluate('makeover.firstFrameMs'));
  report('first tap unthrottled', coldMs, kBudget.coldMs, 'ms');
  console.log(`first frame ${firstFrame} ms`);
  await g.until('the worker to keep the page', 'navigator.serviceWorker.controller !== null', 60);
  await tab.client.Page.navigate({url});
  await g.menu();
  const warmMs = Math.round(await g.evaluate('makeover.menuMs'));
  report('warm start to the menu', warmMs, kBudget.warmMs, 'ms');
  assert.deepStrictEqual(slow.errors.concat(tab.errors), [], 'no page errors');
  await tab.close();
  return {bytes, slowMs, coldMs, warmMs};
}

async function play(browser, server) {
  const tab = await openTab(browser);
  const {Page, Input, Emulation} = tab.client;
  await phone(tab);
  // Opened from another page, as a link would: the back gesture on the main menu goes back there.
  await Page.navigate({url: 'about:blank'});
  await Page.navigate({url: server.url});
  const g = game(tab);
  await g.menu();
  const size = await g.evaluate('[canvas.width, canvas.height, devicePixelRatio]');
  // Ratio 3 is drawn at 2: the art has no more to show past it.
  assert.deepStrictEqual(size, [kWidth * 2, kHeight * 2, kRatio], 'the canvas at the capped render scale');
  const scale = 2;
  // Installable: the manifest, its icons and the worker, as the browser judges them; and the saves
  // asked to be kept.
  await g.until('the worker to keep the page', 'navigator.serviceWorker.controller !== null', 60);
  const {installabilityErrors} = await Page.getInstallabilityErrors();
  // The test's own fresh context counts as incognito, where nothing installs.
  assert.deepStrictEqual(installabilityErrors.filter(e => e.errorId !== 'in-incognito'), [], 'the page installs');
  const {errors: manifestErrors} = await Page.getAppManifest();
  assert.deepStrictEqual(manifestErrors, [], 'the manifest reads');
  await g.until('persistent storage to be asked for', 'makeover.persisted !== null', 10);

  let [dump] = await g.play('wait 5\ndump\n');
  const holder = find(dump, 'Dialogue/DialogueCanvas/Holder');
  assert.ok(holder, 'the intro shows its dialogue box');
  await screenshot(tab, '1-intro');
  for (let i = 0; i < 5; i++) {
    await tap(tab, holder.x / scale, holder.y / scale);
    await g.play('wait 2.5\n');
  }
  assert.strictEqual(await g.evaluate('Module.makeoverAudioState()'), 'running', 'the first touch starts the sound');
  [dump] = await g.play('wait 1\ndump\n');
  // The browser has a wall clock: the first look at the menu today brings the daily gift.
  if (has(dump, kGiftClose)) [dump] = await g.play(`tap ${kGiftClose}\nwait 1\ndump\n`);
  assert.ok(has(dump, 'Interface/MainMenu/MakeoverButton'), 'the main menu after the intro');

  // The menu as drawn: the loading display is gone and the canvas shows a picture.
  const menu = await screenshot(tab, '2-menu');
  const colours = new Set();
  for (let y = 10; y < menu.height; y += 23) {
    for (let x = 5; x < menu.width; x += 17) colours.add(menu.pixel(x, y).slice(0, 3).join(','));
  }
  assert.ok(colours.size > 40, `the menu shows a picture (${colours.size} colours)`);

  // The first candy chain: its art came in the background.
  assert.strictEqual(await g.evaluate('makeover.groups.candy'), 'ready', 'the candy art is in');
  const [, board] = await g.play('tap Interface/MainMenu/MakeoverButton\nwait 2\ndump\n' +
                                 'tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n' +
                                 'drag_cells 3 5 3 4 over 0.4\nwait 3\ndump\n');
  assert.strictEqual(board.board.puzzle, 'candy', JSON.stringify(board.board));
  assert.strictEqual(board.board.goal.current, 2, 'the chain counts toward the goal');
  await screenshot(tab, '3-candy');
  await g.until('the saves to be durable', 'makeover.prefs.pending === 0 && makeover.prefs.written > 0', 10);
  assert.strictEqual(await g.evaluate('makeover.prefs.failed'), 0);

  // Reload: the intro is not played again.
  await Page.reload({ignoreCache: false});
  await g.menu();
  const kept = await g.evaluate('Object.fromEntries(makeover.prefs.entries.map(e => [e.k, e.v]))');
  assert.strictEqual(kept.IntroSequenceDone, 1, 'the intro is saved as seen: ' + JSON.stringify(kept));
  [dump] = await g.play('wait 2\ndump\n');
  // The day's gift comes on the first look at the menu, in this start or the one before.
  if (has(dump, kGiftClose)) [dump] = await g.play(`tap ${kGiftClose}\nwait 1\ndump\n`);
  assert.ok(has(dump, 'Interface/MainMenu/MakeoverButton'), 'straight to the main menu');
  assert.ok(!has(dump, 'Dialogue/DialogueCanvas/Holder'), 'no intro after a reload');

  // Left alone, the menu (her idle, in place) runs a quarter of the frames; a touch brings every
  // frame back at once. Read by a dump alone: a script running counts as a screen in motion.
  const rate = async () => (await g.play('dump\n'))[0].frame.frames;
  await tap(tab, 5, 5);
  await sleep(7000);
  const alone = await rate();
  await tap(tab, 5, 5);
  await sleep(1900);
  const touched = await rate();
  assert.ok(alone <= 20 && touched >= 40, `frames a second left alone ${alone}, after a touch ${touched}`);
  console.log(`menu frames a second: ${alone} left alone, ${touched} after a touch`);

  // Put aside (the page hidden): time, sound and scripts stop, and all of it comes back.
  const setHidden = hidden => g.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => ${hidden}});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
    document.dispatchEvent(new Event('visibilitychange')); })()`);
  [dump] = await g.play('wait 0.2\ndump\n');
  const before = dump.time;
  await setHidden(true);
  const held = g.evaluate('makeover.run("dump\\n")');
  await sleep(1500);
  assert.strictEqual(await g.evaluate('Module.ccall("makeover_script_running", "number", [], [])'), 1,
                     'nothing runs while hidden');
  assert.strictEqual(await g.evaluate('Module.makeoverAudioState()'), 'suspended', 'sound is held while hidden');
  await setHidden(false);
  assert.strictEqual(await held, '');
  const back = await g.evaluate('makeover.dumps[makeover.dumps.length - 1]');
  assert.ok(back.time - before < 0.5, `no game time passed while hidden (${back.time - before} s)`);
  const log = await g.evaluate('makeover.log.join("\\n")');
  assert.ok(log.includes('Social SDK: is game shown: False') && log.includes('Social SDK: is game shown: True'),
            'the social stand-in hears the game hidden and shown');

  // Settings: the switch is the first write after the reload; Escape closes the panel.
  await g.evaluate(`(() => { const w = makeover.prefs.write; makeover.prefs.sent = [];
                     makeover.prefs.write = ops => { makeover.prefs.sent.push(...ops); w(ops); }; })()`);
  const panel = 'Interface/SettingsPanel/Window/Panel/';
  [dump] = await g.play('tap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\n');
  const music = find(dump, panel + 'Music');
  assert.ok(music && music.text === 'MUSIC  ON', JSON.stringify(music));
  await tap(tab, music.x / scale, music.y / scale);
  await g.until('the music switch to be stored', 'makeover.prefs.sent.length > 0', 10);
  await screenshot(tab, '4-settings');
  assert.deepStrictEqual(await g.evaluate('makeover.prefs.sent[0]'), ['set', 'Settings_Music', 'i', 0]);
  await Input.dispatchKeyEvent({type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
  await Input.dispatchKeyEvent({type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
  [dump] = await g.play('wait 0.5\ndump\n');
  assert.ok(!find(dump, panel + 'Music'), 'Escape closed the settings');

  // The back gesture: it closes a panel and stays; on the main menu it leaves the game.
  const goBack = async () => {
    const history = await Page.getNavigationHistory();
    await Page.navigateToHistoryEntry({entryId: history.entries[history.currentIndex - 1].id});
  };
  [dump] = await g.play('tap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\n');
  assert.ok(find(dump, panel + 'Music'));
  await goBack();
  [dump] = await g.play('wait 0.5\ndump\n');
  assert.ok(!find(dump, panel + 'Music'), 'back closed the settings');
  assert.ok(has(dump, 'Interface/MainMenu/MakeoverButton'), 'and stayed in the game');
  await tap(tab, 5, 5);  // a touch, as a player's, keeps the page's own history entry
  await goBack();
  await g.until('back on the main menu to leave the game', 'location.href === "about:blank"', 10);

  // Landscape on a phone: the game asks to be turned; a tap beside it freezes nothing.
  await Page.navigate({url: server.url});
  await g.menu();
  await phone(tab, {width: kHeight, height: kWidth, deviceScaleFactor: kRatio, mobile: true});
  await g.until('the turn-your-phone screen', 'getComputedStyle(document.getElementById("turn")).display !== "none"', 10);
  await screenshot(tab, '5-landscape');
  await tap(tab, 20, kWidth / 2);
  assert.ok(await g.running(), 'a tap in landscape leaves the game running');
  await phone(tab);
  await g.until('the game back in portrait', 'getComputedStyle(document.getElementById("turn")).display === "none"', 10);
  assert.ok(await g.running(), 'the game runs once the phone is upright');

  // A wide screen with a mouse: the 9:16 column, and a click on the band beside it.
  await Emulation.setTouchEmulationEnabled({enabled: false});
  await Emulation.setDeviceMetricsOverride({width: 1280, height: 720, deviceScaleFactor: 1, mobile: false});
  await g.until('the column to follow', 'canvas.width === 405 && canvas.height === 720', 10);
  for (const type of ['mousePressed', 'mouseReleased']) {
    await Input.dispatchMouseEvent({type, x: 100, y: 360, button: 'left', clickCount: 1});
  }
  assert.ok(await g.running(), 'a click beside the column leaves the game running');
  await screenshot(tab, '6-wide');

  // A small phone: the canvas follows the page to 360x640 CSS pixels.
  await phone(tab, {width: 360, height: 640, deviceScaleFactor: 1, mobile: true});
  await g.until('the canvas to follow', 'canvas.width === 360 && canvas.height === 640', 10);
  [dump] = await g.play('wait 1\ndump\n');
  const small = find(dump, 'Interface/MainMenu/MakeoverButton');
  assert.ok(small && small.x > 0 && small.x < 360 && small.y > 0 && small.y < 640, JSON.stringify(small));

  // Nothing of the game's log on the console, and no error at all.
  assert.deepStrictEqual(tab.errors, [], 'no page errors');
  assert.deepStrictEqual(tab.console.filter(c => c.type !== 'debug'), [], 'nothing on the console');
  await tab.close();
  return tab.contextId;
}

// A portal's page around the game in a frame: a tap on the portal's page may take the focus, but a
// touch back on the game brings it back.
async function portal(browser, server) {
  const tab = await openTab(browser);
  await phone(tab, {width: 900, height: 844, deviceScaleFactor: 1, mobile: true});
  // The portal is another site: its own server, under another name of this machine.
  const host = `<!doctype html><title>portal</title><body style="margin:0">` +
               `<iframe src="${server.url}" style="position:absolute;left:400px;top:0;width:390px;height:844px;border:0"></iframe>`;
  const portalServer = http.createServer((req, res) => {
    res.writeHead(200, {'Content-Type': 'text/html'});
    res.end(host);
  });
  await new Promise(r => portalServer.listen(0, '127.0.0.1', r));
  await tab.client.Page.navigate({url: `http://localhost:${portalServer.address().port}/`});
  let frameId;
  await (async () => {
    for (const end = Date.now() + 20000; Date.now() < end && !frameId; await sleep(100)) {
      const {frameTree} = await tab.client.Page.getFrameTree();
      frameId = frameTree.childFrames && frameTree.childFrames[0].frame.id;
    }
  })();
  assert.ok(frameId, 'the portal shows the game in a frame');
  const g = game(tab, () => tab.contexts.get(frameId));
  await g.menu();
  await tap(tab, 600, 400);  // on the game: its frame has the focus
  await tap(tab, 100, 400);  // on the portal's page
  const away = !(await g.running());
  console.log(`a tap on the portal's page: the game ${away ? "paused" : "ran on"}`);
  await tap(tab, 600, 400);
  assert.ok(await g.running(), `a touch on the game in a frame brings it back (away in between: ${away})`);
  await tab.close();
  portalServer.close();
}

async function audit(browser, url) {
  const {default: lighthouse} = await import('lighthouse');
  const result = await lighthouse(url, {port: browser.port, output: 'json', logLevel: 'error',
                                        onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo']});
  const lhr = result.lhr;
  const score = id => Math.round(lhr.categories[id].score * 100);
  const failing = id => lhr.categories[id].auditRefs.map(r => lhr.audits[r.id])
    .filter(a => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative').map(a => a.id).join(', ');
  const line = `Lighthouse mobile: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
               `best practices ${score('best-practices')}, SEO ${score('seo')}`;
  console.log(line);
  figures.push(line);
  assert.ok(score('accessibility') >= 95, `accessibility ${score('accessibility')}: ${failing('accessibility')}`);
  assert.strictEqual(score('best-practices'), 100, `best practices: ${failing('best-practices')}`);
  assert.ok(score('seo') >= 90, `SEO ${score('seo')}: ${failing('seo')}`);
}

// A new build on the server: the open page goes on with the build it started with (its worker
// serves that build whole); the next start after the page closed runs the new one.
async function update(browser, server, contextId) {
  const build = path.join(site, '..');
  const next = fs.mkdtempSync(path.join(require('os').tmpdir(), 'makeover-next-'));
  const tab = await openTab(browser, contextId);
  const g = game(tab);
  await phone(tab);
  await tab.client.Page.navigate({url: server.url});
  await g.menu();
  const scriptOf = 'document.querySelector("script[src^=page]").getAttribute("src")';
  const before = await g.evaluate(scriptOf);
  // The same build with a changed page script, written and served in place of the first.
  const staged = fs.mkdtempSync(path.join(require('os').tmpdir(), 'makeover-build-'));
  for (const name of fs.readdirSync(build)) {
    const file = path.join(build, name);
    if (fs.statSync(file).isFile()) fs.copyFileSync(file, path.join(staged, name));
  }
  fs.appendFileSync(path.join(staged, 'page.js'), '\n// the next build\n');
  require('child_process').execFileSync('node', [path.join(__dirname, 'deploy.js'), staged, path.join(next, 'site')]);
  const port = new URL(server.url).port;
  await server.stop();
  const second = await serve(path.join(next, 'site'), port);
  try {
    await tab.client.Page.reload({});
    await g.menu();
    assert.strictEqual(await g.evaluate(scriptOf), before, 'the open page keeps its build');
    await g.until('the new build to be fetched whole', `navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))`, 60);
    await tab.client.Page.navigate({url: 'about:blank'});
    await tab.close();
    // The browser hands over to the waiting build a moment after the last page of the old one goes.
    await sleep(3000);
    const fresh = await openTab(browser, contextId);
    const f = game(fresh);
    await phone(fresh);
    await fresh.client.Page.navigate({url: server.url});
    await f.menu();
    const after = await f.evaluate(scriptOf);
    const state = await f.evaluate(`Promise.all([caches.keys(), navigator.serviceWorker.getRegistration()
      .then(r => [!!r.active, !!r.waiting, !!r.installing])]).then(x => JSON.stringify(x))`);
    assert.notStrictEqual(after, before, `the next start runs the new build (${state})`);
    assert.deepStrictEqual(fresh.errors, [], 'no page errors');
    await fresh.close();
  } finally {
    await second.stop();
    fs.rmSync(next, {recursive: true, force: true});
    fs.rmSync(staged, {recursive: true, force: true});
  }
  // Back to the first build's server for what follows.
  Object.assign(server, await serve(site, port));
}

// The installed page with the network gone: it starts from the worker's cache with its saves and
// opens a puzzle whose art came in the background.
async function offline(browser, server, contextId) {
  const tab = await openTab(browser, contextId);
  await phone(tab);
  await server.stop();
  await tab.client.Page.navigate({url: server.url});
  const g = game(tab);
  await g.menu();
  const kept = await g.evaluate('Object.fromEntries(makeover.prefs.entries.map(e => [e.k, e.v]))');
  assert.strictEqual(kept.IntroSequenceDone, 1, 'the saves are there offline');
  await g.until('the later art from the cache', 'Object.values(makeover.groups).every(s => s === "ready")', 30);
  // The boards of the day came in the background too: today's plays offline.
  let [dump] = await g.play('clock system\nwait 1\ndump\n');
  if (has(dump, kGiftClose)) await g.play(`tap ${kGiftClose}\nwait 1\n`);
  [dump] = await g.play('clock system\ntap Interface/MainMenu/DailyBoardButton\nwait 0.5\n' +
                        'tap Interface/DailyBoardPanel/Window/Panel/Play\nwait 7\ndump\n');
  assert.ok(/^levels\/daily\/daily_\d+$/.test(dump.daily.board), `the day's board offline: ${dump.daily.board}`);
  assert.strictEqual(dump.board.puzzle, 'candy', 'and it plays');
  await tab.client.Page.reload({ignoreCache: false});
  await g.menu();
  const [, board] = await g.play('wait 1\ntap Interface/MainMenu/MakeoverButton\nwait 2\ndump\n' +
                                 'tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\ndump\n');
  assert.strictEqual(board.board.puzzle, 'candy', 'a puzzle opens offline');
  await screenshot(tab, '7-offline-candy');
  assert.deepStrictEqual(tab.errors, [], 'no page errors offline');
  await tab.close();
}

// A phone with a notch and a home bar: the game keeps inside the safe area, drawn at its size, and
// the page's colour fills the rest.
async function safeArea(browser, url) {
  const tab = await openTab(browser);
  await phone(tab);
  const inset = {top: 47, bottom: 34, left: 0, right: 0};
  await tab.client.send('Emulation.setSafeAreaInsetsOverride', {insets: inset});
  await tab.client.Page.navigate({url});
  const g = game(tab);
  await g.menu();
  const [box, size] = await g.evaluate('(() => { const r = canvas.getBoundingClientRect(); ' +
                                       'return [[r.left, r.top, r.right, r.bottom], [canvas.width, canvas.height]]; })()');
  const inside = [inset.left, inset.top, kWidth - inset.right, kHeight - inset.bottom];
  assert.deepStrictEqual(box, inside, 'the canvas fills the safe area');
  assert.deepStrictEqual(size, [(inside[2] - inside[0]) * 2, (inside[3] - inside[1]) * 2], 'drawn at its own size');
  const shot = await screenshot(tab, '8-safe-area');
  const page = [0xf6, 0xc6, 0xd8];
  const near = (p, c) => p.slice(0, 3).every((v, i) => Math.abs(v - c[i]) <= 2);
  assert.ok(near(shot.pixel(shot.width >> 1, 5), page) && near(shot.pixel(shot.width >> 1, shot.height - 5), page),
            'the notch and the home bar show the page colour');
  assert.deepStrictEqual(tab.errors, [], 'no page errors');
  await tab.close();
}

async function main() {
  const server = await serve(site);
  // The portal's frame in the page's own process, so that the test reaches its script.
  const browser = await launch(['--disable-site-isolation-trials', '--disable-features=IsolateOrigins,site-per-process']);
  let passed = 0;
  try {
    const steps = [
      ['budgets', () => budgets(browser, server.url)],
      ['play', async () => { steps.context = await play(browser, server); }],
      ['portal', () => portal(browser, server)],
      ['safe area', () => safeArea(browser, server.url)],
      ['audit', () => audit(browser, server.url)],
      ['update', () => update(browser, server, steps.context)],
      ['offline', () => offline(browser, server, steps.context)],
    ];
    const only = process.env.MAKEOVER_WEB_STEPS ? process.env.MAKEOVER_WEB_STEPS.split(',') : null;
    for (const [name, step] of steps) {
      if (only && !only.includes(name)) continue;
      const start = Date.now();
      await step();
      passed++;
      console.log(`ok ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    }
    const budgetFailures = figures.filter(f => {
      const m = /: (\d+) (\w+) \(budget ([\d.e+]+) /.exec(f);
      return m && Number(m[1]) > Number(m[3]);
    });
    assert.deepStrictEqual(budgetFailures, [], 'over budget');
    console.log(`${passed} passed, 0 failed`);
  } finally {
    await close(browser);
    server.proc.kill('SIGTERM');
  }
}

main().catch(e => {
  console.error(e.stack || e);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
