// Drives the page's capture mode in headless Chromium: node capture.js URL OUTDIR ARGS...
// ARGS are bin/capture's options, handed to the page; each frame arrives as a PNG and is
// written as bin/capture names it. Prints the progress; exits 0 when every frame is written,
// 1 with the page's problem otherwise.
const { chromium } = require("playwright-core");
const { execSync } = require("child_process");
const fs = require("fs");
const path = require("path");

(async () => {
  const [url, outDir, ...args] = process.argv.slice(2);
  fs.mkdirSync(outDir, { recursive: true });
  const executablePath = execSync("command -v chromium", { shell: "/bin/bash" }).toString().trim();
  const browser = await chromium.launch({ executablePath, args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  const page = await browser.newPage();
  let written = 0;
  let finished;
  const done = new Promise((resolve, reject) => { finished = { resolve, reject }; });
  await page.exposeFunction("takeCapturedFrame", (index, base64) => {
    const name = `frame-${String(index).padStart(6, "0")}.png`;
    fs.writeFileSync(path.join(outDir, name), Buffer.from(base64, "base64"));
    console.log(`${name} written`);
    ++written;
  });
  page.on("console", message => {
    const text = message.text();
    if (text.startsWith("problem: ")) finished.reject(new Error(text.slice(9)));
    if (text === "ended") finished.resolve();
  });
  page.on("pageerror", error => finished.reject(error));
  await page.goto(`${url}?capture=${encodeURIComponent(args.join(","))}`);
  await done;
  await browser.close();
  console.log(`${written} frames in ${outDir}`);
})().catch(error => { console.error(`web-capture: ${error.message}`); process.exit(1); });
