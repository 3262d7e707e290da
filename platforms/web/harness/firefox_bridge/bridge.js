// Firefox for the web suites, over WebDriver BiDi through puppeteer-core:
// one JSON command a line on standard input, one JSON answer a line on
// standard output ({id, value} or {id, error}, with timeout: true for a
// command that ran out of time). Every command answers within the command
// limit, a page load within the page-load limit, both given by the Python
// side (browser_firefox.py) in the open command; that side ends this
// process and the browser when one does not.
'use strict';

const readline = require('readline');
const puppeteer = require('puppeteer-core');

// Until the open command gives them.
let command_limit_ms = 45000;
let page_load_limit_ms = 35000;

let browser = null;
let page = null;
let second_tab = null;
// Where script() runs: a frame of the page, or the page itself (null).
let frame = null;

function within(limit_ms, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new puppeteer.TimeoutError('timeout after ' + limit_ms + ' ms')),
                       limit_ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const commands = {
  // view: [width, height, pixel ratio] of the page, or null for the
  // window's own; touch: a phone's coarse pointer (a finger) and touch
  // input, which Firefox gives a page only where its preferences say so.
  async open({ executable, profile, url, scripts, width, height, view, touch,
               command_limit_ms: command, page_load_limit_ms: page_load }) {
    command_limit_ms = command;
    page_load_limit_ms = page_load;
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: executable,
      userDataDir: profile,
      headless: true,
      args: ['--width=' + width, '--height=' + height],
      defaultViewport: null,
      // Past the command's own limit, which then says it ran out of time.
      protocolTimeout: command_limit_ms + 5000,
      // The browser gets this process's environment: the sound server's
      // address and the game's mark.
      env: process.env,
      extraPrefsFirefox: touch ? {
        'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1,
        'dom.w3c_touch_events.enabled': 1,
      } : {},
    });
    page = (await browser.pages())[0];
    if (view) {
      await commands.view({ view });
    }
    for (const source of scripts) {
      await page.evaluateOnNewDocument(source);
    }
    await page.goto(url, { waitUntil: 'load', timeout: page_load_limit_ms });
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

  // One finger of a touch screen (WebDriver BiDi's own touch input, one
  // input source a finger): its steps, as BiDi's pointer actions.
  async finger({ name, actions }) {
    await page.mainFrame().browsingContext.performActions([{
      type: 'pointer', id: 'finger ' + name, parameters: { pointerType: 'touch' }, actions,
    }]);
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
      const limit = command.op === 'open' ? command.command_limit_ms : command_limit_ms;
      answer.value = await within(limit, commands[command.op](command));
    } catch (error) {
      answer.error = String(error && error.message || error);
      if (error instanceof puppeteer.TimeoutError) answer.timeout = true;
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
