// The page as a viewer meets it, in headless Chromium (Debian's, through playwright-core):
//   node tests/web/page_test.js
// Served without the cross-origin isolation headers, it says so instead of offering Start.
// Served with them (scripts/web/serve.py), the progress bar fills while the data and the track
// arrive and Start appears only then; the click starts the audio context and the show clock;
// keys reach the key log on the console as file.dat has its lines, and act ('/' moves the clock
// a second ahead, '+' prints the pass count); Escape ends the show and the page offers the log
// as file.dat, byte for byte the lines the console showed. Prints each check; exits 1 with the
// first that fails.
const { chromium } = require("playwright-core");
const { execSync, spawn } = require("child_process");
const path = require("path");

const root = path.join(__dirname, "..", "..");
const site = path.join(root, "out", "web");
const keyLine = /^(.) (\d+\.\d{6})$/s;
// Generous bounds against a hang only: every wait below waits for a sign from the page.
const loadLimit = 180000;
const waitLimit = 120000;

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok: ${what}`);
}

// Starts a server and resolves with the address it prints once it listens.
function serve(command, args) {
  const server = spawn(command, args, { cwd: root, stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", data => {
      const address = /http:\/\/127\.0\.0\.1:\d+\//.exec(data.toString());
      if (address) resolve({ server, address: address[0] });
    });
    server.on("exit", code => reject(new Error(`${command} ${args.join(" ")} ended (${code})`)));
  });
}

// The console's lines as they arrive; `waitFor` resolves with the first line (from `from` on)
// that matches.
function consoleOf(page) {
  const lines = [];
  const waiting = [];
  page.on("console", message => {
    lines.push(message.text());
    for (const w of waiting.splice(0)) w();
  });
  const waitFor = (pattern, from = 0) => new Promise((resolve, reject) => {
    const limit = setTimeout(() => reject(new Error(`no console line ${pattern} within ${waitLimit / 1000} s`)), waitLimit);
    const look = () => {
      const index = lines.findIndex((line, i) => i >= from && pattern.test(line));
      if (index < 0) return waiting.push(look);
      clearTimeout(limit);
      resolve(index);
    };
    look();
  });
  return { lines, waitFor };
}

async function notIsolated(browser, address) {
  const page = await browser.newPage();
  await page.goto(address);
  await page.waitForSelector("#problem:not([hidden])", { timeout: loadLimit });
  const line = await page.textContent("#problem");
  check(/not cross-origin isolated/.test(line), `served without COOP/COEP the page says so: "${line.slice(0, 60)}..."`);
  check(await page.isHidden("#start"), "and offers no Start button");
  await page.close();
}

async function viewer(browser, address) {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 720 } });
  // What the page does as it happens: each value the progress bar takes with whether Start was
  // offered by then, and the page's own time of the click and of each key.
  await context.addInitScript(() => {
    window.progressSeen = [];
    const value = Object.getOwnPropertyDescriptor(HTMLProgressElement.prototype, "value");
    Object.defineProperty(HTMLProgressElement.prototype, "value", {
      get() { return value.get.call(this); },
      set(v) {
        const start = document.getElementById("start");
        window.progressSeen.push([v, !!start && !start.hidden]);
        value.set.call(this, v);
      },
    });
    window.keyTimes = [];
    window.addEventListener("keydown", event => window.keyTimes.push(performance.now() / 1000), true);
    window.addEventListener("click", () => { window.clickTime = performance.now() / 1000; }, true);
  });
  context.setDefaultTimeout(loadLimit);
  const page = await context.newPage();
  const log = consoleOf(page);
  pageLog = log.lines;
  page.on("pageerror", error => console.log(`page error: ${error.message}`));
  await page.goto(address);
  await Promise.race([log.waitFor(/^ready$/), page.waitForSelector("#problem:not([hidden])")]);
  check(await page.isHidden("#problem"), "served with COOP/COEP the page shows no problem");
  const seen = await page.evaluate(() => window.progressSeen);
  const values = seen.map(([v]) => v);
  check(values.some(v => v > 0 && v < 1), `the progress bar moved through ${values.filter(v => v > 0 && v < 1).length} values between empty and full`);
  check(values.every((v, i) => i === 0 || v >= values[i - 1]) && values[values.length - 1] === 1, "it only grew, to full");
  check(seen.every(([v, offered]) => v === 1 || !offered), "Start was offered only once it was full");
  check((await page.textContent("#start")).trim() === "Start" && await page.isVisible("#start"), "the Start button is shown");

  // A key before the click reaches no show (none runs yet): its line must never appear.
  await page.keyboard.press("q");
  check(await page.evaluate(() => !window.Module.audioContext), "no audio context before the click");
  await page.click("#start", { noWaitAfter: true });
  const running = await page.waitForFunction(() => window.Module.audioContext && window.Module.audioContext.state === "running")
    .then(() => true, () => false);
  check(running, "the click started the audio context (running)");
  await log.waitFor(/^started$/);
  check(await page.isHidden("#front"), "the show's canvas is in front");

  // Each key's logged show time against the page's own time of the key: the clock started at
  // the click and runs at the page's pace.
  const pressed = [];
  const press = async key => {
    const from = log.lines.length;
    await page.keyboard.press(key);
    const index = await log.waitFor(keyLine, from);
    const [, logged, seconds] = keyLine.exec(log.lines[index]);
    const at = (await page.evaluate(() => window.keyTimes))[pressed.length + 1];  // after the 'q'
    pressed.push({ key, logged, seconds: Number(seconds), at, line: log.lines[index], index });
    return pressed[pressed.length - 1];
  };
  const clickTime = await page.evaluate(() => window.clickTime);
  const a = await press("a");
  check(a.logged === "a", `'a' logged as "${a.line}"`);
  check(a.seconds >= 0 && a.seconds <= a.at - clickTime + 1e-3,
        `the clock started with the click: ${a.seconds} s at the key, ${(a.at - clickTime).toFixed(3)} s after the click`);
  check(!log.lines.slice(0, a.index).some(line => keyLine.test(line)), "the key before the click was not logged");
  const slash = await press("/");
  const gap = (slash.seconds - a.seconds) - (slash.at - a.at);
  check(Math.abs(gap) < 0.02, `the show clock kept the page's time between two keys (${(gap * 1000).toFixed(1)} ms apart)`);
  const b = await press("b");
  const jump = (b.seconds - slash.seconds) - (b.at - slash.at);
  check(Math.abs(jump - 1) < 0.02, `'/' moved the clock ${jump.toFixed(3)} s ahead`);
  const plus = await press("+");
  check(plus.logged === "+", `'+' logged as "${plus.line}"`);
  await log.waitFor(/^\d+$/, plus.index);
  check(true, "'+' printed the pass count");

  const escape = await press("Escape");
  check(escape.logged === "\x1b", "Escape logged as its byte 27");
  await log.waitFor(/^ended$/);
  check(true, "Escape ended the show");
  await page.waitForSelector("#keylog:not([hidden])", { timeout: loadLimit });
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#keylog")]);
  check(download.suggestedFilename() === "file.dat", `the page offers the key log as "${download.suggestedFilename()}"`);
  const saved = await new Promise((resolve, reject) => download.createReadStream().then(stream => {
    const chunks = [];
    stream.on("data", chunk => chunks.push(chunk));
    stream.on("end", () => resolve(Buffer.concat(chunks).toString("latin1")));
    stream.on("error", reject);
  }, reject));
  const shown = pressed.map(p => p.line + "\n").join("");
  check(saved === shown, `file.dat holds the console's ${pressed.length} key lines byte for byte`);
  await context.close();
}

let pageLog = [];

(async () => {
  const executablePath = execSync("command -v chromium", { shell: "/bin/bash" }).toString().trim();
  const isolated = await serve("python3", ["scripts/web/serve.py", site, "0"]);
  const plain = await serve("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site]);
  const browser = await chromium.launch({ executablePath, args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  let failed = false;
  try {
    await notIsolated(browser, plain.address);
    await viewer(browser, isolated.address);
  } catch (error) {
    console.log(`FAIL: ${error.message}`);
    console.log(`the page's last console lines:\n  ${pageLog.slice(-15).join("\n  ")}`);
    failed = true;
  }
  await browser.close();
  isolated.server.kill();
  plain.server.kill();
  process.exit(failed ? 1 : 0);
})();
