// Firefox for the web suites, over WebDriver BiDi through puppeteer-core:
// one JSON command a line on standard input, one JSON answer a line on
// standard output ({id, value} or {id, error}). Every command answers
// within COMMAND_LIMIT_MS, a page load within PAGE_LOAD_LIMIT_MS; the
// Python side (browser_firefox.py) ends this process and the browser when
// one does not.
'use strict';

const readline = require('readline');
const puppeteer = require('puppeteer-core');

const COMMAND_LIMIT_MS = 45000;
const PAGE_LOAD_LIMIT_MS = 35000;

let browser = null;
let page = null;
let second_tab = null;
// Where script() runs: a frame of the page, or the page itself (null).
let frame = null;

function within(limit_ms, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error('timeout after ' + limit_ms + ' ms')), limit_ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const commands = {
  // view: [width, height, pixel ratio] of the page, or null for the
  // window's own.
  async open({ executable, profile, url, scripts, width, height, view }) {
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: executable,
      userDataDir: profile,
      headless: true,
      args: ['--width=' + width, '--height=' + height],
      defaultViewport: null,
      protocolTimeout: COMMAND_LIMIT_MS,
      // The browser gets this process's environment: the sound server's
      // address and the game's mark.
      env: process.env,
    });
    page = (await browser.pages())[0];
    if (view) {
      await commands.view({ view });
    }
    for (const source of scripts) {
      await page.evaluateOnNewDocument(source);
    }
    await page.goto(url, { waitUntil: 'load', timeout: PAGE_LOAD_LIMIT_MS });
    return null;
  },

  // The function body runs as WebDriver's Execute Script runs it: with
  // `arguments`, its value returned.
  async script({ source, args }) {
    const value = await (frame || page.mainFrame()).evaluate(
      (body, values) => new Function(body).apply(window, values), source, args);
    return value === undefined ? null : value;
  },

  // The frame whose element in the page has that id, or the page itself
  // for null.
  async scripts_in_frame({ frame_id }) {
    if (frame_id === null) {
      frame = null;
      return null;
    }
    const element = await page.$('#' + frame_id);
    const found = element && await element.contentFrame();
    if (!found) {
      throw new Error('no frame of id ' + frame_id + ' in the page');
    }
    frame = found;
    return null;
  },

  // The page's size and pixel ratio: [width, height, pixel ratio].
  async view({ view }) {
    await page.setViewport({ width: view[0], height: view[1], deviceScaleFactor: view[2] });
    return null;
  },

  // The page as shown, a PNG of its device pixels (base64).
  async screenshot() {
    return await page.screenshot({ encoding: 'base64' });
  },

  // The main button, at a point of the window.
  async click({ x, y }) {
    await page.mouse.click(x, y);
    return null;
  },

  async key({ down, value }) {
    if (down) {
      await page.keyboard.down(value);
    } else {
      await page.keyboard.up(value);
    }
    return null;
  },

  // Opened behind the game's tab, so that opening it does not hide the
  // page (puppeteer-core's newPage brings a tab to the front).
  async open_second_tab() {
    const created = await browser.defaultBrowserContext().userContext.createBrowsingContext(
      'tab', { background: true });
    second_tab = (await browser.pages()).find((tab) => tab.mainFrame()._id === created.id);
    if (!second_tab) {
      throw new Error('the second tab is not found');
    }
    return null;
  },

  async to_second_tab() {
    await second_tab.bringToFront();
    return null;
  },

  async to_page_tab() {
    await page.bringToFront();
    return null;
  },

  async close() {
    if (browser !== null) {
      await browser.close();
      browser = null;
    }
    return null;
  },
};

// Why the bridge ended, in its log.
process.on('exit', (code) => console.error('bridge: exit ' + code));
process.on('unhandledRejection', (reason) => console.error('bridge: unhandled ' + reason));

// One command at a time, in order: the Python side waits for each answer.
let queue = Promise.resolve();
const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  queue = queue.then(async () => {
    const command = JSON.parse(line);
    const answer = { id: command.id };
    try {
      answer.value = await within(COMMAND_LIMIT_MS, commands[command.op](command));
    } catch (error) {
      answer.error = String(error && error.message || error);
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (command.op === 'close') {
      process.exit(0);
    }
  });
});
input.on('close', () => {
  queue.then(() => commands.close()).finally(() => process.exit(0));
});
