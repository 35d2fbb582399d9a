// The game in a real browser, as a phone shows it: Debian's Chromium through playwright-core,
// a landscape phone viewport with touch. Loads the page, waits for the first frame, skips the
// tour, answers the first quest's call, walks by the touch stick, gets into the van by its
// button, checks the screenshots, turns the phone upright and back, and reloads to find the
// progress kept, also when the reload comes in the middle of a save.
//   node --test tests/web/browser/play_test.mjs      (DT_WEB_PAGE: the page folder,
//                                                     DT_WEB_NPM: where playwright-core is)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { readPng, colourSpread, patch } from './png.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
const pageDir = process.env.DT_WEB_PAGE || path.join(root, 'build/web/page');
const npmDir = process.env.DT_WEB_NPM || path.join(root, 'build/web/npm');
const shots = process.env.DT_WEB_SHOTS || path.join(root, 'build/web/shots');
const { chromium } = createRequire(path.join(npmDir, 'package.json'))('playwright-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(pageDir, name || 'index.html');
    if (!file.startsWith(pageDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const viewport = { width: 844, height: 390 };  // a phone held sideways, in CSS pixels

async function firstFrame(page) {
  await page.waitForFunction(() => window.drivetownPage && window.drivetownPage.frames > 2,
                             null, { timeout: 120000 });
}
async function where(page, objectPath) {
  const at = await page.evaluate(p => Module.ccall('dt_where', 'string', ['string'], [p]),
                                 objectPath);
  if (!at) return null;
  const [x, y] = at.split(' ').map(Number);
  return { x: x * viewport.width, y: y * viewport.height };
}
async function position(page, objectPath) {
  const at = await page.evaluate(p => Module.ccall('dt_position', 'string', ['string'], [p]),
                                 objectPath);
  return at ? at.split(' ').map(Number) : null;
}
async function waitFor(page, objectPath, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const at = await where(page, objectPath);
    if (at) return at;
    if (Date.now() > until) throw new Error(`${objectPath} was not shown within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}
// Waits for the game to draw `n` more frames: on a loaded machine a frame takes longer, and the
// game's own clock goes by frames, not by the wall's.
async function frames(page, n) {
  const start = await page.evaluate(() => window.drivetownPage.frames);
  await page.waitForFunction(f => window.drivetownPage.frames >= f, start + n, { timeout: 120000 });
}
async function waitGone(page, objectPath, n) {
  for (let i = 0; i < n; i += 5) {
    if (!(await where(page, objectPath))) return;
    await frames(page, 5);
  }
  throw new Error(`${objectPath} was still shown after ${n} frames`);
}
async function tap(page, objectPath) {
  const at = await waitFor(page, objectPath, 20);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}
// A finger on the stick, pushed by (dx, dy) CSS pixels, held, then let go.
async function push(page, cdp, stick, dx, dy, ms) {
  const point = (x, y) => [{ x, y, id: 7, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(stick.x, stick.y) });
  for (let i = 1; i <= 5; ++i)
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchMove', touchPoints: point(stick.x + dx * i / 5, stick.y + dy * i / 5) });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function shot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, name + '.png');
  const img = readPng(await page.screenshot({ path: file }));
  return img;
}
function assertDrawn(img, what) {
  const s = colourSpread(img);
  assert.ok(s.colours > 40 && s.commonest < 0.8,
            `${what}: the screenshot looks blank (${s.colours} colours, the commonest ${s.commonest})`);
}
// A HUD button is where the layout says, in its corner, with its flat face drawn there.
async function assertButton(page, img, objectPath, corner) {
  const at = await where(page, objectPath);
  assert.ok(at, `${objectPath} is not on screen`);
  const right = at.x > viewport.width / 2, low = at.y > viewport.height / 2;
  assert.deepEqual({ right, low }, corner, `${objectPath} at ${at.x}, ${at.y}`);
  const scale = img.width / viewport.width;
  const face = patch(img, Math.round(at.x * scale), Math.round((at.y + 12) * scale), 3);
  assert.ok(face.spread < 40, `${objectPath}: no flat button face at its place (spread ${face.spread})`);
}

test('the game in a phone browser', { timeout: 600000 }, async t => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/index.html?scene=CamperVanMode&offline=1&mute=1`;
  const browser = await chromium.launch({
    executablePath: process.env.DT_CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  try {
    await t.test('loads and draws the first frame', async () => {
      const started = Date.now();
      await page.goto(base);
      await firstFrame(page);
      const s = await page.evaluate(() => window.drivetownPage);
      console.log(`first frame ${Math.round(s.firstFrameAt)} ms after the page started ` +
                  `(${Date.now() - started} ms from the request)`);
      await frames(page, 20);
      const img = await shot(page, 'first-frame');
      assertDrawn(img, 'first frame');
      await assertButton(page, img, '/Canvas/HUD/Player Controls/Get In', { right: true, low: true });
      const stick = await where(page, '/Canvas/HUD/Player Controls/Stick');
      assert.ok(stick && stick.x < viewport.width / 2 && stick.y > viewport.height / 2,
                'the touch stick is in the lower left');
    });

    await t.test('skips the tour and answers the first quest\'s call', async () => {
      await tap(page, '/Canvas/Tutorial Offer/Skip');
      await waitGone(page, '/Canvas/Tutorial Offer/Skip', 30);
      // The call rings once the countdown has run (the remote default, some seconds).
      await tap(page, '/Canvas/Call/Accept');
      await waitGone(page, '/Canvas/Call/Accept', 30);
      assert.ok(await where(page, '/Canvas/HUD/Objective/Text'), 'the quest\'s objective is shown');
      assertDrawn(await shot(page, 'call-answered'), 'after the call');
    });

    await t.test('walks by the touch stick and gets into the van by its button', async () => {
      const cdp = await context.newCDPSession(page);
      const stick = await where(page, '/Canvas/HUD/Player Controls/Stick');
      const before = await position(page, '/Player');
      // The on-foot camera looks north: up on the stick walks north (+z), right walks east (+x).
      // Steps towards the van's door, each a push of the stick in its direction.
      const door = await position(page, '/CamperVan/DoorHandle');
      const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
      let at = before;
      for (let step = 0; step < 20 && distance(at, door) > 2; ++step) {
        const dx = door[0] - at[0], dz = door[2] - at[2], d = Math.hypot(dx, dz);
        await push(page, cdp, stick, 60 * dx / d, -60 * dz / d, Math.min(600, 120 * d));
        await frames(page, 3);
        at = await position(page, '/Player');
      }
      assert.ok(distance(before, at) > 5, `the player walked (${before} to ${at})`);
      assert.ok(distance(at, door) <= 2.5, `to the van's door (${at}, the door at ${door})`);
      // Getting in plays the character's walk to the door and the door's animation first. A tap
      // that the game did not take (the button still there, nobody seated) is tapped again, as
      // a player would; how many it took is said.
      let taps = 0;
      for (; taps < 3; ++taps) {
        await tap(page, '/Canvas/HUD/Player Controls/Get In');
        let seated = false;
        for (let i = 0; i < 40 && !seated; ++i) {
          seated = (await where(page, '/Canvas/HUD/Vehicle Controls/Get Out')) !== null;
          if (!seated) await frames(page, 5);
        }
        if (seated) break;
        if (!taps) await shot(page, 'get-in-not-taken');
      }
      console.log(`got into the van with ${taps + 1} tap(s) on GET IN`);
      assert.ok(taps < 3, 'three taps on GET IN did not seat the player');
      await frames(page, 20);
      const img = await shot(page, 'in-the-van');
      assertDrawn(img, 'in the van');
      assert.equal(await where(page, '/Canvas/HUD/Player Controls/Get In'), null,
                   'the on-foot controls are away');
    });

    await t.test('a reload keeps the progress', async () => {
      // Skipping the tour was saved: acknowledged once the page's flush has finished.
      await page.waitForFunction(() => window.drivetownPage.savesAcknowledged ===
                                       window.drivetownPage.savesRequested, null, { timeout: 10000 });
      await page.reload();
      await firstFrame(page);
      await frames(page, 30);
      assert.equal(await where(page, '/Canvas/Tutorial Offer/Skip'), null,
                   'the tour is not offered again');
      assertDrawn(await shot(page, 'reloaded'), 'after the reload');
    });

    await t.test('held upright, the page asks to turn the phone; turned, the game fills it', async () => {
      await page.setViewportSize({ width: viewport.height, height: viewport.width });
      await frames(page, 5);
      assert.equal(await page.isVisible('#turn'), true, 'the turn card shows in portrait');
      await page.setViewportSize(viewport);
      await frames(page, 10);
      assert.equal(await page.isVisible('#turn'), false, 'and not in landscape');
      const size = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return [c.clientWidth, c.clientHeight];
      });
      assert.deepEqual(size, [viewport.width, viewport.height], 'the canvas fills the screen');
      await assertButton(page, await shot(page, 'turned'), '/Canvas/HUD/Player Controls/Get In',
                         { right: true, low: true });
    });

    await t.test('fetches the remote configuration through the browser', async () => {
      // Online this time: the game's requests go through the browser's fetch. None leaves the
      // machine: the configuration's address is answered here (the bundled configuration, or
      // a server error), the network check with a plain answer, anything else refused.
      const config = fs.readFileSync(path.join(root, 'config/remote_config.json'));
      const cors = { 'Access-Control-Allow-Origin': '*' };
      const run = async status => {
        const ctx = await browser.newContext({ viewport, isMobile: true, hasTouch: true });
        let answered = 0;
        await ctx.route('**/*', async route => {
          const url = route.request().url();
          if (url.startsWith(`http://127.0.0.1:${server.address().port}/`)) return route.continue();
          if (url.includes('remote-config')) {
            await route.fulfill(status === 200
              ? { status, contentType: 'application/json', body: config, headers: cors }
              : { status, body: 'down', headers: cors });
            ++answered;
            return;
          }
          if (/^https:\/\/example\.com\/?$/.test(url)) return route.fulfill({ status: 200, body: 'ok', headers: cors });
          return route.abort();
        });
        const p = await ctx.newPage();
        const lines = [];
        p.on('console', m => lines.push(m.text()));
        try {
          await p.goto(base.replace('&offline=1', ''));
          await firstFrame(p);
          const until = Date.now() + 30000;
          while (!answered && Date.now() < until) await p.waitForTimeout(200);
          assert.ok(answered > 0, 'the game asked for its configuration');
          await frames(p, 30);  // the answer is taken on the main loop
          return lines.filter(l => l.includes('remote config: fetch failed'));
        } finally {
          await ctx.close();
        }
      };
      assert.deepEqual(await run(200), [], 'the configuration was taken');
      const failed = await run(500);
      assert.ok(failed.some(l => l.includes('HTTP 500')), `a server error is told as one: ${failed}`);
    });

    await t.test('a reload in the middle of saving loses nothing acknowledged', async () => {
      // A fresh player each round: skip the tour (a save), then reload at a random moment
      // of the flush. When the flush had been acknowledged, the skip must have held.
      const ctx = await browser.newContext({ viewport, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
      const p = await ctx.newPage();
      try {
        let held = 0, acknowledgedRounds = 0;
        for (let round = 0; round < 4; ++round) {
          await p.goto(base);
          await p.evaluate(() => indexedDB.deleteDatabase('/drivetown-data'));
          await p.reload();
          await firstFrame(p);
          await tap(p, '/Canvas/Tutorial Offer/Skip');
          await p.waitForTimeout(Math.floor(Math.random() * 60));
          const s = await p.evaluate(() => window.drivetownPage);
          const acknowledged = s.savesRequested > 0 && s.savesAcknowledged === s.savesRequested;
          await p.reload();
          await firstFrame(p);
          await frames(p, 30);
          const offered = (await where(p, '/Canvas/Tutorial Offer/Skip')) !== null;
          if (acknowledged) {
            ++acknowledgedRounds;
            assert.equal(offered, false, `round ${round}: an acknowledged save was lost`);
          }
          if (!offered) ++held;
        }
        console.log(`reloads mid-save: ${acknowledgedRounds} of 4 came after the acknowledgement, ` +
                    `the skip held in ${held}`);
      } finally {
        await ctx.close();
      }
    });
    assert.deepEqual(errors, [], 'the page raised no script errors');
  } finally {
    await browser.close();
    server.close();
  }
});
