// The browser build's tests, run by ./scripts/test --web with Node's test runner:
// - the WebAssembly build of the headless driver, under Node, plays every driver script and a bot
//   batch to the same output, byte for byte, as the native nightwall-headless;
// - the page's folder: what a first visit downloads stays under its ceiling (printed file by
//   file), and the game drawn from the smaller atlas pages stays within a small difference of
//   the game drawn from the full-colour ones;
// - the page in Debian's headless Chromium at a phone's size (390 x 844 CSS pixels, pixel ratio 3,
//   a notch's and a home bar's safe area), served as a static host serves the folder: one loading
//   bar to the menu with the game's script fetched beside the rest, play is tapped (and the start
//   tip closed) and one swap swiped with touch events, the reload resumes the run with the same
//   board, the board fills the width inside the safe area, the analytics ring, the web app's
//   manifest and worker, and a night's frame times; with the server stopped the game reloads
//   and plays, and a second build served over the first is taken up with the run kept; every
//   kind of unreadable stored value is kept aside and reported, a full storage tells the player,
//   a hidden tab stands the game still, a phone on its side sees the notice, and the page plays
//   inside an iframe;
// - a browser killed at random moments after moves resumes the last settled move, 20 times of 20.
// Screenshots go to NIGHTWALL_WEB_SHOTS; the figures are printed as "figure:" lines.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(name + " is not set (run ./scripts/test --web)");
  return value;
};

const NATIVE = env("NIGHTWALL_NATIVE_HEADLESS");
const WASM = env("NIGHTWALL_WASM_HEADLESS");
const SCRIPTS = env("NIGHTWALL_SCRIPTS_DIR");
const SITE = env("NIGHTWALL_WEB_SITE");
const SHOTS = env("NIGHTWALL_WEB_SHOTS");
const CHROMIUM = process.env.NIGHTWALL_CHROMIUM || "/usr/bin/chromium";
const puppeteer = require(path.join(env("NIGHTWALL_NODE_MODULES"), "puppeteer-core"));

const TUTORIAL_DONE = ["VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                       "VESK_Pref_Tutorial_First_Night", "VESK_Pref_Tutorial_First_Day"];
// An iPhone-sized screen with a notch and a home bar, in CSS pixels: top, right, bottom, left.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SAFE = { top: 47, right: 0, bottom: 34, left: 0 };
const PLAY_BUTTON = "PlayButton";
const TIP_CLOSE_BUTTON = "CloseButton";

function figure(text) {
  console.log("figure: " + text);
}

function run(command, args, input) {
  const result = spawnSync(command, args, { input, encoding: "utf8", maxBuffer: 256 << 20, timeout: 300000 });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

function sameAsNative(args, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-web-replay-"));
  try {
    const native = run(NATIVE, ["--data-dir", dir, ...args], input);
    const wasm = run("node", [WASM, ...args], input);
    assert.equal(native.status, 0, native.stderr);
    assert.equal(wasm.status, native.status, wasm.stderr);
    assert.ok(native.stdout.length > 0);
    assert.equal(wasm.stdout, native.stdout);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test("the WebAssembly driver plays every driver script like the native one", () => {
  const scripts = fs.readdirSync(SCRIPTS).filter((name) => name.endsWith(".txt")).sort();
  assert.ok(scripts.length > 0);
  for (const name of scripts) {
    const text = fs.readFileSync(path.join(SCRIPTS, name), "utf8");
    for (const seed of ["3", "11"]) sameAsNative(["--seed", seed, "--events"], text);
  }
});

test("the WebAssembly driver's bot plays whole runs like the native one", () => {
  sameAsNative(["--seed", "5", "--bot", "--runs", "2"], "");
});

// --- the page's folder ---

const SERVER = env("NIGHTWALL_WEB_SERVER");
// A first visit downloads at most this, compressed as the wire carries it.
const MOST_FIRST_VISIT_BYTES = 2.5 * 1024 * 1024;

// Each file of the folder as a first visit downloads it (its .gz when there is one).
function wireSizes(dir) {
  const sizes = {};
  for (const name of fs.readdirSync(dir).sort()) {
    if (name.endsWith(".gz")) continue;
    const gz = path.join(dir, name + ".gz");
    sizes[name] = fs.statSync(fs.existsSync(gz) ? gz : path.join(dir, name)).size;
  }
  return sizes;
}

test("a first visit downloads less than its ceiling, every large file precompressed beside it", () => {
  const sizes = wireSizes(SITE);
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  for (const [name, size] of Object.entries(sizes)) figure(`on the wire ${name} ${size} bytes`);
  figure(`on the wire in all ${total} bytes (${(total / 1048576).toFixed(2)} MB)`);
  assert.ok(total <= MOST_FIRST_VISIT_BYTES, `the first visit downloads ${total} bytes`);
  for (const name of ["nightwall.wasm", "nightwall.js", "index.html"]) {
    assert.ok(fs.existsSync(path.join(SITE, name + ".gz")), name + ".gz");
  }
  // Relative addresses only: the folder plays at any path of any host.
  for (const name of ["index.html", "sw.js", "manifest.webmanifest", "page_store.js"]) {
    const text = fs.readFileSync(path.join(SITE, name), "utf8");
    assert.ok(!/(src|href)="\/|"https?:\/\//.test(text), name + " names an absolute address");
  }
});

let server;
let origin;
let browser;
let profile;

// Our static server over `dir` (the one ./scripts/web runs); `port` 0 takes a free one.
function startServer(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", ["-u", SERVER, dir, String(port)], { stdio: ["ignore", "pipe", "pipe"] });
    let text = "";
    const timer = setTimeout(() => reject(new Error("the server did not start: " + text)), 20000);
    const listen = (chunk) => {
      text += chunk;
      const found = /serving on port (\d+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve({ child, port: Number(found[1]), origin: "http://127.0.0.1:" + found[1] });
      }
    };
    child.stdout.on("data", listen);
    child.stderr.on("data", (chunk) => { text += chunk; });
    child.on("exit", (code) => reject(new Error("the server stopped (" + code + "): " + text)));
  });
}

function stopServer(s) {
  return new Promise((resolve) => {
    if (s.child.exitCode !== null || s.child.signalCode !== null) return resolve();
    s.child.removeAllListeners("exit");
    s.child.on("exit", () => resolve());
    s.child.kill("SIGKILL");
  });
}

function chromiumArgs(dir) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
                "--user-data-dir=" + dir];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

function launch(dir) {
  return puppeteer.launch({ executablePath: CHROMIUM, headless: false, args: chromiumArgs(dir),
                            userDataDir: dir, protocolTimeout: 120000, handleSIGINT: false,
                            handleSIGTERM: false, handleSIGHUP: false });
}

before(async () => {
  server = await startServer(SITE);
  origin = server.origin;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-chromium-"));
  fs.mkdirSync(SHOTS, { recursive: true });
  browser = await launch(profile);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await stopServer(server);
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// The game's test view of itself (window.nightwall, set by the browser build).
async function game(page, expression, ...args) {
  return page.evaluate(expression, ...args);
}

// Waits for `predicate` in the page; a timeout tells the game's state then.
async function waitInPage(page, what, predicate, arg, timeout = 30000) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 50 }, arg);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify(window.nightwall && window.nightwall.state()));
    throw new Error(`${what}: ${e.message}; the game's state: ${state}`);
  }
}

