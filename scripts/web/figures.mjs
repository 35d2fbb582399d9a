// The browser build's figures beside the desktop build's, on this machine, in one run:
//   the download (play.wasm, play.data, play.js; as built and compressed),
//   the page's load to its first frame (headless Chromium, software GL),
//   the frame time at 960x540 in the camper-van mode, the browser's and the desktop build's
//   (build/release/src/app/play, offscreen, the same scene and size).
//   taskset -c CORES node scripts/web/figures.mjs CORES    both builds on the same cores
//                                                          (a taskset list: 7, 4-7; default 7)
import fs from 'node:fs';
import path from 'node:path';
import http from 'node:http';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const page = path.join(root, 'build/web/page');
const core = process.argv[2] || '7';
const { chromium } = createRequire(path.join(root, 'build/web/npm/package.json'))('playwright-core');

const kb = n => (n / 1024).toFixed(0) + ' KiB';
let total = [0, 0, 0];
console.log('download            as built   gzip -9    brotli');
for (const f of ['play.wasm', 'play.data', 'play.js', 'index.html', 'page.js']) {
  const b = fs.readFileSync(path.join(page, f));
  const g = zlib.gzipSync(b, { level: 9 }).length;
  const r = zlib.brotliCompressSync(b).length;
  total = [total[0] + b.length, total[1] + g, total[2] + r];
  console.log(`${f.padEnd(18)}  ${kb(b.length).padStart(9)}  ${kb(g).padStart(9)}  ${kb(r).padStart(9)}`);
}
console.log(`${'all'.padEnd(18)}  ${kb(total[0]).padStart(9)}  ${kb(total[1]).padStart(9)}  ${kb(total[2]).padStart(9)}`);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const file = path.join(page, new URL(req.url, 'http://x').pathname.slice(1) || 'index.html');
  if (!file.startsWith(page) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/index.html?scene=CamperVanMode&offline=1&mute=1`;

const median = a => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const p95 = a => [...a].sort((x, y) => x - y)[Math.floor(a.length * 0.95)];
// DT_CHROMIUM_GL=gl draws through the system's OpenGL (Mesa's llvmpipe) instead of SwiftShader.
const gl = process.env.DT_CHROMIUM_GL || 'swiftshader';
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: [`--use-angle=${gl}`, '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
console.log(`browser GL: ${gl}`);
// Chromium's processes start from this one, so pinning node pins them all.
const context = await browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 1,
                                           isMobile: true, hasTouch: true });
const loads = [];
let frames = [], fps = 0;
for (let i = 0; i < 3; ++i) {
  const tab = await context.newPage();
  await tab.goto(url);
  await tab.waitForFunction(() => window.drivetownPage && window.drivetownPage.frames > 0, null, { timeout: 120000 });
  loads.push(await tab.evaluate(() => window.drivetownPage.firstFrameAt));
  if (i === 2) {
    await tab.waitForTimeout(4000);
    const before = await tab.evaluate(() => [window.drivetownPage.frames, performance.now()]);
    await tab.waitForTimeout(6000);
    const after = await tab.evaluate(() => [window.drivetownPage.frames, performance.now()]);
    fps = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
    frames = await tab.evaluate(() => window.drivetownPage.frameMs.slice(-300));
  }
  await tab.close();
}
await browser.close();
server.close();
console.log(`page load to first frame: ${loads.map(v => v.toFixed(0)).join(', ')} ms (median ${median(loads).toFixed(0)})`);
// The game's own work in a frame returns before the browser has drawn what it asked for (the GL
// calls are queued), so the frames shown a second are the figure; the time in the frame's call
// is the game's part of it.
console.log(`browser at 960x540: ${fps.toFixed(1)} frames a second shown (${(1000 / fps).toFixed(1)} ms a frame; ` +
            `the display paces at most 60); the game's call: median ${median(frames).toFixed(1)} ms, ` +
            `95th ${p95(frames).toFixed(1)} ms`);

// The desktop build flat out (counted frames are not paced): 600 frames less 60, so the start
// and the scene's load cancel.
const play = path.join(root, 'build/release/src/app/play');
if (fs.existsSync(play)) {
  const run = n => {
    const t = process.hrtime.bigint();
    execFileSync('taskset', ['-c', core, play, '--scene', 'CamperVanMode', '--mute', '--frames', String(n),
                             '--set', 'window.width=960', '--set', 'window.height=540', '--set', 'net.offline=true',
                             '--screenshot', '/tmp/figures-native.png'], { stdio: 'ignore', cwd: root });
    return Number(process.hrtime.bigint() - t) / 1e6;
  };
  const short = run(60), long = run(600);
  const ms = (long - short) / 540;
  console.log(`desktop at 960x540 (offscreen, flat out): ${(1000 / ms).toFixed(1)} frames a second (${ms.toFixed(1)} ms a frame)`);
} else {
  console.log('desktop frame: build the release preset first (build/release/src/app/play)');
}
