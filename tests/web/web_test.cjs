// The browser build's tests, run by ./scripts/test --web with Node's test runner:
// - the WebAssembly build of the headless driver, under Node, plays every driver script and a bot
//   batch to the same output, byte for byte, as the native nightwall-headless;
// - the page in Debian's headless Chromium at a phone's size (390 x 844 CSS pixels, pixel ratio 3,
//   a notch's and a home bar's safe area): shows the game's loading scene, loads to the menu,
//   play is tapped (and the start tip closed) and one swap swiped with touch events, the reload
//   resumes the run with the same board, the board fills the width inside the safe area, and a
//   night's frame times are measured; an unreadable stored value is kept aside, and a hidden tab
//   stands the game still. Screenshots go to NIGHTWALL_WEB_SHOTS; the figures are printed as
//   "figure:" lines.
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

// --- the page in Chromium ---

let server;
let origin;
let browser;
let profile;

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", SITE],
                   { stdio: ["ignore", "pipe", "pipe"] });
    let text = "";
    const timer = setTimeout(() => reject(new Error("the server did not start: " + text)), 20000);
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = /port (\d+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve("http://127.0.0.1:" + found[1]);
      }
    });
    server.on("exit", (code) => reject(new Error("the server stopped (" + code + "): " + text)));
  });
}

before(async () => {
  origin = await startServer();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-chromium-"));
  fs.mkdirSync(SHOTS, { recursive: true });
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
                "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args,
                                     userDataDir: profile, protocolTimeout: 120000 });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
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

// The page's first drawn frame is the game's loading scene; its bar fills while the art and the
// game load (for at least 0.8 s), then the menu comes.
async function waitForLoadingScene(page) {
  await page.waitForFunction(() => window.nightwallPage && (window.nightwallPage.failed || window.nightwallPage.started),
                             { timeout: 60000, polling: 50 });
  const failed = await page.evaluate(() => window.nightwallPage.failed);
  assert.ok(!failed, "the page failed: " + failed);
}

async function waitForMenu(page) {
  await waitForLoadingScene(page);
  await page.waitForFunction(() => window.nightwallPage.failed ||
                             (window.nightwall.state() || {}).state === "init", { timeout: 60000, polling: 50 });
  const failed = await page.evaluate(() => window.nightwallPage.failed);
  assert.ok(!failed, "the page failed: " + failed);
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

async function touchTap(page, point) {
  await page.touchscreen.touchStart(point.x, point.y);
  await frames(page, 6);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

// A finger's swipe from one cell's centre to its neighbour's, over a few frames.
async function touchSwipe(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  await frames(page, 2);
  for (let i = 1; i <= 6; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
    await frames(page, 1);
  }
  await frames(page, 2);
  await page.touchscreen.touchEnd();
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

async function newPage() {
  const page = await browser.newPage();
  const messages = [];
  page.on("console", (m) => messages.push(m.type() + ": " + m.text()));
  page.on("pageerror", (e) => messages.push("pageerror: " + e.message));
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument((keys) => {
    for (const key of keys) localStorage.setItem("nightwall:" + key, "i:1");
  }, TUTORIAL_DONE);
  return { page, messages };
}

test("the page at a phone's size: menu, play, a swap, a reload that resumes, the board's fit, a night",
     { timeout: 600000 }, async () => {
  const { page, messages } = await newPage();
  const url = origin + "/?safe=" + [SAFE.top, SAFE.right, SAFE.bottom, SAFE.left].join(",");
  try {
    const loadStart = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await waitForLoadingScene(page);
    figure("load to the loading scene " + (Date.now() - loadStart) + " ms");
    // The loading scene is the game's, drawn in the canvas: the page's own bar has gone (it
    // fades out) and the game is not yet up.
    const loading = await game(page, () => ({ progress: window.nightwall.loadingProgress(), state: window.nightwall.state() }));
    assert.ok(loading.progress >= 0 && loading.state === null, JSON.stringify(loading));
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("done") &&
                               getComputedStyle(document.getElementById("loading")).opacity === "0",
                               { timeout: 10000, polling: 50 });
    await page.screenshot({ path: path.join(SHOTS, "loading.png") });
    await waitForMenu(page);
    figure("load to menu " + (Date.now() - loadStart) + " ms");
    await page.screenshot({ path: path.join(SHOTS, "menu.png") });

    const layout = await game(page, () => window.nightwallPage.layout());
    assert.equal(layout.width, PHONE.width * 3);
    assert.equal(layout.height, PHONE.height * 3);
    assert.deepEqual([layout.top, layout.right, layout.bottom, layout.left],
                     [SAFE.top * 3, SAFE.right * 3, SAFE.bottom * 3, SAFE.left * 3]);

    await tapPlay(page);
    const first = await game(page, () => window.nightwall.state());
    const pair = pickSwap(first.board);
    await swipeCell(page, pair.x, pair.y, 1, 0);
    // The swap is done when the board has changed and waits for the finger again (a merge of
    // four gives a move back, so the count of moves alone does not tell).
    await waitInPage(page, "the swipe's swap", (before) => {
      const s = window.nightwall.state();
      return s.state === "user_input" && JSON.stringify(s.board) !== before;
    }, JSON.stringify(first.board));
    const swapped = await game(page, () => window.nightwall.state());
    assert.notDeepEqual(swapped.board, first.board, "the swipe changed the board");
    await page.screenshot({ path: path.join(SHOTS, "day.png") });

    // The board's eight columns span the canvas's width inside the safe area, its rows between
    // the notch and the home bar.
    const board = await game(page, () => window.nightwall.boardRect());
    const inner = { left: SAFE.left, right: PHONE.width - SAFE.right, top: SAFE.top, bottom: PHONE.height - SAFE.bottom };
    assert.ok(board.left >= inner.left - 1 && board.right <= inner.right + 1, JSON.stringify(board));
    assert.ok(board.right - board.left >= 0.97 * (inner.right - inner.left), JSON.stringify(board));
    assert.ok(board.top >= inner.top && board.bottom <= inner.bottom, JSON.stringify(board));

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
    await new Promise((r) => setTimeout(r, 4000));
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
    await page.close();
  }
});

test("an unreadable stored value is kept aside with a console message and the game starts fresh; a hidden tab pauses",
     { timeout: 120000 }, async () => {
  const { page, messages } = await newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      localStorage.setItem("nightwall:VESK_Pref_Coin", "i:lots");
      localStorage.setItem("nightwall:VESK_Pref_PlayerLevelData", "s:{not json");
    });
    await page.goto(origin + "/", { waitUntil: "load" });
    await waitForMenu(page);
    const aside = await game(page, () => Object.keys(localStorage).filter((k) => k.startsWith("nightwall-aside:")));
    assert.ok(aside.some((k) => k.endsWith(":VESK_Pref_Coin")), JSON.stringify(aside));
    assert.ok(messages.some((m) => m.includes("VESK_Pref_Coin") && m.includes("kept it aside")), messages.join("\n"));
    assert.equal((await game(page, () => window.nightwall.state())).coins, 0);
    await tapPlay(page);
    assert.equal((await game(page, () => window.nightwall.state())).state, "user_input");

    // A hidden tab (another tab in front, the phone locked) stands the game still.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await game(page, () => window.nightwall.state())).time;
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal((await game(page, () => window.nightwall.state())).time, hiddenAt);
    await setHidden(false);
    await page.waitForFunction((t) => window.nightwall.state().time > t + 0.2, { timeout: 10000, polling: 50 }, hiddenAt);
  } finally {
    await page.close();
  }
});
