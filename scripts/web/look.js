// Opens the page in headless Chromium, clicks Start and screenshots it at the given seconds
// after the click: node scripts/web/look.js URL OUTDIR SECONDS...
const { chromium } = require("playwright-core");
const { execSync } = require("child_process");
(async () => {
  const [url, outDir, ...moments] = process.argv.slice(2);
  const browser = await chromium.launch({ executablePath: execSync("command -v chromium", { shell: "/bin/bash" }).toString().trim(),
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"] });
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  page.on("console", m => console.log("console:", m.text()));
  const loadStart = Date.now();
  await page.goto(url);
  await page.screenshot({ path: `${outDir}/loading.png` });
  await page.waitForSelector("#start:not([hidden]), #problem:not([hidden])", { timeout: 120000 });
  console.log(`start button after ${(Date.now() - loadStart) / 1000} s`);
  await page.screenshot({ path: `${outDir}/ready.png` });
  await page.click("#start", { noWaitAfter: true });
  const clickAt = Date.now();
  for (const moment of moments.map(Number)) {
    const wait = clickAt + moment * 1000 - Date.now();
    if (wait > 0) await page.waitForTimeout(wait);
    await page.screenshot({ path: `${outDir}/after-${moment}s.png` });
  }
  await browser.close();
})().catch(e => { console.error(e); process.exit(1); });
