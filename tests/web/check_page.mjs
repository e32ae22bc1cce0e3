// The web page in a real browser: Debian's headless Chromium, driven by playwright-core, on a
// 127.0.0.1 server (Python's http.server, as the README serves it).
//   node check_page.mjs SITE_DIR FRAMES_DIR NODE_MODULES_DIR [PICTURE.png]
// FRAMES_DIR holds the native build's frozen-clock screens (crown --headless --clock
// 12:00:00.00 --frames DIR). Checks: the screen read back from the canvas at each of the 28
// waits is those screens pixel for pixel; Esc ends a paced frame; Enter held pauses a frame;
// Ctrl+Break ends at a wait with ^C; a tap types Enter; the screenshot button saves a 4:3 PNG;
// no request leaves the page's origin and no cookie is set. Prints the time from navigation to
// the first screen. With PICTURE.png, saves a picture of the page mid-frame.
import { spawn } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [siteDir, framesDir, modulesDir, picturePath] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(join(modulesDir, "playwright-core/index.mjs")));

const Clock = "12:00:00.00";  // the native screens' frozen clock
const failures = [];
function check(ok, what) {
  console.log((ok ? "web page: " : "web page FAILED: ") + what);
  if (!ok) failures.push(what);
}

// The server, on a free port.
const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                 "--directory", siteDir], { stdio: ["ignore", "pipe", "pipe"] });
const port = await new Promise((resolve, reject) => {
  let seen = "";
  server.stdout.on("data", (data) => {
    seen += data;
    const found = / port (\d+)/.exec(seen);
    if (found) resolve(Number(found[1]));
  });
  server.on("exit", () => reject(new Error("the server did not start: " + seen)));
});
const origin = `http://127.0.0.1:${port}`;

const references = new Map();  // wait number -> the PNG's bytes, base64
for (const name of readdirSync(framesDir)) {
  const found = /^wait-(\d+)\.png$/.exec(name);
  if (found) references.set(Number(found[1]), readFileSync(join(framesDir, name)).toString("base64"));
}

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true });
const requests = [];
async function openPage(query, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1900, height: 1400 },
                                             acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => check(false, "no script error: " + error.message));
  await page.goto(`${origin}/index.html${query}`);
  return { context, page };
}
const dataset = (page) => page.evaluate(() => ({ ...document.body.dataset }));
async function waitFor(page, predicate, arg, timeout = 20000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout });
    return true;
  } catch {
    return false;
  }
}
const atWait = (page, wait) => waitFor(page, (w) => document.body.dataset.state === "wait" &&
                                                 document.body.dataset.wait === String(w), wait);

// The canvas against a reference screen: with a whole-multiple scale, every device pixel of
// every 5 x 6 block is its screen pixel's colour. Returns "" or the first difference.
async function compareCanvas(page, wait, selector = null, png = null) {
  return page.evaluate(async ({ reference, png }) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                             { colorSpaceConversion: "none",
                                               premultiplyAlpha: "none" });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const expected = await decode(reference);
    let actual;
    if (png !== null) {
      actual = await decode(png);
    } else {
      const canvas = document.getElementById("screen");
      actual = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    }
    if (actual.width % 320 !== 0 || actual.height % 200 !== 0 ||
        actual.width / 320 * 6 !== actual.height / 200 * 5) {
      return `the picture is ${actual.width} x ${actual.height}, not whole 5 x 6 blocks`;
    }
    const across = actual.width / 320, down = actual.height / 200;
    for (let y = 0; y < actual.height; ++y) {
      for (let x = 0; x < actual.width; ++x) {
        const a = 4 * (y * actual.width + x);
        const e = 4 * (Math.floor(y / down) * 320 + Math.floor(x / across));
        for (let c = 0; c < 3; ++c) {
          if (actual.data[a + c] !== expected.data[e + c]) {
            return `pixel (${x}, ${y}) is ${actual.data.slice(a, a + 3)}, ` +
              `expected ${expected.data.slice(e, e + 3)}`;
          }
        }
      }
    }
    return "";
  }, { reference: references.get(wait), png });
}

