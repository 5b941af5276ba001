// The browsers the page test drives, behind one set of calls: Debian's
// Chromium through Playwright, whose calls these are, and Debian's Firefox ESR
// through puppeteer-core over WebDriver BiDi (Playwright drives only a Firefox
// of its own build), wrapped here in the same calls. Only what the test uses
// is wrapped.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import puppeteer from 'puppeteer-core';

function findOnPath(name) {
    for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
        const candidate = path.join(dir, name);
        if (dir && fs.existsSync(candidate)) {
            return candidate;
        }
    }
    throw new Error(`${name} is not on PATH`);
}

// No background connections: they would go nowhere on a closed network.
const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync', '--lang=en-US'];

// `env` is the browser's environment; `keepBackForwardCache` keeps the cache
// that Playwright turns off; `noWebAssembly` starts an engine that runs no
// WebAssembly.
const chromiumEngine = {
    name: 'chromium',
    devtools: true,
    async launch({env, keepBackForwardCache = false, noWebAssembly = false}) {
        return chromium.launch({executablePath: findOnPath('chromium'), env,
                                args: [...chromiumArgs, ...(noWebAssembly ? ['--js-flags=--jitless'] : [])],
                                ignoreDefaultArgs: keepBackForwardCache ? ['--disable-back-forward-cache'] : []});
    },
    async launchPersistentContext(profile, {env}) {
        return chromium.launchPersistentContext(profile, {executablePath: findOnPath('chromium'), args: chromiumArgs, env});
    },
};

// Playwright's key names as puppeteer's: "Shift+KeyA" is Shift held over KeyA;
// puppeteer's BiDi keyboard takes the space as ' '.
function keysOf(combination) {
    return combination.split('+').map((key) => (key === 'Space' ? ' ' : key));
}

// Only the selected tab of a Firefox window has the focus, which the keys
// go to and the focus rings show for: each page is brought to the front
// before it is used, as Chromium's pages each have the focus of their own.
let frontPage = null;
async function toFront(page) {
    if (frontPage !== page) {
        await page.bringToFront();
        frontPage = page;
    }
}

class FirefoxKeyboard {
    constructor(keyboard, page) {
        this.keyboard = keyboard;
        this.page = page;
    }

    async press(combination) {
        await toFront(this.page);
        const keys = keysOf(combination);
        const key = keys.pop();
        for (const modifier of keys) {
            await this.keyboard.down(modifier);
        }
        await this.keyboard.press(key);
        for (const modifier of keys.reverse()) {
            await this.keyboard.up(modifier);
        }
    }

    async type(text) {
        await toFront(this.page);
        await this.keyboard.type(text);
    }

    // WebDriver BiDi commits no text without keys: puppeteer's sendCharacter
    // is a script's execCommand, which no filter of input should stop.
    async insertText() {
        throw new Error('WebDriver BiDi commits no text without keys');
    }
}

class FirefoxMouse {
    constructor(mouse, page) {
        this.mouse = mouse;
        this.page = page;
    }

    async click(x, y, options = {}) {
        await toFront(this.page);
        await this.mouse.click(x, y, {count: options.clickCount ?? 1});
    }

    async move(x, y) {
        await toFront(this.page);
        await this.mouse.move(x, y);
    }
}

// Console messages as Playwright names their types.
const consoleTypes = {warn: 'warning'};

class FirefoxPage {
    constructor(page, context) {
        this.page = page;
        this.ownContext = context;
        this.keyboard = new FirefoxKeyboard(page.keyboard, page);
        this.mouse = new FirefoxMouse(page.mouse, page);
    }

    context() {
        return this.ownContext;
    }

    on(event, listener) {
        if (event === 'console') {
            this.page.on('console', (message) => listener({type: () => consoleTypes[message.type()] ?? message.type(),
                                                          text: () => message.text()}));
        } else {
            this.page.on(event, listener);
        }
    }

    async goto(url) {
        await this.page.goto(url);
    }

    async reload() {
        await this.page.reload();
    }

    // What a restored page fires is not waited for: a page from the
    // back-forward cache fires no load.
    async goBack() {
        await this.page.evaluate(() => history.back());
    }

    title() {
        return this.page.title();
    }

    async close() {
        await this.page.close();
    }

    async click(selector, options = {}) {
        await toFront(this.page);
        await this.page.waitForSelector(selector, {visible: true});
        await this.page.click(selector, {count: options.clickCount ?? 1});
    }

    async tap(selector) {
        await toFront(this.page);
        await this.page.tap(selector);
    }

    async focus(selector) {
        await toFront(this.page);
        await this.page.focus(selector);
    }

    $eval(selector, body, arg) {
        return this.page.$eval(selector, body, arg);
    }

    $$eval(selector, body, arg) {
        return this.page.$$eval(selector, body, arg);
    }

    evaluate(body, arg) {
        return this.page.evaluate(body, arg);
    }

    waitForSelector(selector) {
        return this.page.waitForSelector(selector);
    }