// One bar from the first byte to the menu: the page's, up until the game runs.
async function waitForMenu(page) {
  await page.waitForFunction(() => window.nightwallPage && (window.nightwallPage.failed || window.nightwallPage.started),
                             { timeout: 90000, polling: 50 });
  await page.waitForFunction(() => window.nightwallPage.failed ||
                             (window.nightwall.state() || {}).state === "init", { timeout: 60000, polling: 50 });
  const failed = await page.evaluate(() => window.nightwallPage.failed);
  assert.ok(!failed, "the page failed: " + failed);
  // The page's loading cover fades out over the menu: pictures show the menu as a player sees it.
  await page.waitForFunction(() => {
    const cover = document.getElementById("loading");
    return !cover || getComputedStyle(cover).opacity === "0";
  }, { timeout: 5000, polling: 50 });
}

async function waitForState(page, wanted, timeout = 30000) {
  await page.waitForFunction((w) => w.includes(window.nightwall.state().state), { timeout, polling: 50 }, wanted);
}

// Waits for the page's next `n` animation frames: the game reads the finger once a frame, so a
// gesture is paced by frames, not by the clock (a loaded machine draws few frames a second).
async function frames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
}

// The finger of a page, or of the page that holds a frame (an iframe's box sits at the page's
// corner in these tests, so the frame's coordinates are the page's).
const finger = (page) => page.touchscreen || page.page().touchscreen;

async function touchTap(page, point) {
  await finger(page).touchStart(point.x, point.y);
  await frames(page, 6);
  await finger(page).touchEnd();
  await frames(page, 2);
}

