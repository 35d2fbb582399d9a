// Just enough PNG reading for the screenshots Chromium writes (8-bit RGB or RGBA, not
// interlaced): the pixels as RGBA rows.
import zlib from 'node:zlib';

export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, colorType = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      colorType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const channels = colorType === 6 ? 4 : colorType === 2 ? 3 : 0;
  if (!channels) throw new Error('only RGB or RGBA PNGs');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

// How many distinct colours (to 4 bits a channel) and the share of the commonest one.
export function colourSpread(img) {
  const counts = new Map();
  for (let i = 0; i < img.rgba.length; i += 4) {
    const key = ((img.rgba[i] >> 4) << 8) | ((img.rgba[i + 1] >> 4) << 4) | (img.rgba[i + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const most = Math.max(...counts.values());
  return { colours: counts.size, commonest: most / (img.width * img.height) };
}

// The mean colour and the largest spread of a square around (x, y), in pixels.
export function patch(img, x, y, half) {
  let n = 0, sum = [0, 0, 0], lo = [255, 255, 255], hi = [0, 0, 0];
  for (let py = Math.max(0, y - half); py <= Math.min(img.height - 1, y + half); ++py)
    for (let px = Math.max(0, x - half); px <= Math.min(img.width - 1, x + half); ++px) {
      const i = (py * img.width + px) * 4;
      for (let k = 0; k < 3; ++k) {
        sum[k] += img.rgba[i + k];
        lo[k] = Math.min(lo[k], img.rgba[i + k]);
        hi[k] = Math.max(hi[k], img.rgba[i + k]);
      }
      ++n;
    }
  return { mean: sum.map(v => v / n), spread: Math.max(...hi.map((v, k) => v - lo[k])) };
}
