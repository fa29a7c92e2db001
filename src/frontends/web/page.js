// The page's side of the web frontend, run before the game's own script: the canvas, the
// keyboard, gamepads, Web Audio, the files kept in the browser, the colours setting and the "game
// over" page. The game calls in
// through Module.wren; the keyboard and the audio call the game's exported functions.
'use strict';

Module.wren = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const status = document.getElementById('status');
  const fullScreenButton = document.getElementById('full-screen');

  // The directory the game plays in: the hole files and the hall of fame, kept in IndexedDB.
  const directory = '/wren';
  const holeFile = /^HOLE[0-9]+\.DAT$/;

  let wake = null;  // the game's wait for a key or a change of size, while it waits
  let over = false;
  let saving = Promise.resolve();
  let savedOnce = false;
  let storageError = null;

  // For the tests and the figures: when the first frame was drawn, how many have been, and how
  // many blocks of samples have sounded.
  const frames = {first: null, count: 0};
  const sound = {blocks: 0, rate: 0};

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

  function draw(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const data = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    context.putImageData(new ImageData(data, width, height), 0, 0);
    if (frames.first === null) {
      frames.first = performance.now();
      status.hidden = true;
    }
    frames.count++;
  }

  window.addEventListener('resize', wakeGame);

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // The buttons show for a while after the mouse moves, then leave the picture alone.
  let buttonTimer = null;
  window.addEventListener('mousemove', () => {
    if (over) return;
    const buttons = [fullScreenButton, document.getElementById('palette')];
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

  // Browsers let a page sound only once the player has pressed a key or clicked.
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

  window.addEventListener('pointerdown', startAudio);
  window.addEventListener('keydown', (event) => {
    startAudio();
    if (over || !runtimeInitialized) return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                      (event.metaKey ? 8 : 0) |
                      (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
    const use = Module.ccall('wren_web_key', 'number', ['string', 'string', 'number'],
                             [event.code || '', event.key || '', modifiers]);
    if (use === 0) return;
    event.preventDefault();
    if (use === 2) {
      if (!event.repeat) toggleFullScreen();
    } else {
      wakeGame();
    }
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
    paletteButton.setAttribute('aria-pressed', name === 'clear' ? 'true' : 'false');
  }
  showPalette(storedPalette());
  paletteButton.addEventListener('click', () => {
    const name = storedPalette() === 'clear' ? 'classic' : 'clear';
    try {
      localStorage.setItem(paletteKey, name);
    } catch (e) {
      // Not kept, but shown all the same.
    }
    showPalette(name);
    if (runtimeInitialized) Module._wren_web_palette(name === 'clear' ? 1 : 0);
    paletteButton.blur();
  });

  // ---- Files

  // The hall of fame lives in IndexedDB. The game writes it whole to a new file and renames that
  // over the old one; a save stores the directory's changes in one IndexedDB transaction, so the
  // stored board is always either the old one or the new one.
  function loadFiles() {
    FS.mkdir(directory);
    FS.mount(IDBFS, {}, directory);
    addRunDependency('wren-files');
    FS.syncfs(true, (error) => {
      if (error) {
        storageError = error;
        console.warn('wren-golf: the hall of fame cannot be kept in this browser:', error);
      }
      // The courses are the page's own: they replace any that an older page left. Dated long ago,
      // they are stored once and not again after every start.
      for (const name of FS.readdir('/courses')) {
        if (!holeFile.test(name)) continue;
        const path = directory + '/' + name;
        FS.writeFile(path, FS.readFile('/courses/' + name));
        FS.utime(path, 0, 0);
      }
      removeRunDependency('wren-files');
    });
  }

  function saveFiles() {
    saving = saving.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) {
          storageError = error;
          console.warn('wren-golf: the hall of fame could not be stored:', error);
        } else {
          savedOnce = true;
        }
        resolve();
      });
    }));
    return saving;
  }

  // ---- The address and the end

  // The game's arguments: the replay after the "#", whether to jump to its end ("?fast"), and the
  // colours of the page's setting.
  function argumentsOfAddress() {
    const replay = location.hash.length > 1 ? location.hash.slice(1) : '';
    return [replay, new URLSearchParams(location.search).has('fast') ? 'fast' : '', storedPalette()];
  }

  // A new replay pasted into the address plays from the start.
  window.addEventListener('hashchange', () => location.reload());

  function gameOver(exitStatus, message, recording) {
    over = true;
    if (audio) audio.close();
    canvas.hidden = true;
    fullScreenButton.hidden = true;
    paletteButton.hidden = true;
    status.hidden = true;
    if (document.fullscreenElement) document.exitFullscreen();
    const said = document.getElementById('over-message');
    said.textContent = message ||
        (storageError ? 'This browser did not let the page keep the hall of fame.' : '');
    said.hidden = said.textContent === '';
    const again = document.getElementById('again');
    again.href = location.pathname;
    const watch = document.getElementById('watch');
    watch.href = location.pathname + '#' + recording;
    watch.hidden = recording === '';
    document.getElementById('over').hidden = false;
    again.focus();
    document.title = 'Game over - Wren Memorial Miniature Golf';
  }

  function failed(what) {
    over = true;
    canvas.hidden = true;
    status.hidden = false;
    status.textContent = 'The game could not run in this browser: ' + what;
  }

  return {
    canvasSize, draw, nextFrame, nextEvent, pause, audioRate, loadFiles, saveFiles, argumentsOfAddress, gameOver,
    failed,
    // For the tests and the figures: frames drawn, whether the game waits for a key now, whether
    // a save has reached the browser's storage.
    frames, sound, padLooks, waiting: () => wake !== null, saved: () => savedOnce,
    audioState: () => audio ? audio.state : 'none',
  };
})();

Module.arguments = Module.wren.argumentsOfAddress();
// After the courses embedded in the page have been laid out in its memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => Module.wren.loadFiles());
Module.onAbort = (what) => Module.wren.failed(String(what));