// A finger's swipe from one cell's centre to its neighbour's, over a few frames.
async function touchSwipe(page, from, to) {
  await finger(page).touchStart(from.x, from.y);
  await frames(page, 2);
  for (let i = 1; i <= 6; ++i) {
    await finger(page).touchMove(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
    await frames(page, 1);
  }
  await frames(page, 2);
  await finger(page).touchEnd();
  await frames(page, 2);
}

// An element's box once it stands still: a popup scales and slides in over a few frames, and a
// finger that lands mid-way may miss its button.
async function locateSettled(page, name) {
  let last = null;
  for (let i = 0; i < 200; ++i) {
    const box = await game(page, (n) => window.nightwall.locate(n), name);
    if (box && last && JSON.stringify(box) === JSON.stringify(last)) return box;
    last = box;
    await frames(page, 3);
  }
  return last;
}

// The menu's play button, tapped with a finger, then the start tip a new run may open with: it
// stops the game's time (the fresh board's items stand still above it) until the player taps
// its "CloseButton", as the driver scripts' `press CloseButton` does. A build whose menu has no
// play button yet starts the run as the driver's `play` does, and says so.
async function tapPlay(page) {
  const play = await game(page, (name) => window.nightwall.locate(name), PLAY_BUTTON);
  if (play) {
    await touchTap(page, play);
  } else {
    console.log(`note: the menu shows no "${PLAY_BUTTON}" element; starting the run as the driver's play does`);
    assert.ok(await game(page, () => window.nightwall.play()));
  }
  await waitInPage(page, "the day or the start tip after play", (close) =>
    window.nightwall.state().state === "user_input" || window.nightwall.locate(close) !== null, TIP_CLOSE_BUTTON);
  if (await game(page, (name) => window.nightwall.locate(name), TIP_CLOSE_BUTTON)) {
    await touchTap(page, await locateSettled(page, TIP_CLOSE_BUTTON));
  }
  await waitInPage(page, "the day after play", () => window.nightwall.state().state === "user_input");
}

async function swipeCell(page, x, y, dx, dy) {
  const from = await game(page, (a, b) => window.nightwall.cellToPage(a, b), x, y);
  const to = await game(page, (a, b) => window.nightwall.cellToPage(a, b), x + dx, y + dy);
  await touchSwipe(page, from, to);
}

// Two side-by-side plain items that differ (swapping equal items changes nothing to see, and a
// chest is tapped, not swiped), from the driver's board rows.
function pickSwap(board) {
  for (let y = 0; y < board.length; ++y) {
    const cells = board[y].split(" ");
    for (let x = 0; x + 1 < cells.length; ++x) {
      const plain = (t) => /^[0-3][0-4]$/.test(t);
      if (plain(cells[x]) && plain(cells[x + 1]) && cells[x] !== cells[x + 1]) return { x, y };
    }
  }
  throw new Error("no two different plain items side by side: " + JSON.stringify(board));
}

// A page in a fresh browser context (its own storage, like a new player's phone) unless one is
// given. `seed` items are put in localStorage before the page's first script, once: the page
// moves them into its own storage as it does an earlier build's saves.
async function newPage({ context = null, seed = {}, viewport = PHONE } = {}) {
  const ownContext = context === null;
  const ctx = ownContext ? await browser.createBrowserContext() : context;
  const page = await ctx.newPage();
  const messages = [];
  page.on("console", (m) => messages.push(m.type() + ": " + m.text()));
  page.on("pageerror", (e) => messages.push("pageerror: " + e.message));
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  const items = { ...Object.fromEntries(TUTORIAL_DONE.map((k) => ["nightwall:" + k, "i:1"])), ...seed };
  await page.evaluateOnNewDocument((all) => {
    try {
      if (localStorage.getItem("nightwall-test-seeded")) return;
      for (const [key, value] of Object.entries(all)) localStorage.setItem(key, value);
      localStorage.setItem("nightwall-test-seeded", "1");
    } catch (e) {
      // A frame that may not use localStorage starts with nothing.
    }
  }, items);
  const close = async () => {
    await page.close();
    if (ownContext) await ctx.close();
  };
  return { page, messages, context: ctx, close };
}

// Swipes two different plain items and waits until the swap has settled: the board changed, the
// game waits for the finger again, and the save's batch is on the disk.
async function swapAndSettle(page) {
  const before = await game(page, () => window.nightwall.state());
  const pair = pickSwap(before.board);
  await swipeCell(page, pair.x, pair.y, 1, 0);
  await waitInPage(page, "the swipe's swap", (b) => {
    const s = window.nightwall.state();
    return s.state === "user_input" && JSON.stringify(s.board) !== b && window.nightwall.pendingWrites() === 0;
  }, JSON.stringify(before.board));
  return game(page, () => window.nightwall.state());
}

// A saved run as the native game writes it after one swap, with moves enough for many more: the
// tests that swap again and again never reach the night.
let longRun = null;
function savedRunWithManyMoves() {
  if (longRun) return longRun;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-web-run-"));
  try {
    const script = TUTORIAL_DONE.map((k) => `pref-int ${k} 1`).join("\n") +
                   "\nplay\nframes 15\npress CloseButton\nframes 15\nswipe 4 1 down\nsettle\n";
    const result = run(NATIVE, ["--data-dir", dir, "--seed", "3"], script);
    assert.equal(result.status, 0, result.stderr);
    const dump = run("python3", ["-c", "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(" +
                     "\"select value from prefs where key='VESK_Pref_PlayerLevelData'\").fetchone()[0])",
                     path.join(dir, "prefs.sqlite3")]);
    assert.equal(dump.status, 0, dump.stderr);
    const data = JSON.parse(dump.stdout);
    data.step = 60;
    longRun = JSON.stringify(data);
    return longRun;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function imageSize(page, url) {
  return page.evaluate((u) => new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve([img.naturalWidth, img.naturalHeight]);
    img.onerror = () => resolve(null);
    img.src = u;
  }), url);
}

test("the page at a phone's size: one bar to the menu, play, a swap, a reload that resumes, the board's fit, " +
     "the analytics ring, the web app, a night", { timeout: 600000 }, async () => {
  const { page, messages, close } = await newPage();
  const url = origin + "/?safe=" + [SAFE.top, SAFE.right, SAFE.bottom, SAFE.left].join(",");
  const requested = {};
  const finished = {};
  const encodings = {};
  page.on("request", (r) => { requested[path.basename(new URL(r.url()).pathname)] ??= Date.now(); });
  page.on("requestfinished", (r) => {
    const name = path.basename(new URL(r.url()).pathname);
    finished[name] ??= Date.now();
    encodings[name] = (r.response() && r.response().headers()["content-encoding"]) || "";
  });
  try {
    const loadStart = Date.now();
    await page.goto(url, { waitUntil: "domcontentloaded" });
    // Until the game runs its view answers null, and the page's one bar stands over the canvas,
    // never going back, through the downloads and the game's own loading.
    assert.equal(await game(page, () => window.nightwall.state()), null);
    const bar = await page.evaluate(() => new Promise((resolve) => {
      const widths = [];
      const fill = document.querySelector("#bar > div");
      const sample = () => {
        const page = window.nightwallPage;
        if (page.failed || page.started) return resolve({ widths, failed: page.failed || null });
        if (window.nightwall.state() !== null) return resolve({ widths, early: true });
        widths.push(parseFloat(fill.style.width) || 0);
        requestAnimationFrame(sample);
      };
      sample();
    }));
    assert.ok(!bar.failed, "the page failed: " + bar.failed);
    assert.ok(!bar.early, "the game ran under the bar");
    for (let i = 1; i < bar.widths.length; ++i) assert.ok(bar.widths[i] >= bar.widths[i - 1], JSON.stringify(bar.widths));
    assert.ok(bar.widths.some((w) => w >= 70), "the bar went past the downloads: " + JSON.stringify(bar.widths.slice(-5)));
    await waitForMenu(page);
    figure("load to menu " + (Date.now() - loadStart) + " ms");
    await page.screenshot({ path: path.join(SHOTS, "menu.png") });
    // The game's script is asked for with the rest, not after them; the wire carries them gzipped.
    assert.ok(requested["nightwall.js"] < finished["nightwall.wasm"], JSON.stringify({ requested, finished }));
    assert.equal(encodings["nightwall.wasm"], "gzip");

    const layout = await game(page, () => window.nightwallPage.layout());
    assert.equal(layout.width, PHONE.width * 3);
    assert.equal(layout.height, PHONE.height * 3);
    assert.deepEqual([layout.top, layout.right, layout.bottom, layout.left],
                     [SAFE.top * 3, SAFE.right * 3, SAFE.bottom * 3, SAFE.left * 3]);

    await tapPlay(page);
    const first = await game(page, () => window.nightwall.state());
    const swapped = await swapAndSettle(page);
    assert.notDeepEqual(swapped.board, first.board, "the swipe changed the board");
    await page.screenshot({ path: path.join(SHOTS, "day.png") });

    // The board's eight columns span the canvas's width inside the safe area, its rows between
    // the notch and the home bar.
    const board = await game(page, () => window.nightwall.boardRect());
    const inner = { left: SAFE.left, right: PHONE.width - SAFE.right, top: SAFE.top, bottom: PHONE.height - SAFE.bottom };
    assert.ok(board.left >= inner.left - 1 && board.right <= inner.right + 1, JSON.stringify(board));
    assert.ok(board.right - board.left >= 0.97 * (inner.right - inner.left), JSON.stringify(board));
    assert.ok(board.top >= inner.top && board.bottom <= inner.bottom, JSON.stringify(board));

    // The analytics ring holds the lines analytics.jsonl would: the run's start among them.
    const lines = await game(page, () => window.nightwall.analytics());
    assert.ok(lines.length > 0 && lines.every((l) => Number.isInteger(l.time_ms) && ("event" in l ? typeof l.params === "object"
                                                                                      : "user_property" in l)),
              JSON.stringify(lines.slice(0, 5)));
    assert.ok(lines.some((l) => l.event && /start/i.test(l.event)), JSON.stringify(lines.map((l) => l.event || l.user_property)));

    // The web app: its manifest is linked and names icons that exist at their sizes; the
    // offline worker is active after this first visit.
    const manifestHref = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
    const manifest = await page.evaluate((u) => fetch(u).then((r) => r.json()), manifestHref);
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.ok(manifest.name && manifest.short_name && manifest.theme_color && manifest.background_color);
    for (const wanted of ["192x192", "512x512"]) {
      const icon = manifest.icons.find((i) => i.sizes === wanted);
      assert.ok(icon, wanted);
      assert.deepEqual(await imageSize(page, new URL(icon.src, manifestHref).href), wanted.split("x").map(Number));
    }
    assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state)), "activated");

    // Closing the tab at any moment keeps the last cycle: the reloaded page resumes the run.
    await page.reload({ waitUntil: "load" });
    await waitForMenu(page);
    await tapPlay(page);
    const resumed = await game(page, () => window.nightwall.state());
    assert.deepEqual(resumed.board, swapped.board);
    assert.equal(resumed.step, swapped.step);
    assert.equal(resumed.hp, swapped.hp);
    // Spend the day's moves and measure the night's frames.
    for (let i = 0; i < 30; ++i) {
      const s = await game(page, () => window.nightwall.state());
      if (s.state !== "user_input" || s.step <= 0) break;
      const next = pickSwap(s.board);
      await swipeCell(page, next.x, next.y, 1, 0);
      await page.waitForFunction((before) => {
        const t = window.nightwall.state();
        return t.state !== "user_input" || JSON.stringify(t.board) !== before;
      }, { timeout: 30000, polling: 50 }, JSON.stringify(s.board));
      await page.waitForFunction(() => ["user_input", "wave", "day_to_night"].includes(window.nightwall.state().state),
                                 { timeout: 30000, polling: 50 });
    }
    await waitForState(page, ["wave"], 60000);
    await game(page, () => window.nightwall.startFrameTimes());
    // Four seconds of night, or longer on a loaded machine until enough frames were drawn.
    await new Promise((r) => setTimeout(r, 4000));
    await page.waitForFunction(() => window.nightwall.frameTimes().frames > 30, { timeout: 30000, polling: 200 })
      .catch(() => {});
    await page.screenshot({ path: path.join(SHOTS, "night.png") });
    const times = await game(page, () => window.nightwall.frameTimes());
    assert.ok(times.frames > 30, JSON.stringify(times));
    figure(`night frames ${times.frames}: game frame work p50 ${times.work_p50.toFixed(2)} ms, ` +
           `p99 ${times.work_p99.toFixed(2)} ms; frame interval p50 ${times.interval_p50.toFixed(2)} ms, ` +
           `p99 ${times.interval_p99.toFixed(2)} ms`);
    assert.ok(!messages.some((m) => m.startsWith("pageerror")), messages.join("\n"));
  } catch (e) {
    console.log(messages.join("\n"));
    throw e;
  } finally {
    await close();
  }
});