try {
  check(references.size === 28, `28 native screens in ${framesDir} (found ${references.size})`);

  // Every wait of a whole run at full speed, the clock frozen as the native screens' was.
  {
    const { context, page } = await openPage(`?pace=max&clock=${Clock}`);
    let differences = [];
    for (let wait = 1; wait <= 28; ++wait) {
      if (!(await atWait(page, wait))) {
        differences.push(`wait ${wait} never came (${JSON.stringify(await dataset(page))})`);
        break;
      }
      const difference = await compareCanvas(page, wait);
      if (difference !== "") differences.push(`wait ${wait}: ${difference}`);
      if (wait === 5) {
        const [download] = await Promise.all([page.waitForEvent("download"), page.click("#shot")]);
        const file = readFileSync(await download.path());
        const width = file.readUInt32BE(16), height = file.readUInt32BE(20);
        const png = file.subarray(1, 4).toString() === "PNG";
        check(png && width * 3 === height * 4 && (await compareCanvas(page, 5, null,
                                                  file.toString("base64"))) === "",
              `the screenshot button saves a 4:3 PNG of the screen (${width} x ${height})`);
      }
      await page.keyboard.press("Enter");
    }
    check(differences.length === 0,
          "all 28 waits read back from the canvas equal the native screens pixel for pixel" +
          (differences.length ? ": " + differences.slice(0, 3).join("; ") : ""));
    const ended = await waitFor(page, () => document.body.dataset.state === "ended", null);
    const state = await dataset(page);
    check(ended && state.exitCode === "0", `the third Enter after the last frame ends the run`);
    console.log(`web page: navigation to the first screen: ${state.firstScreen} ms`);
    check((await context.cookies()).length === 0 &&
          (await page.evaluate(() => document.cookie)) === "", "no cookies");
    await context.close();
  }

  // Esc ends a paced frame mid-frame: frame 1 takes seven seconds or more at --pace 5000.
  {
    const { context, page } = await openPage("?pace=5000");
    await atWait(page, 1);
    await page.keyboard.press("Enter");
    const inFrame = await waitFor(page, () => document.body.dataset.state === "frame", null);
    await page.waitForTimeout(1000);
    const still = (await dataset(page)).state === "frame";
    const pressed = Date.now();
    await page.keyboard.press("Escape");
    const ended = await waitFor(page, () => document.body.dataset.state === "ended", null, 3000);
    const state = await dataset(page);
    check(inFrame && still && ended && state.exitCode === "0" && state.frame === "1",
          `Esc ends a paced frame (frame ${state.frame}, exit code ${state.exitCode}, ` +
          `${Date.now() - pressed} ms after the key)`);
    await context.close();
  }

  // A picture of the page at its default pace, in frame 1.
  if (picturePath) {
    const { context, page } = await openPage("", { viewport: { width: 1280, height: 800 } });
    await atWait(page, 1);
    await page.keyboard.press("Enter");
    await waitFor(page, () => document.body.dataset.state === "frame", null);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: picturePath });
    await context.close();
  }

  // Enter held at a frame start pauses the frame until it is released; then Ctrl+Break at the
  // next wait writes ^C and ends the run with exit code 255.
  {
    const { context, page } = await openPage(`?pace=max&clock=${Clock}`);
    await atWait(page, 1);
    await page.keyboard.down("Enter");
    const paused = await waitFor(page, () => document.body.dataset.state === "paused", null);
    await page.waitForTimeout(300);
    const stillPaused = (await dataset(page)).state === "paused";
    await page.keyboard.up("Enter");
    const frame = await atWait(page, 2);
    check(paused && stillPaused && frame && (await compareCanvas(page, 2)) === "",
          "Enter held pauses a frame until it is released");
    await page.keyboard.press("Control+Pause");
    const ended = await waitFor(page, () => document.body.dataset.state === "ended", null);
    const state = await dataset(page);
    const text = await page.evaluate(() => document.getElementById("console").textContent);
    check(ended && state.exitCode === "255" && text.includes("^C"),
          `Ctrl+Break at a wait writes ^C and ends the run (exit code ${state.exitCode})`);
    await page.click("#again");
    check(await atWait(page, 1), "the run-again button starts a new run");
    await context.close();
  }

  // The pace control: a run at full speed set to 800,000 pixels a second before it starts
  // renders for at least the 1.98 s such a machine takes (the waits answered at once).
  {
    const { context, page } = await openPage("?pace=max");
    await atWait(page, 1);
    await page.selectOption("#pace", "800000");
    const address = await page.evaluate(() => location.search);
    for (let wait = 1; wait <= 28 && (await atWait(page, wait)); ++wait) {
      await page.keyboard.press("Enter");
    }
    await waitFor(page, () => document.body.dataset.state === "ended", null);
    const seconds = await page.evaluate(() => document.body.dataset.renderSeconds);
    const figure = await page.evaluate(() => document.getElementById("figure2").textContent);
    check(Number(seconds) >= 0.95 * 1.984 && address === "?pace=800000",
          `the pace control paces the run (${address}: rendering took ${seconds} s, ` +
          `the second figure ${figure.trim()})`);
    await context.close();
  }

  // A tap on the picture types Enter, on a phone's screen, where the picture is filtered down.
  {
    const { context, page } = await openPage(`?pace=max&clock=${Clock}`,
                                             { viewport: { width: 390, height: 844 },
                                               hasTouch: true, isMobile: true });
    await atWait(page, 1);
    await page.tap("#screen");
    const answered = await atWait(page, 2);
    const size = await page.evaluate(() => [document.getElementById("screen").width,
                                            document.getElementById("screen").height]);
    check(answered && size[0] * 3 === size[1] * 4,
          `a tap types Enter (the picture ${size[0]} x ${size[1]} on a phone)`);
    await context.close();
  }

  const outside = requests.filter((url) => new URL(url).origin !== origin);
  check(requests.length > 0 && outside.length === 0,
        `no request outside the page's origin (${requests.length} requests` +
        (outside.length ? `; outside: ${outside.slice(0, 3).join(" ")}` : "") + ")");
} finally {
  await browser.close();
  server.kill();
}
process.exit(failures.length === 0 ? 0 : 1);
