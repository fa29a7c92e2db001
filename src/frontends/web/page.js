// The page's side of the web frontend, run before the game's own script: the canvas, the
// keyboard, gamepads, the touch controls and the answer field, Web Audio, the files kept in the
// browser, the colours setting, what went wrong, the "game over" page, and the service worker that
// keeps the page for playing offline. The game calls in through Module.wren; the keyboard, the
// pads, the touches and the audio call the game's exported functions.
'use strict';

Module.wren = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const status = document.getElementById('status');
  const fullScreenButton = document.getElementById('full-screen');
  const notice = document.getElementById('notice');

  let wake = null;  // the game's wait for a key or a change of size, while it waits
  let over = false;
  let storedOnce = false;
  let storageRefused = false;

  // For the tests and the figures: when the first frame was drawn, how many have been, and how
  // many blocks of samples have sounded.
  const frames = {first: null, count: 0};
  const sound = {blocks: 0, rate: 0, started: false};

  function wakeGame() {
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // ---- The picture

  function canvasSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(canvas.clientWidth * ratio), Math.round(canvas.clientHeight * ratio)];
  }

  // The parts of the picture that changed, each a rectangle of the canvas, their pixels one after
  // another from `rgba` in the game's memory.
  function draw(rgba, rects, count, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    for (let i = 0; i < count; i++) {
      const [x, y, w, h] = HEAP32.subarray((rects >> 2) + 4 * i, (rects >> 2) + 4 * i + 4);
      const data = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
      context.putImageData(new ImageData(data, w, h), x, y);
      rgba += w * h * 4;
    }
    if (frames.first === null) {
      frames.first = performance.now();
      status.hidden = true;
      keepForOffline();
    }
    frames.count++;
  }

  window.addEventListener('resize', wakeGame);

  // Full screen where the browser has it (iPhones have none, iPads Safari's own prefixed one).
  const root = document.documentElement;
  const canFullScreen = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  function fullScreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function toggleFullScreen() {
    if (fullScreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(() => {});
    } else if (root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen();
    }
  }

  // The buttons show for a while after the mouse moves, then leave the picture alone. Played by
  // touch, the page's controls have them (a tap moves the mouse too, in the browser's eyes).
  let buttonTimer = null;
  window.addEventListener('mousemove', () => {
    if (over || document.body.classList.contains('touch')) return;
    const buttons = [document.getElementById('palette')];
    if (canFullScreen) buttons.push(fullScreenButton);
    for (const button of buttons) button.hidden = false;
    clearTimeout(buttonTimer);
    buttonTimer = setTimeout(() => { for (const button of buttons) button.hidden = true; }, 2500);
  });
  fullScreenButton.addEventListener('click', () => {
    toggleFullScreen();
    fullScreenButton.blur();
  });

  // ---- Time

  function nextFrame() {
    return new Promise((resolve) => requestAnimationFrame(() => resolve()));
  }

  function nextEvent() {
    return new Promise((resolve) => { wake = resolve; });
  }

  // A zero pause lets the page handle its events and goes on at once (timers would wait 4 ms).
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  function pause(milliseconds) {
    return new Promise((resolve) => {
      if (milliseconds > 0) {
        setTimeout(resolve, milliseconds);
      } else {
        waiting.push(resolve);
        channel.port2.postMessage(0);
      }
    });
  }

  // ---- Keys and sound

  // Browsers let a page sound only once the player has pressed a key, clicked or tapped.
  let audio = null;
  let idleBlocks = 0;
  function startAudio() {
    if (audio || over) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    try {
      audio = new AudioContext();
    } catch (e) {
      return;
    }
    sound.rate = audio.sampleRate;
    // The square waves are made by the game itself, block by block, as for the window.
    const node = audio.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const samples = Module._wren_web_audio_render(out.length);
      sound.started = true;
      if (samples) {
        out.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
        idleBlocks = 0;
        sound.blocks++;
      } else {
        out.fill(0);
        // About a second of silence: the audio sleeps until the next note.
        if (++idleBlocks > audio.sampleRate / 1024 && audio.state === 'running') audio.suspend();
      }
    };
    node.connect(audio.destination);
  }

  function audioRate() {
    if (!audio) return 0;
    if (audio.state === 'suspended') {
      idleBlocks = 0;
      audio.resume();
    }
    return audio.state === 'closed' ? 0 : audio.sampleRate;
  }

  // A key (or a touch) arrives only while the game is suspended, waiting. The game's function is
  // called directly, so that its answer comes at once (ccall would hand back a Promise then) and the
  // strings go off the stack when it returns (ccall would leave them there until the game next
  // runs): the suspended game finds its stack as it left it.
  function withStrings(texts, call) {
    const top = stackSave();
    try {
      return call(...texts.map((text) => {
        const size = lengthBytesUTF8(text) + 1;
        const address = stackAlloc(size);
        stringToUTF8(text, address, size);
        return address;
      }));
    } finally {
      stackRestore(top);
    }
  }

  function keyUse(event, modifiers) {
    return withStrings([event.code || '', event.key || ''],
                       (code, key) => Module._wren_web_key(code, key, modifiers));
  }

  // A touch counts as the player's go-ahead only when the finger leaves the glass: an audio made
  // at its start is still asleep then, and wakes.
  function startAudioOnRelease() {
    startAudio();
    if (audio && !sound.started && audio.state === 'suspended') audio.resume();
  }

  window.addEventListener('pointerdown', startAudio);
  window.addEventListener('pointerup', startAudioOnRelease);
  window.addEventListener('touchend', startAudioOnRelease);
  window.addEventListener('keydown', (event) => {
    startAudio();
    if (over || !runtimeInitialized) return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                      (event.metaKey ? 8 : 0) |
                      (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
    const use = keyUse(event, modifiers);
    if (use === 0) return;
    event.preventDefault();
    if (use === 2) {
      if (!event.repeat) toggleFullScreen();
    } else {
      wakeGame();
    }
  });

  // ---- Touch

  // The controls beside the picture (index.html's #touch), shown once the page is touched and
  // gone again when a key or a pad is used: what each does is the game's (TouchPlayer), the page
  // only hands over which went down and up, and lays them out as the game says (touchPanel).
  const controls = document.getElementById('touch');
  const sides = [document.getElementById('touch-left'), document.getElementById('touch-right')];
  const answerField = document.getElementById('answer');
  let panel = {shown: false, wait: 'none', strength: 5, choices: '', digits: false, answer: 0};
  // For the tests: how many keys the touches typed.
  const touchKeys = {count: 0};

  // Hands a touch over to the game (TouchPlayer::Handle names them) and wakes it, to take the keys
  // typed or to draw its picture without the pad's drawings; a held control's tick that typed
  // nothing leaves it asleep.
  function touch(what, down, text) {
    if (over || !runtimeInitialized) return;
    const typed = withStrings([what, text || ''], (w, t) => Module._wren_web_touch(w, down ? 1 : 0, t));
    touchKeys.count += typed;
    if (typed > 0 || what !== 'tick') wakeGame();
  }

  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') touch('touched', true);
  }, true);

  // The controls act as they go down, and the arrows and the strength again while held: the page
  // ticks on its animation frames until every one is let go.
  const held = new Map();  // pointer id -> control
  let ticking = false;
  function tick() {
    ticking = held.size > 0;
    if (!ticking) return;
    touch('tick', false);
    requestAnimationFrame(tick);
  }
  function letGo(event) {
    const button = held.get(event.pointerId);
    if (!button) return;
    held.delete(event.pointerId);
    button.classList.remove('held');
    touch(button.dataset.control, false);
  }
  for (const button of controls.querySelectorAll('[data-control]')) {
    button.addEventListener('pointerdown', (event) => {
      // No focus taken from the answer field, and no mouse events made of the touch.
      event.preventDefault();
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      held.set(event.pointerId, button);
      button.classList.add('held');
      touch(button.dataset.control, true);
      if (!ticking) tick();
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(type, letGo);
  }

  // A touch on the picture or beside the controls takes no focus from the answer field (the phone's
  // keyboard would close) and makes no mouse events.
  for (const area of [canvas, controls]) {
    area.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'mouse' && event.target !== answerField) event.preventDefault();
    });
  }

  // A tap on the picture goes on where any key does; at a question it opens the phone's keyboard
  // (browsers open it only for a field focused while the player touches).
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    touch('picture', true);
    touch('picture', false);
  });
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse' && panel.shown && panel.wait === 'answer') answerField.focus();
  });

  // The page's own settings among the controls.
  const touchFullScreen = document.getElementById('touch-full-screen');
  touchFullScreen.hidden = !canFullScreen;
  touchFullScreen.addEventListener('click', toggleFullScreen);
  document.getElementById('touch-palette').addEventListener('click', switchPalette);

  // What the game asks the page to show (TouchPanel): which controls, the strength, a question's
  // buttons; each new answer starts with an empty field.
  function touchPanel(next) {
    const before = panel;
    panel = next;
    if (next.answer !== before.answer) answerField.value = '';
    document.querySelector('#strength b').textContent = next.strength;
    answerField.inputMode = next.digits ? 'numeric' : 'text';
    if (next.choices !== before.choices) showChoices(next.choices);
    for (const element of controls.querySelectorAll('[data-for]')) {
      element.hidden = !element.dataset.for.split(' ').includes(next.wait);
    }
    if (next.shown !== before.shown) layOut();
    // The phone's keyboard is open at a question, and only there.
    if (next.shown && next.wait === 'answer') {
      if (document.activeElement !== answerField) answerField.focus({preventScroll: true});
    } else if (document.activeElement === answerField) {
      answerField.blur();
    }
  }

  // A button for each answer of a question of a few ("Y", "N"), which answers it at once.
  function showChoices(choices) {
    const row = document.getElementById('choices');
    row.textContent = '';
    for (const choice of choices) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'big choice';
      button.textContent = choice;
      // A touch answers as it goes down, keeping the phone's keyboard open; a click that came of
      // no touch (a mouse, a screen reader) answers too.
      let tapped = false;
      button.addEventListener('pointerdown', (event) => {
        if (event.pointerType === 'mouse') return;
        event.preventDefault();
        tapped = true;
        touch('answer', false, choice);
      });
      button.addEventListener('click', () => {
        if (!tapped) touch('answer', false, choice);
        tapped = false;
      });
      row.appendChild(button);
    }
  }

  // Played by touch, the picture keeps its 4:3 frame beside the controls: above them when the
  // screen is upright, between them when it lies. Without, it fills the page again.
  const leastBelow = 300;   // CSS pixels below an upright picture: the strength and the strike
  const leastBeside = 136;  // CSS pixels each side of a lying one: two controls abreast
  function place(element, x, y, width, height) {
    Object.assign(element.style, {left: x + 'px', top: y + 'px', width: width + 'px', height: height + 'px',
                                  right: 'auto', bottom: 'auto'});
  }
  function layOut() {
    const shown = panel.shown && !over;
    document.body.classList.toggle('touch', shown);
    controls.hidden = !shown;
    if (!shown) {
      document.body.classList.remove('upright', 'lying');
      canvas.removeAttribute('style');
      if (document.activeElement === answerField) answerField.blur();
      wakeGame();
      return;
    }
    const width = root.clientWidth, height = root.clientHeight;
    const upright = height > width;
    document.body.classList.toggle('upright', upright);
    document.body.classList.toggle('lying', !upright);
    if (upright) {
      const below = Math.max(Math.min(height, leastBelow), height - Math.floor(width * 3 / 4));
      const half = Math.floor(width / 2);
      place(canvas, 0, 0, width, height - below);
      place(sides[0], 0, height - below, half, below);
      place(sides[1], half, height - below, width - half, below);
    } else {
      const beside = Math.max(Math.min(Math.floor(width / 2), leastBeside), Math.ceil((width - height * 4 / 3) / 2));
      place(canvas, beside, 0, width - 2 * beside, height);
      place(sides[0], 0, 0, beside, height);
      place(sides[1], width - beside, 0, beside, height);
    }
    // The game draws its picture anew at the canvas's new size.
    wakeGame();
  }
  window.addEventListener('resize', layOut);

  // ---- The answer field

  // The phone's own keyboard types into a real field: keydown tells phones' characters as 229 or
  // "Unidentified", so the field's text is what counts, handed over whole at each change (the game
  // types the difference). Its keys are its own, not the page's.
  answerField.addEventListener('input', () => touch('field', false, answerField.value));
  answerField.addEventListener('keydown', (event) => {
    event.stopPropagation();
    startAudio();
    if (event.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      touch('enter', false);
    } else if (event.key === 'Backspace' && answerField.value === '') {
      touch('backspace', false);
    }
  });
  document.getElementById('answer-form').addEventListener('submit', (event) => {
    event.preventDefault();
    touch('enter', false);
  });

  // ---- Gamepads

  // Browsers tell of no button of a pad, and show a pad to a page only once one of its buttons has
  // been pressed. From the first pad shown ("gamepadconnected") the page looks at the pads on every
  // animation frame, until none is left; the game takes each look (what changed since the last
  // one, the press that showed the pad included). Without a pad the page looks at none.
  let padsShown = new Set();
  const padNames = [];
  let lookingAtPads = false;
  const padLooks = {count: 0};

  // One look at a pad for the game. Called directly, not through ccall: while the game waits,
  // ccall would keep the stack it takes for a string until the game ends, sixty times a second.
  // The pad's name goes over only when it is new, in memory of its own.
  function look(index, connected, standard, pressed, x, y, name) {
    let text = 0;
    if (connected && padNames[index] !== name) {
      padNames[index] = name;
      text = allocateUTF8(name);
    }
    if (!connected) delete padNames[index];
    const wakes = Module._wren_web_pad(index, connected, standard, pressed, x, y, text) !== 0;
    if (text) _free(text);
    return wakes;
  }

  function lookAtPads() {
    lookingAtPads = false;
    if (over) return;
    if (!runtimeInitialized) {
      startLookingAtPads();
      return;
    }
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    const shown = new Set();
    let wakes = false;
    pads.forEach((pad, index) => {
      if (!pad || !pad.connected) return;
      shown.add(index);
      let pressed = 0;
      pad.buttons.slice(0, 32).forEach((button, number) => {
        if (button.pressed) pressed |= 1 << number;
      });
      const axis = (n) => (pad.axes.length > n ? pad.axes[n] : 0);
      wakes = look(index, 1, pad.mapping === 'standard' ? 1 : 0, pressed, axis(0), axis(1), pad.id) || wakes;
    });
    for (const index of padsShown) {
      if (!shown.has(index)) wakes = look(index, 0, 0, 0, 0, 0, '') || wakes;
    }
    padsShown = shown;
    padLooks.count++;
    if (wakes) wakeGame();
    if (shown.size > 0) startLookingAtPads();
  }

  function startLookingAtPads() {
    if (lookingAtPads || over) return;
    lookingAtPads = true;
    requestAnimationFrame(lookAtPads);
  }

  window.addEventListener('gamepadconnected', startLookingAtPads);
  window.addEventListener('gamepaddisconnected', startLookingAtPads);
  if (navigator.getGamepads && Array.from(navigator.getGamepads()).some((pad) => pad)) startLookingAtPads();

  // ---- Colours

  // The course's colours, kept by the browser: the classic ones, or the clear ones every eye tells
  // apart (a cyan cup, a dark red putter marker).
  const paletteKey = 'wren-golf-palette';
  const paletteButton = document.getElementById('palette');
  function storedPalette() {
    try {
      return localStorage.getItem(paletteKey) === 'clear' ? 'clear' : 'classic';
    } catch (e) {
      return 'classic';
    }
  }
  function showPalette(name) {
    paletteButton.textContent = 'Colours: ' + name;
    for (const button of [paletteButton, document.getElementById('touch-palette')]) {
      button.setAttribute('aria-pressed', name === 'clear' ? 'true' : 'false');
    }
  }
  showPalette(storedPalette());
  function switchPalette() {
    const name = storedPalette() === 'clear' ? 'classic' : 'clear';
    try {
      localStorage.setItem(paletteKey, name);
    } catch (e) {
      // Not kept, but shown all the same.
    }
    showPalette(name);
    if (runtimeInitialized) Module._wren_web_palette(name === 'clear' ? 1 : 0);
  }
  paletteButton.addEventListener('click', () => {
    switchPalette();
    paletteButton.blur();
  });

  // ---- Files

  // The hall of fame is kept in IndexedDB, one record a file under its path in the page's memory,
  // in the database and the layout emscripten's IDBFS gave it (so that boards stored by earlier
  // pages stay): {timestamp, mode, contents}, indexed by timestamp.
  const storage = {name: '/wren', version: 21, files: 'FILE_DATA'};
  const database = new Promise((resolve, reject) => {
    const request = indexedDB.open(storage.name, storage.version);
    request.onupgradeneeded = () => {
      const db = request.result;
      const files = db.objectStoreNames.contains(storage.files) ? request.transaction.objectStore(storage.files) :
                                                                  db.createObjectStore(storage.files);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  database.catch(refuseStorage);

  // Where the browser refuses the page its storage (a sandboxed frame, storage blocked for the
  // site, a full disk), the game plays on and its hall of fame lasts as long as the page.
  function refuseStorage(error) {
    console.warn('wren-golf: the hall of fame cannot be kept in this browser:', error);
    if (storageRefused) return;
    storageRefused = true;
    if (over) return;
    notice.hidden = false;
    setTimeout(() => { notice.hidden = true; }, 12000);
  }

  // One request in a transaction of its own: its result once the transaction has been committed.
  async function inStorage(mode, request) {
    const db = await database;
    return new Promise((resolve, reject) => {
      const transaction = db.transaction([storage.files], mode);
      const asked = request(transaction.objectStore(storage.files));
      transaction.oncomplete = () => resolve(asked.result);
      transaction.onerror = transaction.onabort = () => reject(transaction.error);
    });
  }

  // Does what the storage is asked for, unless it has been refused; a failure refuses it.
  async function withStorage(work) {
    if (storageRefused) return;
    try {
      await work();
    } catch (error) {
      refuseStorage(error);
    }
  }

  function storeFile(path) {
    return withStorage(async () => {
      const entry = {timestamp: new Date(), mode: FS.stat(path).mode, contents: FS.readFile(path)};
      await inStorage('readwrite', (files) => files.put(entry, path));
      storedOnce = true;
    });
  }

  function unstoreFile(path) {
    return withStorage(() => inStorage('readwrite', (files) => files.delete(path)));
  }

  // The file as the storage holds it now: another tab may have saved it since this one started.
  function reloadFile(path) {
    return withStorage(async () => {
      const entry = await inStorage('readonly', (files) => files.get(path));
      if (entry && entry.contents) {
        FS.writeFile(path, entry.contents);
      } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
    });
  }

  // The lock of a file, shared by every tab of the page on this site: its number once it is held
  // and the file read again from the storage, or 0 when another tab held it longer than `patience`
  // milliseconds. Without the Web Locks API (a page not served over HTTPS or from this machine) the
  // file is still read again, and two tabs would have to save within moments of each other to clash.
  const heldLocks = new Map();
  let lockCount = 0;
  async function lockFile(path, patience) {
    const number = ++lockCount;
    if (navigator.locks) {
      const held = await new Promise((resolve) => {
        const giveUp = new AbortController();
        const timer = setTimeout(() => giveUp.abort(), patience);
        navigator.locks.request('wren-golf ' + path, {signal: giveUp.signal}, () => {
          clearTimeout(timer);
          resolve(true);
          return new Promise((release) => heldLocks.set(number, release));
        }).catch(() => resolve(false));
      });
      if (!held) return 0;
    }
    await reloadFile(path);
    return number;
  }

  function unlockFile(number) {
    const release = heldLocks.get(number);
    heldLocks.delete(number);
    if (release) release();
  }

  // ---- Installed, and played with no network

  // The service worker (service-worker.js, written by the build with a hash of its files) keeps this
  // build's files, so that after one visit the page starts with no network, from the home screen
  // too (manifest.webmanifest). Registered once the game shows, so as not to slow its download.
  // Asked for on a timer of its own, so that nothing of it ever reaches the game's drawing.
  let keeping = false;
  function keepForOffline() {
    if (keeping) return;
    keeping = true;
    setTimeout(() => {
      if (!navigator.serviceWorker || location.protocol === 'file:') return;
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.warn('wren-golf: the page cannot be kept for playing offline:', error);
      });
    });
  }

  // ---- The address and the end

  // The game's arguments: what follows the "#" (a replay, or a link's holes), whether to jump to a
  // replay's end ("?fast"), the colours of the page's setting, and the hole of the day asked for
  // ("?daily", or "?daily=YYYY-MM-DD").
  function argumentsOfAddress() {
    const fragment = location.hash.length > 1 ? location.hash.slice(1) : '';
    const query = new URLSearchParams(location.search);
    const daily = query.has('daily') ? query.get('daily') || 'today' : '';
    return [fragment, query.has('fast') ? 'fast' : '', storedPalette(), daily];
  }

  // The page again, as it was asked for: the same link's holes, the same day's hole, no replay.
  function addressToPlayAgain() {
    const query = new URLSearchParams(location.search);
    query.delete('fast');
    const hash = location.hash.slice(1);
    const link = /^(hole|course)=/.test(hash) ? '#' + hash.split('&replay=')[0] : '';
    return location.pathname + (query.toString() ? '?' + query : '') + link;
  }

  // Puts the text on the clipboard, or, where the browser will not, shows it to be copied by hand.
  function copyText(text, button) {
    const done = (said) => {
      button.textContent = said;
    };
    const byHand = () => {
      const field = document.getElementById('copy-by-hand');
      field.value = text;
      field.hidden = false;
      field.select();
      done('Select and copy the text below');
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(() => done('Copied'), byHand);
    } else {
      byHand();
    }
  }

  // A new replay pasted into the address plays from the start.
  window.addEventListener('hashchange', () => location.reload());

  // `watch` follows the page's path in the address that watches the game again; `holes` is the link
  // fragment of the holes just played, `share` the hole of the day's result line.
  function gameOver(exitStatus, failure, watchTail, roundNotKept, holes, share) {
    over = true;
    if (audio) audio.close();
    canvas.hidden = true;
    fullScreenButton.hidden = true;
    paletteButton.hidden = true;
    status.hidden = true;
    notice.hidden = true;
    layOut();
    if (fullScreenElement()) toggleFullScreen();
    const said = [failure];
    if (roundNotKept) {
      said.push('The round you finished is not in your hall of fame: it began in the replay, so it was ' +
                'not yours to keep.');
    }
    if (storageRefused) said.push('This browser did not let the page keep the hall of fame.');
    const message = document.getElementById('over-message');
    message.textContent = said.filter((text) => text).join(' ');
    message.hidden = message.textContent === '';
    const again = document.getElementById('again');
    again.href = addressToPlayAgain();
    const watch = document.getElementById('watch');
    watch.href = location.pathname + watchTail;
    watch.hidden = watchTail === '';
    const page = location.origin + location.pathname;
    const shareText = document.getElementById('share-text');
    shareText.textContent = share;
    document.getElementById('share').hidden = share === '';
    const copyShare = document.getElementById('copy-share');
    copyShare.onclick = () => copyText(share + '\n' + page + watchTail, copyShare);
    const copyHoles = document.getElementById('copy-holes');
    copyHoles.textContent = holes.startsWith('hole=') ? 'Copy a link to this hole' : 'Copy a link to this course';
    copyHoles.hidden = holes === '';
    copyHoles.onclick = () => copyText(page + '#' + holes, copyHoles);
    document.getElementById('over').hidden = false;
    again.focus();
    document.title = 'Game over - Wren Memorial Miniature Golf';
  }

  // Why the game could not start, or stopped, said to the player (index.html has the words): "file",
  // "download", "browser" or "fault". The first reason found stays.
  let failure = null;
  function failed(reason) {
    if (failure) return;
    failure = reason;
    over = true;
    layOut();
    canvas.hidden = true;
    notice.hidden = true;
    status.hidden = true;
    document.getElementById('failed').hidden = false;
    document.getElementById('failed-' + reason).hidden = false;
  }
  if (location.protocol === 'file:') failed('file');

  return {
    canvasSize, draw, nextFrame, nextEvent, pause, audioRate, storeFile, unstoreFile, lockFile, unlockFile,
    argumentsOfAddress, gameOver, failed, touchPanel,
    // For the tests and the figures: frames drawn, whether the game waits for a key now, whether
    // a save has reached the browser's storage or it was refused, why the page failed, the game's
    // stack pointer, how many looks at pads the game was given, the touch controls the game asked
    // for and how many keys touches typed.
    frames, sound, padLooks, panel: () => panel, touchKeys, waiting: () => wake !== null, saved: () => storedOnce,
    storageRefused: () => storageRefused, failure: () => failure, audioState: () => audio ? audio.state : 'none',
    stackPointer: () => stackSave(),
  };
})();

Module.arguments = Module.wren.argumentsOfAddress();
// The WebAssembly is fetched here rather than by emscripten's runtime, which leaves a download that
// fails unanswered (the page would say "Loading" for ever).
Module.instantiateWasm = (() => {
  const address = new URL('wren-golf.wasm', document.currentScript ? document.currentScript.src : location.href);
  async function instantiate(imports) {
    const response = await fetch(address, {credentials: 'same-origin'});
    if (!response.ok) throw new Error('the server answered ' + response.status);
    // Compiled while it downloads, where the server says what it is.
    if (WebAssembly.instantiateStreaming && /^application\/wasm/.test(response.headers.get('Content-Type'))) {
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }
  return (imports, receiveInstance) => {
    instantiate(imports).then((result) => receiveInstance(result.instance, result.module), (error) => {
      console.warn('wren-golf: the game did not load:', error);
      Module.wren.failed('download');
    });
    return {};
  };
})();
// Called by emscripten's runtime when the game cannot go on: before it started, that is the
// WebAssembly that did not come (or a browser without it).
Module.onAbort = () => Module.wren.failed(typeof WebAssembly !== 'object' ? 'browser' :
                                          runtimeInitialized ? 'fault' : 'download');