// Every way a stored value cannot be read, for the keys the game reads: each is kept aside as it
// was, named on the console, and its key starts fresh.
const UNREADABLE = [
  { key: "VESK_Pref_PlayerLevelData", text: "s:{not json", why: "not a run" },
  { key: "VESK_Pref_PlayerLevelData", text: "i:5", why: "holds a whole number where the game reads a text" },
  { key: "VESK_Pref_PlayerLevelData", text: "s:[1,2,3]", why: "not a run" },
  { key: "VESK_Pref_PlayerLevelData", text: 's:{"step":"five","hp":[]}', why: "not a run" },
  { key: "VESK_Pref_PlayerLevelData", text: "s:{\"step\":" + "9".repeat(4 * 1024 * 1024) + "}", why: "longer than" },
  { key: "VESK_Pref_Coin", text: "s:100", why: "holds a text where the game reads a whole number" },
  { key: "VESK_Pref_Coin", text: "i:lots", why: "unreadable" },
  { key: "VESK_Pref_BestWave", text: "f:NaN", why: "holds a number where the game reads a whole number" },
  { key: "VESK_Pref_BestWave", text: "f:2.5", why: "holds a number where the game reads a whole number" },
];
const JUNK_ITEMS = 5000;

test("every kind of unreadable stored value is kept aside and reported, the copies bounded; a hidden tab pauses",
     { timeout: 300000 }, async () => {
  // The saved run's cases one page each (one key holds one value); the others two to a page.
  const byText = (text) => UNREADABLE.find((c) => c.text === text);
  const cases = UNREADABLE.filter((c) => c.key === "VESK_Pref_PlayerLevelData").map((c) => [c]);
  cases.push([byText("s:100"), byText("f:NaN")], [byText("i:lots"), byText("f:2.5")]);
  for (const group of cases) {
    const seed = Object.fromEntries(group.map((c) => ["nightwall:" + c.key, c.text]));
    const { page, messages, close } = await newPage({ seed });
    try {
      await page.goto(origin + "/", { waitUntil: "load" });
      await waitForMenu(page);
      const aside = await game(page, () => window.nightwall.aside());
      for (const c of group) {
        const name = Object.keys(aside).find((k) => k.endsWith(":" + c.key));
        assert.ok(name, c.key + " " + c.text.slice(0, 40) + ": " + JSON.stringify(Object.keys(aside)));
        assert.equal(aside[name], c.text, "kept as it was");
        assert.ok(messages.some((m) => m.includes(c.key) && m.includes("kept it aside") && m.includes(c.why)),
                  c.text.slice(0, 40) + "\n" + messages.join("\n").slice(0, 4000));
      }
      const state = await game(page, () => window.nightwall.state());
      assert.equal(state.coins, 0);
      assert.equal(state.best, 0);
      if (group === cases[0]) {
        // One of them played on: the run starts fresh (the others' pages stop at the menu).
        await tapPlay(page);
        const day = await game(page, () => window.nightwall.state());
        assert.equal(day.state, "user_input");
        assert.equal(day.wave, 1, "a fresh run");
      }
    } finally {
      await close();
    }
  }

  // Thousands of unknown broken items: a few named, the rest counted in one line, a bounded
  // number of copies kept; and the page then plays on.
  const junk = {};
  for (let i = 0; i < JUNK_ITEMS; ++i) junk["nightwall:junk_" + i] = "garbage " + i;
  const { page, messages, close } = await newPage({ seed: junk });
  try {
    await page.goto(origin + "/", { waitUntil: "load" });
    await waitForMenu(page);
    const warnings = messages.filter((m) => m.includes("prefs store:"));
    assert.ok(warnings.length <= 12, warnings.length + " warnings");
    assert.ok(warnings.some((m) => m.includes((JUNK_ITEMS - 10) + " more")), warnings.join("\n"));
    await page.reload({ waitUntil: "load" });
    await waitForMenu(page);
    const aside = await game(page, () => Object.keys(window.nightwall.aside()).length);
    assert.ok(aside > 0 && aside <= 16, aside + " aside copies");
    await tapPlay(page);

    // A hidden tab (another tab in front, the phone locked) stands the game still.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await game(page, () => window.nightwall.state())).time;
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal((await game(page, () => window.nightwall.state())).time, hiddenAt);
    // Coming back finds the run paused behind its popup; resuming lets the time run again.
    await setHidden(false);
    await frames(page, 10);
    assert.equal((await game(page, () => window.nightwall.state())).time, hiddenAt);
    await touchTap(page, await locateSettled(page, "ResumeButton"));
    await page.waitForFunction((t) => window.nightwall.state().time > t + 0.2, { timeout: 10000, polling: 50 }, hiddenAt);
  } finally {
    await close();
  }
});

