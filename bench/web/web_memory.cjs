// The browser build's WebAssembly memory through a session at a phone's size (390 x 844 at ratio
// 3, headless Chromium): after the loading scene at the menu, through a saved run's wave-60 night
// against a full board of level-4 shooters, and in the day after it. The memory of a WebAssembly
// page only grows, so the last figure is also the peak.
//   node bench/web/web_memory.cjs SITE_DIR NODE_MODULES_DIR
// SITE_DIR: build-web/game/site; NODE_MODULES_DIR: where puppeteer-core is (build-web/web-test/node_modules).
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const [site, modules] = process.argv.slice(2);
if (!site || !modules) {
  console.error("usage: node bench/web/web_memory.cjs SITE_DIR NODE_MODULES_DIR");
  process.exit(2);
}
const puppeteer = require(path.join(path.resolve(modules), "puppeteer-core"));
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const script = fs.readFileSync(path.join(__dirname, "..", "window", "night60.txt"), "utf8");
// The driver script's preferences, as the page keeps them (integers "i:", texts "s:").
const prefs = {};
for (const line of script.split("\n")) {
  const m = line.match(/^pref-(int|string) (\S+) (.*)$/);
  if (m) prefs["nightwall:" + m[2]] = (m[1] === "int" ? "i:" : "s:") + m[3];
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site],
                         { stdio: ["ignore", "pipe", "pipe"] });
    server.stdout.on("data", (chunk) => {
      const m = String(chunk).match(/port (\d+)/);
      if (m) resolve({ server, origin: "http://127.0.0.1:" + m[1] });
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

async function main() {
  const { server, origin } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "nightwall-memory-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--enable-unsafe-swiftshader",
                "--use-angle=swiftshader", "--mute-audio", "--user-data-dir=" + profile];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: false, args,
                                           userDataDir: profile, protocolTimeout: 120000 });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument((p) => { for (const k in p) localStorage.setItem(k, p[k]); }, prefs);
    await page.goto(origin + "/", { waitUntil: "load" });
    const mb = () => page.evaluate(() => HEAPU8.length / (1024 * 1024));
    const waitFor = (what, state, timeout) =>
      page.waitForFunction((s) => window.nightwallPage && !window.nightwallPage.failed && window.nightwall &&
                           (window.nightwall.state() || {}).state === s, { timeout, polling: 100 }, state)
        .catch(() => { throw new Error("waiting for " + what); });
    await waitFor("the menu", "init", 60000);
    await new Promise((r) => setTimeout(r, 2000));
    console.log(`menu                 ${(await mb()).toFixed(1)} MB`);
    await page.evaluate(() => window.nightwall.play());
    await waitFor("the night", "wave", 60000);
    await new Promise((r) => setTimeout(r, 5000));
    console.log(`wave-60 night        ${(await mb()).toFixed(1)} MB`);
    await waitFor("the day after", "user_input", 120000);
    await new Promise((r) => setTimeout(r, 3000));
    console.log(`the day after (peak) ${(await mb()).toFixed(1)} MB`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("error: " + e.message);
  process.exit(1);
});
