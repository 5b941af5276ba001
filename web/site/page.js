// The window's handlers, as the desktop window has them: each reads the
// controls, calls the C++ generator and input rules (vostrimel.js, compiled
// from the same sources) and writes the controls. No rule is repeated here.
'use strict';

(function () {
    // What the page says where it cannot make attacks (the window always can).
    const unable = {
        en: 'No attacks here: this browser cannot run the WebAssembly that Vostrimel makes them with.',
        de: 'Hier keine Attacken: Dieser Browser kann das WebAssembly nicht ausführen, mit dem Vostrimel sie macht.',
    };

    const picGenerate = document.getElementById('picGenerate');
    const lblGenerate = document.getElementById('lblGenerate');
    const txtAttack = document.getElementById('txtAttack');
    const grpLanguage = document.getElementById('grpLanguage');
    const optEng = document.getElementById('optEng');
    const optDe = document.getElementById('optDe');
    const chkDouble = document.getElementById('chkDouble');
    const lblMax = document.getElementById('lblMax');
    const txtMax = document.getElementById('txtMax');
    const announcer = document.getElementById('announcer');
    const optEngButton = optEng.querySelector('input');
    const optDeButton = optDe.querySelector('input');
    const chkDoubleBox = chkDouble.querySelector('input');
    const chkDoubleCaption = chkDouble.querySelector('span');

    let vostrimel = null; // the module, once loaded
    let tables = null;    // the window's word tables, owned for the page's life

    function language() {
        return optEngButton.checked ? vostrimel.WordLanguage.English : vostrimel.WordLanguage.German;
    }

    // The captions come from the module too, as the window has them.
    function SetLanguage(code) {
        const text = vostrimel.CaptionsFor(code === 'en' ? vostrimel.WordLanguage.English
                                                         : vostrimel.WordLanguage.German);
        lblGenerate.textContent = text.generate;
        chkDoubleCaption.textContent = text.doubleWords;
        lblMax.textContent = text.maxLength;
        txtAttack.setAttribute('aria-label', text.attack);
        grpLanguage.setAttribute('aria-label', text.language);
        document.documentElement.lang = code;
    }

    // The box shows each attack from its first line. Scrolled back when the
    // page is next drawn: setting scrollTop at once would lay the page out
    // in every click.
    let scrollPending = false;
    function ShowAttack(attack) {
        txtAttack.value = vostrimel.ShownLines(attack);
        announcer.textContent = attack;
        if (!scrollPending) {
            scrollPending = true;
            requestAnimationFrame(() => {
                scrollPending = false;
                txtAttack.scrollTop = 0;
            });
        }
    }

    function Generate() {
        const maxLength = vostrimel.ReadMaxLength(txtMax.value);
        if (maxLength.rewriteText) {
            txtMax.value = String(maxLength.value);
        }
        const composed = vostrimel.ComposeLinked(tables, maxLength.value, chkDoubleBox.checked);
        ShowAttack(composed.shown);
        AttackLink.Keep(languageCode(), maxLength.value, chkDoubleBox.checked, composed.entries);
    }

    function languageCode() {
        return optEngButton.checked ? 'en' : 'de';
    }

    // The browser may have restored the option button that was selected
    // when the page was left: the captions follow it.
    // An address that links to an attack (link.js) sets the controls and
    // shows that attack.
    function Form_Load() {
        tables = new vostrimel.WordTables();
        const linked = AttackLink.Restore(vostrimel, location.hash);
        if (linked !== null) {
            (linked.language === 'de' ? optDeButton : optEngButton).checked = true;
            txtMax.value = String(linked.maxLength);
            chkDoubleBox.checked = linked.allowDoubles;
        }
        SetLanguage(languageCode());
        vostrimel.FillWordLists(tables, language());
        if (linked !== null) {
            ShowAttack(linked.shown);
        } else {
            Generate();
        }
    }

    function optDe_Click() {
        SetLanguage('de');
        vostrimel.FillWordLists(tables, vostrimel.WordLanguage.German);
        Generate();
    }

    function optEng_Click() {
        SetLanguage('en');
        vostrimel.FillWordLists(tables, vostrimel.WordLanguage.English);
        Generate();
    }

    function picGenerate_Click() {
        Generate();
    }

    function txtAttack_Click() {
        txtAttack.select();
        // A click on a selection collapses it after the click event has run
        // (seen in Chromium: the caret's selectionchange follows the click).
        setTimeout(() => {
            if (txtAttack.selectionStart === txtAttack.selectionEnd) {
                txtAttack.select();
            }
        }, 0);
    }

    function txtMax_Click() {
        // The first character, which in UTF-16 may be two code units.
        const text = txtMax.value;
        const first = text.length > 0 ? String.fromCodePoint(text.codePointAt(0)).length : 0;
        txtMax.setSelectionRange(0, first);
    }

    // A press places no caret: the box takes the focus without it. A press
    // into the selection that the box gets back with the focus would
    // otherwise collapse it after the click has selected the digit.
    function txtMax_MouseDown(event) {
        if (event.button === 0) {
            event.preventDefault();
            txtMax.focus();
        }
    }

    function lblMax_Click(event) {
        event.preventDefault();
        txtMax.focus();
        txtMax_Click();
    }

    function txtAttack_KeyPress(keyAscii) {
        return vostrimel.FilterAttackKey(keyAscii);
    }

    function txtMax_KeyPress(keyAscii) {
        const text = txtMax.value;
        const selected = text.slice(txtMax.selectionStart, txtMax.selectionEnd);
        return vostrimel.FilterMaxLengthKey(keyAscii, text, selected);
    }

    function KeyPressKeeps(box, code) {
        return (box === txtAttack ? txtAttack_KeyPress(code) : txtMax_KeyPress(code)) !== 0;
    }

    // Characters that arrive other than as one key (an input method's or a
    // dead key's commit, several at once) go through the same handler, one
    // code per character, as if each had been typed.
    function TypeEach(box, text) {
        for (const character of text) {
            if (KeyPressKeeps(box, character.codePointAt(0))) {
                box.setRangeText(character, box.selectionStart, box.selectionEnd, 'end');
            }
        }
    }

    function onKeyDown(event) {
        if (vostrimel === null || event.isComposing) {
            return;
        }
        const box = event.currentTarget;
        if (box === txtAttack && vostrimel.IsCopyKey(event.key, event.ctrlKey, event.altKey, event.metaKey)) {
            return;
        }
        const code = vostrimel.KeyPressCode(event.key, event.ctrlKey, event.altKey, event.metaKey);
        if (code >= 0 && !KeyPressKeeps(box, code)) {
            event.preventDefault();
        }
    }

    // What keys the key-down filter could not see (AltGr, on-screen keyboards,
    // commits of several characters) is filtered here before it goes in.
    function onBeforeInput(event) {
        if (vostrimel === null) {
            return;
        }
        const box = event.currentTarget;
        switch (event.inputType) {
        case 'insertText':
        case 'insertReplacementText': {
            const text = event.data ?? '';
            if ([...text].length === 1) {
                if (!KeyPressKeeps(box, text.codePointAt(0))) {
                    event.preventDefault();
                }
            } else {
                event.preventDefault();
                TypeEach(box, text);
            }
            break;
        }
        case 'insertLineBreak':
        case 'insertParagraph':
            if (!KeyPressKeeps(box, 13)) {
                event.preventDefault();
            }
            break;
        case 'insertFromDrop':
        case 'deleteByDrag':
            event.preventDefault(); // the boxes take no drops
            break;
        default:
            break;
        }
    }

    // A composition cannot be vetoed while it runs; once it ends, the box
    // goes back to what it held and the committed text goes through the filter.
    const beforeComposition = new Map();
    function onCompositionStart(event) {
        const box = event.currentTarget;
        beforeComposition.set(box, {value: box.value, start: box.selectionStart, end: box.selectionEnd});
    }

    function onCompositionEnd(event) {
        const box = event.currentTarget;
        const before = beforeComposition.get(box);
        beforeComposition.delete(box);
        if (vostrimel === null || before === undefined) {
            return;
        }
        box.value = before.value;
        box.setSelectionRange(before.start, before.end);
        TypeEach(box, event.data ?? '');
    }

    // A copy (or a drag) of the attack is the plain text without break spaces
    // and without the line breaks that the box shows it with.
    // The shared rule is told where the selection lies, in characters.
    function selectedAttack() {
        const text = txtAttack.value;
        const characters = (units) => [...text.slice(0, units)].length;
        return vostrimel.CopiedText(text, characters(txtAttack.selectionStart), characters(txtAttack.selectionEnd));
    }

    function onCopy(event) {
        if (vostrimel === null) {
            return;
        }
        event.clipboardData.setData('text/plain', selectedAttack());
        event.preventDefault();
        if (event.type === 'cut') {
            txtAttack.setRangeText('', txtAttack.selectionStart, txtAttack.selectionEnd, 'end');
        }
    }

    function onDragStart(event) {
        if (vostrimel === null) {
            return;
        }
        event.dataTransfer.setData('text/plain', selectedAttack());
        event.dataTransfer.effectAllowed = 'copy';
    }

    function refuseDrop(event) {
        event.preventDefault();
    }

    // The attack in its font at the designed 15 px where that font allows,
    // else as large as five lines of the box's line height allow while the
    // dots of a capital umlaut at a line start stay clear of the descenders
    // of the line above (fonts differ: DejaVu Sans Mono needs 19 px a line
    // at 15 px). Measured in the face the browser picked, once.
    function FitAttackFont() {
        const style = getComputedStyle(txtAttack);
        const pitch = parseFloat(style.lineHeight);
        const measure = document.createElement('canvas').getContext('2d');
        const reach = (size) => {
            measure.font = `${size}px ${style.fontFamily}`;
            const above = Math.max(...['Ü', 'Ä', 'Ö'].map((text) => measure.measureText(text).actualBoundingBoxAscent));
            const below = Math.max(...['g', 'j', 'p', 'q', 'y'].map((text) => measure.measureText(text).actualBoundingBoxDescent));
            return Math.ceil(above) + Math.ceil(below);
        };
        const designed = parseFloat(style.fontSize);
        let size = designed;
        while (size > 8 && reach(size) >= pitch) {
            size -= 0.5;
        }
        // A smaller face keeps the designed columns.
        const advance = (size) => {
            measure.font = `${size}px ${style.fontFamily}`;
            return measure.measureText('M').width;
        };
        txtAttack.style.letterSpacing = `${advance(designed) - advance(size)}px`;
        txtAttack.style.fontSize = `${size}px`;
    }
    FitAttackFont();

    // Narrower screens show the whole window scaled down, phones and tablets
    // as wide as the screen allows; at 100% on a desktop it keeps its size.
    const frmMain = document.getElementById('frmMain');
    const coarse = window.matchMedia('(pointer: coarse)');
    function FitToScreen() {
        const room = document.documentElement.clientWidth - 16;
        const largest = coarse.matches ? 3 : 1;
        frmMain.style.zoom = String(Math.max(0.25, Math.min(largest, room / 309)));
    }
    window.addEventListener('resize', FitToScreen);
    FitToScreen();

    // Until the generator has loaded, Form_Load will read the controls.
    const whenLoaded = (handler) => () => vostrimel !== null && handler();
    picGenerate.addEventListener('click', whenLoaded(picGenerate_Click));
    optDeButton.addEventListener('change', whenLoaded(() => optDeButton.checked && optDe_Click()));
    optEngButton.addEventListener('change', whenLoaded(() => optEngButton.checked && optEng_Click()));
    txtAttack.addEventListener('click', txtAttack_Click);
    txtMax.addEventListener('mousedown', txtMax_MouseDown);
    txtMax.addEventListener('click', txtMax_Click);
    lblMax.addEventListener('click', lblMax_Click);
    for (const box of [txtAttack, txtMax]) {
        box.addEventListener('keydown', onKeyDown);
        box.addEventListener('beforeinput', onBeforeInput);
        box.addEventListener('compositionstart', onCompositionStart);
        box.addEventListener('compositionend', onCompositionEnd);
        box.addEventListener('drop', refuseDrop);
    }
    txtAttack.addEventListener('copy', onCopy);
    txtAttack.addEventListener('cut', onCopy);
    txtAttack.addEventListener('dragstart', onDragStart);

    // The manifest and the service worker need a web server: a page opened
    // from disk works without them.
    if (location.protocol === 'http:' || location.protocol === 'https:') {
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'manifest.webmanifest';
        document.head.appendChild(manifest);
        // Refused where storage is blocked: the page works the same, only
        // not offline.
        if ('serviceWorker' in navigator) {
            navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(() => {});
        }
    }

    // A page restored from the back-forward cache comes back as it was left;
    // should its option buttons differ from what the window shows, they win.
    window.addEventListener('pageshow', (event) => {
        if (event.persisted && vostrimel !== null && document.documentElement.lang !== languageCode()) {
            (optEngButton.checked ? optEng_Click : optDe_Click)();
        }
    });

    const controls = [picGenerate, txtAttack, optEngButton, optDeButton, chkDoubleBox, txtMax];

    // Without the generator the page says so where the attack would be,
    // and no control acts.
    function CannotRun() {
        for (const control of controls) {
            control.disabled = true;
        }
        const text = unable[languageCode()];
        document.documentElement.lang = languageCode();
        txtAttack.value = text;
        announcer.textContent = text;
        document.body.dataset.ready = 'unable';
    }

    function Start(module) {
        vostrimel = module;
        Form_Load();
        document.body.dataset.ready = 'true';
    }

    // The page's markup disables the controls for a browser without
    // JavaScript. Enabled here, before the parser ends, they get back the
    // state that the browser restores on Back.
    for (const control of controls) {
        control.disabled = false;
    }
    // The browser restores the controls' state when the parser ends, which
    // may come after the module has loaded: Form_Load waits for both.
    const parsed = new Promise((resolve) => {
        if (document.readyState === 'loading') {
            document.addEventListener('DOMContentLoaded', resolve, {once: true});
        } else {
            resolve();
        }
    });
    if (typeof WebAssembly === 'object') {
        Promise.all([VostrimelModule(), parsed]).then(([module]) => Start(module), CannotRun);
    } else {
        CannotRun();
    }
})();