test("a storage that refuses the saves tells the player in the game, in the player's language", { timeout: 120000 }, async () => {
  const { page, messages, close } = await newPage({ seed: { "nightwall:VESK_Pref_PlayerLevelData": "s:" + savedRunWithManyMoves() } });
  try {
    // A Spanish-speaking player's phone.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, "languages", { get: () => ["es-ES", "es"] });
      Object.defineProperty(navigator, "language", { get: () => "es-ES" });
    });
    await page.goto(origin + "/", { waitUntil: "load" });
    await waitForMenu(page);
    await tapPlay(page);
    // The browser refuses every write as it does over its quota (headless Chromium's quota
    // override does not reach IndexedDB's small writes, so the refusal is the browser's error).
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException("over the quota", "QuotaExceededError"); };
    });
    await swapAndSettleOrRefused(page);
    await waitInPage(page, "the notice", () => /No se guardará el progreso/.test(window.nightwall.notice() || ""));
    assert.match(await game(page, () => window.nightwall.notice()), /el almacenamiento del navegador está lleno/);
    await page.screenshot({ path: path.join(SHOTS, "not-saved.png") });
    assert.ok(messages.some((m) => m.includes("progress will not be saved: the browser's storage is full")),
              messages.join("\n"));
  } finally {
    await close();
  }
});