    waitForFunction(body, arg) {
        return this.page.waitForFunction(body, {}, arg);
    }

    textContent(selector) {
        return this.page.$eval(selector, (element) => element.textContent);
    }

    getAttribute(selector, name) {
        return this.page.$eval(selector, (element, name) => element.getAttribute(name), name);
    }

    isChecked(selector) {
        return this.page.$eval(selector, (element) => element.checked);
    }

    async setChecked(selector, checked) {
        if (await this.isChecked(selector) !== checked) {
            await this.click(selector);
        }
    }

    async screenshot(options = {}) {
        await toFront(this.page);
        return Buffer.from(await this.page.screenshot(options));
    }

    locator(selector) {
        return {screenshot: async () => {
            await toFront(this.page);
            return Buffer.from(await (await this.page.$(selector)).screenshot());
        }};
    }

    // As the accessibility tree has them, through puppeteer's ARIA queries.
    getByRole(role, {name} = {}) {
        const query = name === undefined ? `::-p-aria([role="${role}"])` : `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;
        return {count: async () => (await this.page.$$(query)).length};
    }
}

// A browser context as Playwright has one: its options, permissions, init
// scripts and network state apply to every page it opens.
class FirefoxContext {
    constructor(context, options) {
        this.context = context;
        this.options = options;
        this.initScripts = [];
        this.pages = [];
        this.offline = false;
    }

    async newPage() {
        const page = await this.context.newPage();
        frontPage = page; // a new tab is the selected one
        const {viewport = {width: 1280, height: 720}, deviceScaleFactor = 1, isMobile = false, hasTouch = false} = this.options;
        await page.setViewport({...viewport, deviceScaleFactor, isMobile, hasTouch});
        for (const script of this.initScripts) {
            await page.evaluateOnNewDocument(script);
        }
        if (this.offline) {
            await page.setOfflineMode(true);
        }
        this.pages.push(page);
        return new FirefoxPage(page, this);
    }

    // Firefox has no clipboard permissions: its preference for tests
    // (at launch) lets a page read and write the clipboard without a prompt.
    async grantPermissions(permissions, {origin}) {
        const others = permissions.filter((permission) => !permission.startsWith('clipboard-'));
        if (others.length > 0) {
            await this.context.overridePermissions(origin, others);
        }
    }

    async addInitScript(script) {
        this.initScripts.push(script);
    }

    async setOffline(offline) {
        this.offline = offline;
        for (const page of this.pages) {
            await page.setOfflineMode(offline);
        }
    }

    newCDPSession() {
        throw new Error('Firefox has no DevTools protocol');
    }

    async close() {
        await this.context.close();
        await this.options.closeWith?.close();
    }
}

class FirefoxBrowser {
    constructor(browser, launchOptions, home) {
        this.browser = browser;
        this.launchOptions = launchOptions;
        this.home = home;
    }

    // Firefox's WebDriver BiDi cannot turn scripts off in a context: a
    // context without JavaScript is a browser of its own, started so.
    async newContext(options = {}) {
        if (options.javaScriptEnabled === false) {
            const browser = await firefoxEngine.launch({...this.launchOptions, noJavaScript: true});
            return new FirefoxContext(await browser.browser.createBrowserContext(), {...options, closeWith: browser});
        }
        return new FirefoxContext(await this.browser.createBrowserContext(), options);
    }

    async close() {
        await this.browser.close();
        fs.rmSync(this.home, {recursive: true, force: true});
    }
}

// Preferences do in Firefox what Chromium's flags do: the back-forward cache
// off unless asked for (as Playwright has it), no WebAssembly, no JavaScript.
// A focus that a script moves shows as one from the keyboard (:focus-visible),
// as it does in Chromium after a key press: Firefox's own rule for that wants
// a key that is not a modifier.
const firefoxEngine = {
    name: 'firefox',
    devtools: false,
    async launch(options) {
        const {env, keepBackForwardCache = false, noWebAssembly = false, noJavaScript = false} = options;
        // A home of its own: Firefox makes ~/Downloads when it starts.
        const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vostrimel-firefox-'));
        const browser = await puppeteer.launch({
            browser: 'firefox', protocol: 'webDriverBiDi', executablePath: findOnPath('firefox-esr'), headless: true,
            env: {...env, HOME: home},
            extraPrefsFirefox: {'intl.accept_languages': 'en-US', 'intl.locale.requested': 'en-US',
                                'dom.events.testing.asyncClipboard': true, 'browser.display.show_focus_rings': true,
                                ...(keepBackForwardCache ? {} : {'browser.sessionhistory.max_total_viewers': 0}),
                                ...(noWebAssembly ? {'javascript.options.wasm': false} : {}),
                                ...(noJavaScript ? {'javascript.enabled': false} : {})}});
        return new FirefoxBrowser(browser, options, home);
    },
};

export const engines = {chromium: chromiumEngine, firefox: firefoxEngine};
