// The page in a real browser, as a phone would show it: headless Chromium with touch on a 390x844
// viewport loads build-web/, waits for the splash and the intro, taps through them to the main
// menu, checks the screenshot's pixels, wins the first candy chain through the page's automation,
// reloads, and finds the progress kept, the first write after a reload included.
//   node tools/web/browser-test.js BUILD_WEB_DIR [SCREENSHOT_DIR]
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {serve, launch, close, CDP} = require('./Browser');
const Png = require('./Png');

const root = path.resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const kWidth = 390, kHeight = 844;

const sleep = ms => new Promise(r => setTimeout(r, ms));

async function main() {
  const {server, url} = await serve(root);
  const browser = await launch();
  let client;
  try {
    client = await CDP({port: browser.port});
    const {Page, Runtime, Emulation, Input} = client;
    const errors = [];
    Runtime.exceptionThrown(e => errors.push(e.exceptionDetails.text + ' ' +
                                             (e.exceptionDetails.exception || {}).description));
    await Page.enable();
    await Runtime.enable();
    await Emulation.setDeviceMetricsOverride({width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: true});
    await Emulation.setTouchEmulationEnabled({enabled: true, maxTouchPoints: 5});

    const evaluate = async expression => {
      const r = await Runtime.evaluate({expression, awaitPromise: true, returnByValue: true});
      if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails)}`);
      return r.result.value;
    };
    const until = async (what, expression, seconds) => {
      for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
        if (await evaluate(expression)) return;
      }
      throw new Error(`timed out waiting for ${what}; page errors: ${errors.join(' | ')}; log: ` +
                      (await evaluate('window.makeover ? makeover.log.slice(-20).join("\\n") : ""')));
    };
    // Plays a script through the page; the dumps it printed.
    const play = async script => {
      const before = await evaluate('makeover.dumps.length');
      const failure = await evaluate(`makeover.run(${JSON.stringify(script)})`);
      if (failure !== '') {
        const log = await evaluate('makeover.log.slice(-20).join("\\n")');
        assert.fail(`script failed: ${failure}; page errors: ${errors.join(' | ')}; log:\n${log}`);
      }
      return evaluate(`makeover.dumps.slice(${before})`);
    };
    const has = (dump, p) => dump.elements.some(e => e.path === p);
    const find = (dump, p) => dump.elements.find(e => e.path === p);
    const tap = async (x, y) => {
      await Input.dispatchTouchEvent({type: 'touchStart', touchPoints: [{x, y, id: 1}]});
      await sleep(60);
      await Input.dispatchTouchEvent({type: 'touchEnd', touchPoints: []});
    };
    const screenshot = async name => {
      const {data} = await Page.captureScreenshot({format: 'png'});
      const png = Buffer.from(data, 'base64');
      if (shots) fs.writeFileSync(path.join(shots, name + '.png'), png);
      return Png.decode(png);
    };
    const load = async () => {
      const start = Date.now();
      await until('the game to start', 'window.makeover && makeover.started && makeover.firstFrameMs !== null', 120);
      return Date.now() - start;
    };

    // First visit: splash, intro, main menu.
    await Page.navigate({url});
    await load();
    console.log(`first frame ${Math.round(await evaluate('makeover.firstFrameMs'))} ms after the navigation began`);
    const ratio = await evaluate('devicePixelRatio');
    const size = await evaluate('[document.getElementById("canvas").width, document.getElementById("canvas").height]');
    assert.deepStrictEqual(size, [Math.round(kWidth * ratio), Math.round(kHeight * ratio)], 'the canvas fills the page');
    assert.strictEqual(await evaluate('!!document.getElementById("canvas").getContext("webgl2")'), true);

    let [dump] = await play('wait 7\ndump\n');
    const holder = find(dump, 'Dialogue/DialogueCanvas/Holder');
    assert.ok(holder, 'the intro shows its dialogue box');
    await screenshot('1-intro');
    // Headless Chromium may let sound start without a gesture; a phone's browser does not.
    console.log(`sound before the first touch: ${await evaluate('Module.makeoverAudioState()')}`);
    // Real touches on the dialogue box, as a finger would.
    for (let i = 0; i < 5; i++) {
      await tap(holder.x / ratio, holder.y / ratio);
      await play('wait 2.5\n');
    }
    assert.strictEqual(await evaluate('Module.makeoverAudioState()'), 'running', 'the first touch starts the sound');
    [dump] = await play('wait 1\ndump\n');
    assert.ok(has(dump, 'Interface/MainMenu/MakeoverButton'), 'the main menu after the intro');
    assert.ok(!has(dump, 'Dialogue/DialogueCanvas/Holder'), 'the intro is over');

    // The menu as drawn: the loading bar is gone and the canvas shows a picture, not one colour.
    const menu = await screenshot('2-menu');
    assert.strictEqual(menu.width, Math.round(kWidth * ratio));
    const colours = new Set();
    for (let y = 10; y < menu.height; y += 23) {
      for (let x = 5; x < menu.width; x += 17) colours.add(menu.pixel(x, y).slice(0, 3).join(','));
    }
    assert.ok(colours.size > 40, `the menu shows a picture (${colours.size} colours)`);
    const button = find(dump, 'Interface/MainMenu/MakeoverButton');
    const under = menu.pixel(Math.round(button.x), Math.round(button.y));
    assert.notDeepStrictEqual(under.slice(0, 3), [246, 198, 216], 'the makeover button is drawn over the page');

    // The first candy chain, through the page's automation.
    const [, board] = await play('tap Interface/MainMenu/MakeoverButton\nwait 2\ndump\n' +
                                 'tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n' +
                                 'drag_cells 3 5 3 4 over 0.4\nwait 3\ndump\n');
    assert.strictEqual(board.board.puzzle, 'candy', JSON.stringify(board.board));
    assert.strictEqual(board.board.goal.current, 2, 'the chain counts toward the goal');
    const f = board.frame;
    console.log(`candy board: logic ${f.logicMs.p50}/${f.logicMs.p95} ms, render ${f.renderMs.p50}/` +
                `${f.renderMs.p95} ms (p50/p95), ${f.frames} frames/s, ${f.drawCalls} draw calls`);
    await screenshot('3-candy');
    await until('the saves to be durable', 'makeover.prefs.pending === 0 && makeover.prefs.written > 0', 10);
    const saved = await evaluate('makeover.prefs.written');
    assert.strictEqual(await evaluate('makeover.prefs.failed'), 0);

    // Reload: the intro is not played again.
    await Page.reload({ignoreCache: false});
    await load();
    const kept = await evaluate('Object.fromEntries(makeover.prefs.entries.map(e => [e.k, e.v]))');
    assert.strictEqual(kept.IntroSequenceDone, 1, 'the intro is saved as seen: ' + JSON.stringify(kept));
    [dump] = await play('wait 5\ndump\n');
    assert.ok(has(dump, 'Interface/MainMenu/MakeoverButton'), 'straight to the main menu');
    assert.ok(!has(dump, 'Dialogue/DialogueCanvas/Holder'), 'no intro after a reload');

    // Put aside (the page hidden): time, sound and scripts stop, the social stand-in is told, and
    // all of it comes back with the page.
    const setHidden = hidden => evaluate(`(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => ${hidden}});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
      document.dispatchEvent(new Event('visibilitychange')); })()`);
    [dump] = await play('wait 0.2\ndump\n');
    const before = dump.time;
    await setHidden(true);
    const held = evaluate('makeover.run("dump\\n")');
    await sleep(1500);
    assert.strictEqual(await evaluate('Module.ccall("makeover_script_running", "number", [], [])'), 1,
                       'nothing runs while hidden');
    assert.strictEqual(await evaluate('Module.makeoverAudioState()'), 'suspended', 'sound is held while hidden');
    await setHidden(false);
    assert.strictEqual(await held, '');
    const back = await evaluate('makeover.dumps[makeover.dumps.length - 1]');
    assert.ok(back.time - before < 0.5, `no game time passed while hidden (${back.time - before} s)`);
    await until('sound to go on', 'Module.makeoverAudioState() === "running"', 5);
    const log = await evaluate('makeover.log.join("\\n")');
    assert.ok(log.includes('Social SDK: is game shown: False') && log.includes('Social SDK: is game shown: True'),
              'the social stand-in hears the game hidden and shown');

    // Settings from the main menu; Escape (the back gesture's key) closes the panel. The switch is
    // the first write after the reload and survives another reload straight after it.
    await evaluate(`(() => { const w = makeover.prefs.write; makeover.prefs.sent = [];
                     makeover.prefs.write = ops => { makeover.prefs.sent.push(...ops); w(ops); }; })()`);
    const panel = 'Interface/SettingsPanel/Window/Panel/';
    [dump] = await play('tap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\n');
    const music = find(dump, panel + 'Music');
    assert.ok(music && music.text === 'MUSIC  ON', JSON.stringify(music));
    await tap(music.x / ratio, music.y / ratio);
    await until('the music switch to be stored', 'makeover.prefs.sent.length > 0', 10);
    await screenshot('4-settings');
    const first = await evaluate('makeover.prefs.sent[0]');
    assert.deepStrictEqual(first, ['set', 'Settings_Music', 'i', 0], 'the first write after the reload');
    await Input.dispatchKeyEvent({type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
    await Input.dispatchKeyEvent({type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
    [dump] = await play('wait 0.5\ndump\n');
    assert.ok(!find(dump, panel + 'Music'), 'Escape closed the settings');
    assert.ok(has(dump, 'Interface/MainMenu/MakeoverButton'));
    await Page.reload({ignoreCache: false});
    await load();
    const after = await evaluate('makeover.prefs.entries.find(e => e.k === "Settings_Music")');
    assert.deepStrictEqual(after, {k: 'Settings_Music', t: 'i', v: 0}, 'the switch is kept across a reload');

    // A small phone: the canvas follows the page to 360x640 CSS pixels.
    await Emulation.setDeviceMetricsOverride({width: 360, height: 640, deviceScaleFactor: 1, mobile: true});
    await until('the canvas to follow', 'document.getElementById("canvas").width === 360 && ' +
                'document.getElementById("canvas").height === 640', 10);
    [dump] = await play('wait 4\ndump\n');
    const small = find(dump, 'Interface/MainMenu/MakeoverButton');
    assert.ok(small && small.x > 0 && small.x < 360 && small.y > 0 && small.y < 640, JSON.stringify(small));
    await screenshot('5-small');
    assert.deepStrictEqual(errors, [], 'no page errors');
    console.log(`${saved} writes before the first reload; the music switch kept across a reload`);
    console.log('1 passed, 0 failed');
  } finally {
    if (client) await client.close().catch(() => {});
    await close(browser);
    server.close();
  }
}

main().catch(e => {
  console.error(e.stack || e);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