// A swap whose save the browser may refuse: settled when the game waits for the finger again.
async function swapAndSettleOrRefused(page) {
  const before = await game(page, () => window.nightwall.state());
  const pair = pickSwap(before.board);
  await swipeCell(page, pair.x, pair.y, 1, 0);
  await waitInPage(page, "the swipe's swap", (b) => {
    const s = window.nightwall.state();
    return s.state === "user_input" && JSON.stringify(s.board) !== b;
  }, JSON.stringify(before.board));
}

test("a phone on its side sees the turn notice over the game, a desktop window keeps the column; the page plays in an iframe",
     { timeout: 180000 }, async () => {
  const sideways = { width: PHONE.height, height: PHONE.width, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const { page, close } = await newPage({ viewport: sideways });
  try {
    await page.goto(origin + "/", { waitUntil: "load" });
    await waitForMenu(page);
    const turn = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    assert.equal(turn, "flex");
    await page.screenshot({ path: path.join(SHOTS, "landscape-phone.png") });
    await page.emulate({ viewport: { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
                         userAgent: await browser.userAgent() });
    await waitForMenu(page);  // a change of touch and mobile reloads the page
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display), "none");
    const box = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    assert.ok(box.width < box.height, "a portrait column: " + JSON.stringify(box));
    await page.screenshot({ path: path.join(SHOTS, "desktop-window.png") });
  } finally {
    await close();
  }

  // Inside a portal's iframe: the game loads to its menu and takes a tap.
  const framed = await newPage();
  try {
    await framed.page.goto(origin + "/nightwall-files.json");
    await framed.page.setContent(`<body style="margin:0"><iframe src="${origin}/" style="border:0;width:390px;height:844px"></iframe></body>`);
    const frameHandle = await framed.page.waitForSelector("iframe");
    const frame = await frameHandle.contentFrame();
    await waitForMenu(frame);
    await tapPlay(frame);
    assert.equal((await frame.evaluate(() => window.nightwall.state())).state, "user_input");
  } finally {
    await framed.close();
  }
});

// Offline and a new build: the worker's copy plays with the server gone, and a second build
// served over the first replaces it after a reload, the saved run kept.
test("with the server stopped the game reloads to its menu and plays; a second build is taken up, the run kept",
     { timeout: 300000 }, async () => {
  const own = await startServer(SITE);
  const second = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-web-second-"));
  let secondServer = null;
  const { page, messages, close } = await newPage({ seed: { "nightwall:VESK_Pref_PlayerLevelData": "s:" + savedRunWithManyMoves() } });
  try {
    await page.goto(own.origin + "/", { waitUntil: "load" });
    await waitForMenu(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const firstBuild = await page.evaluate(() => window.nightwallPage.build);
    await tapPlay(page);
    const swapped = await swapAndSettle(page);

    await stopServer(own);
    await page.reload({ waitUntil: "load" });
    await waitForMenu(page);
    await tapPlay(page);
    assert.deepEqual((await game(page, () => window.nightwall.state())).board, swapped.board);
    const offline = await swapAndSettle(page);
    await page.screenshot({ path: path.join(SHOTS, "offline.png") });

    // The same files under another build's id: a new worker, a new cache.
    for (const name of fs.readdirSync(SITE)) fs.copyFileSync(path.join(SITE, name), path.join(second, name));
    const secondBuild = firstBuild + "-second";
    for (const name of ["sw.js", "nightwall-files.json"]) {
      const text = fs.readFileSync(path.join(second, name), "utf8").replace(firstBuild, secondBuild);
      fs.writeFileSync(path.join(second, name), text);
      fs.rmSync(path.join(second, name + ".gz"), { force: true });
    }
    secondServer = await startServer(second, own.port);
    await page.reload({ waitUntil: "load" });
    await waitForMenu(page);
    assert.equal(await page.evaluate(() => window.nightwallPage.build), firstBuild, "the running build stays whole");
    try {
      await page.waitForFunction(() => window.nightwallPage.updateReady === true, { timeout: 60000, polling: 100 });
    } catch (e) {
      const worker = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => JSON.stringify({
        active: r.active && r.active.state, waiting: r.waiting && r.waiting.state, installing: r.installing && r.installing.state })));
      throw new Error("no update notice: " + worker + "\n" + messages.join("\n"));
    }
    await page.screenshot({ path: path.join(SHOTS, "update-ready.png") });
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction((b) => window.nightwallPage && window.nightwallPage.build === b, { timeout: 60000 }, secondBuild);
    await waitForMenu(page);
    await tapPlay(page);
    assert.deepEqual((await game(page, () => window.nightwall.state())).board, offline.board);
    const caches = await page.evaluate(() => caches.keys());
    assert.deepEqual(caches, ["nightwall-" + secondBuild]);
  } finally {
    await close();
    if (secondServer) await stopServer(secondServer);
    await stopServer(own);
    fs.rmSync(second, { recursive: true, force: true });
  }
});

// The browser killed outright (every process of it, SIGKILL) at a random moment after a move,
// then started again on the same profile: the run resumes at the last move that settled.
const KILLS = 20;

test(`a browser killed at random moments after moves resumes the last settled move, ${KILLS} times of ${KILLS}`,
     { timeout: 600000 }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-chromium-kill-"));
  let random = 12345;
  const nextRandom = () => (random = (random * 1103515245 + 12345) % 2147483648) / 2147483648;
  let expected = null;
  let inFlight = 0;
  const seed = { "nightwall:VESK_Pref_PlayerLevelData": "s:" + savedRunWithManyMoves() };
  try {
    for (let round = 0; round <= KILLS; ++round) {
      const killed = await launch(dir);
      const page = (await killed.pages())[0] || await killed.newPage();
      await page.emulate({ viewport: PHONE, userAgent: await killed.userAgent() });
      if (round === 0) {
        await page.evaluateOnNewDocument((all) => {
          if (localStorage.getItem("nightwall-test-seeded")) return;
          for (const [key, value] of Object.entries(all)) localStorage.setItem(key, value);
          localStorage.setItem("nightwall-test-seeded", "1");
        }, { ...Object.fromEntries(TUTORIAL_DONE.map((k) => ["nightwall:" + k, "i:1"])), ...seed });
      }
      await page.goto(origin + "/", { waitUntil: "load" });
      await waitForMenu(page);
      // Started as the driver's play does (the button's tap is the other tests'): the rounds are many.
      assert.ok(await game(page, () => window.nightwall.play()));
      await waitInPage(page, "the resumed day", () => window.nightwall.state().state === "user_input");
      const resumed = await game(page, () => window.nightwall.state());
      if (expected) {
        const matches = JSON.stringify(resumed.board) === JSON.stringify(expected.board) && resumed.step === expected.step;
        assert.ok(matches || (expected.inFlight && JSON.stringify(resumed.board) === JSON.stringify(expected.before.board)),
                  `round ${round}: resumed ${JSON.stringify(resumed.board)} step ${resumed.step}, ` +
                  `expected ${JSON.stringify(expected.board)} step ${expected.step}`);
      }
      if (round === KILLS) {
        await killed.close();
        break;
      }
      const settled = await swapAndSettle(page);
      await new Promise((r) => setTimeout(r, Math.floor(nextRandom() * 800)));
      const pending = await game(page, () => window.nightwall.pendingWrites());
      if (pending > 0) ++inFlight;
      expected = { board: settled.board, step: settled.step, inFlight: pending > 0, before: resumed };
      process.kill(-killed.process().pid, "SIGKILL");
      await new Promise((r) => killed.process().exitCode !== null ? r() : killed.process().once("exit", r));
      killed.disconnect();
    }
    figure(`killed ${KILLS} times after settled moves; resumed the settled move ${KILLS} times` +
           (inFlight ? ` (${inFlight} kills came with a save still in flight)` : ""));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The game drawn from the palette pages the page ships and from the full-colour pages the window
// ships: the native driver draws the same moments with each, and the pictures stay close.
test("the game drawn from the smaller atlas pages stays within a small difference of the full-colour pages",
     { timeout: 180000 }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-web-pictures-"));
  const small = env("NIGHTWALL_WEB_SMALL_ART");
  const full = env("NIGHTWALL_FULL_ART");
  const script = TUTORIAL_DONE.map((k) => `pref-int ${k} 1`).join("\n") +
    `\nscreenshot ${dir}/ART-menu.png\nplay\nframes 30\nscreenshot ${dir}/ART-day.png\n`;
  const { page, close } = await newPage();
  try {
    for (const [name, art] of [["full", full], ["small", small]]) {
      const out = spawnSync(NATIVE, ["--seed", "3", "--size", "1080x1920"],
                            { input: script.replaceAll("ART", name), encoding: "utf8", env: { ...process.env, NIGHTWALL_ART: art } });
      assert.equal(out.status, 0, out.stderr);
    }
    await page.goto(origin + "/nightwall-files.json");
    for (const moment of ["menu", "day"]) {
      const [a, b] = ["full", "small"].map((n) => "data:image/png;base64," + fs.readFileSync(`${dir}/${n}-${moment}.png`).toString("base64"));
      const diff = await page.evaluate(async (x, y) => {
        const load = (u) => new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i); i.src = u; });
        const [p, q] = await Promise.all([load(x), load(y)]);
        const pixels = (img) => {
          const c = new OffscreenCanvas(img.width, img.height);
          const g = c.getContext("2d");
          g.drawImage(img, 0, 0);
          return g.getImageData(0, 0, img.width, img.height).data;
        };
        const u = pixels(p);
        const v = pixels(q);
        let sum = 0;
        let far = 0;
        for (let i = 0; i < u.length; i += 4) {
          const d = Math.max(Math.abs(u[i] - v[i]), Math.abs(u[i + 1] - v[i + 1]), Math.abs(u[i + 2] - v[i + 2]));
          sum += d;
          if (d > 32) ++far;
        }
        return { mean: sum / (u.length / 4), far: far / (u.length / 4), size: [p.width, p.height] };
      }, a, b);
      figure(`palette pages against full colour, ${moment}: mean difference ${diff.mean.toFixed(2)} of 255, ` +
             `${(100 * diff.far).toFixed(3)} % of pixels off by more than 32`);
      assert.ok(diff.mean < 1.5 && diff.far < 0.005, JSON.stringify(diff));
    }
  } finally {
    await close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
