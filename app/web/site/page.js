// The page around the program (crown.js, crown.wasm): it shows the screen, feeds the keys and
// the taps, paces the program's sleeps, and tells what the program waits for. Nothing leaves
// the page: no requests beyond its own files, no cookies, no storage.
"use strict";

(function () {
  const Width = 320, Height = 200;
  // Sharp at 4:3: each screen pixel 5 wide and 6 tall, or a whole multiple of that.
  const BlockWidth = 5, BlockHeight = 6;
  const SharpWidth = Width * BlockWidth, SharpHeight = Height * BlockHeight;

  const address = new URLSearchParams(location.search);
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const statusLine = document.getElementById("status");
  const paceChoice = document.getElementById("pace");
  const consoleText = document.getElementById("console");

  // The screen at one byte a pixel becomes RGBA here, then 5 x 6 blocks on `sharp`, the picture
  // every view and screenshot is made from.
  const source = document.createElement("canvas");
  source.width = Width;
  source.height = Height;
  const sourceContext = source.getContext("2d");
  const image = sourceContext.createImageData(Width, Height);
  const imageWords = new Uint32Array(image.data.buffer);
  const sharp = document.createElement("canvas");
  sharp.width = SharpWidth;
  sharp.height = SharpHeight;
  const sharpContext = sharp.getContext("2d");
  sharpContext.imageSmoothingEnabled = false;
  const colours = new Uint32Array(256);
  let drawPending = false;
  let firstScreen = true;

  // The canvas at the largest whole multiple of 1600 x 1200 device pixels that fits, drawn
  // without smoothing; where none fits, the largest 4:3 size, filtered down from 1600 x 1200.
  function layout() {
    const box = stage.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const room = [Math.floor(box.width * ratio), Math.floor(box.height * ratio)];
    const multiple = Math.floor(Math.min(room[0] / SharpWidth, room[1] / SharpHeight));
    let width, height;
    if (multiple >= 1) {
      width = SharpWidth * multiple;
      height = SharpHeight * multiple;
    } else {
      width = Math.max(4, Math.min(room[0], Math.floor(room[1] * 4 / 3)) & ~3);
      height = width * 3 / 4;
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    draw();
  }

  function draw() {
    drawPending = false;
    const context = canvas.getContext("2d");
    const whole = canvas.width % SharpWidth === 0 && canvas.height % SharpHeight === 0;
    context.imageSmoothingEnabled = !whole;
    context.imageSmoothingQuality = "high";
    context.drawImage(sharp, 0, 0, canvas.width, canvas.height);
  }

  // The DAC's six bits widened as the program's PNG files widen them.
  function show(pixels, palette, now) {
    for (let i = 0; i < 256; ++i) {
      const r = Math.floor((palette[3 * i] * 255 + 31) / 63);
      const g = Math.floor((palette[3 * i + 1] * 255 + 31) / 63);
      const b = Math.floor((palette[3 * i + 2] * 255 + 31) / 63);
      colours[i] = 0xff000000 | b << 16 | g << 8 | r;  // RGBA bytes, little-endian words
    }
    for (let i = 0; i < Width * Height; ++i) imageWords[i] = colours[pixels[i]];
    sourceContext.putImageData(image, 0, 0);
    sharpContext.drawImage(source, 0, 0, SharpWidth, SharpHeight);
    if (firstScreen) {
      firstScreen = false;
      document.body.dataset.firstScreen = performance.now().toFixed(1);
    }
    if (now) {
      draw();
    } else if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }

  // The program's sleeps: a timer from a millisecond on, a message to the page itself below,
  // which comes back at once, without the timers' clamp of a few milliseconds.
  const channel = new MessageChannel();
  const woken = [];
  channel.port1.onmessage = function () { woken.shift()(); };
  function sleep(milliseconds, wakeUp) {
    if (milliseconds >= 1) {
      setTimeout(wakeUp, milliseconds);
    } else {
      woken.push(wakeUp);
      channel.port2.postMessage(0);
    }
  }

  let keyWaiter = null;
  function waitForKey(wakeUp) { keyWaiter = wakeUp; }
  // After a key reached the machine: a program waiting for one goes on, from the event loop.
  function wake() {
    const waiter = keyWaiter;
    keyWaiter = null;
    if (waiter) setTimeout(waiter, 0);
  }

  function state(name, wait, frame, text) {
    document.body.dataset.state = name;
    document.body.dataset.wait = wait;
    document.body.dataset.frame = frame;
    statusLine.textContent = text;
    document.title = "crown: " + text;
  }

  let runs = 0;
  function end(code, line1, line2, seconds, frames) {
    let text;
    if (line1 !== "") text = "the end";
    else if (code === 255) text = "ended by Ctrl+Break";
    else if (code === 0) text = "ended by Esc";
    else text = "ended with exit code " + code;
    document.body.dataset.exitCode = code;
    document.body.dataset.renderSeconds = seconds.toFixed(3);
    document.body.dataset.runs = ++runs;
    state("ended", Number(document.body.dataset.wait || 0), frames, text);
    if (line1 !== "") {
      document.getElementById("figure1").textContent = line1;
      document.getElementById("figure2").textContent = line2;
      document.getElementById("render-time").textContent =
        "Rendering took " + seconds.toFixed(3) + " s (" + frames +
        " frames, waits for Enter excluded).";
      document.getElementById("figures").hidden = false;
    }
    document.getElementById("again").hidden = false;
  }

  // The keys the program can see, as the window sends them: set-1 make codes, and the
  // characters the BIOS puts in its buffer.
  const Makes = { Enter: 0x1c, NumpadEnter: 0x1c, Escape: 0x01, Backspace: 0x0e, Space: 0x39,
                  ControlLeft: 0x1d, ControlRight: 0x1d };
  "1234567890".split("").forEach(function (d, i) { Makes["Digit" + d] = 0x02 + i; });
  [["QWERTYUIOP", 0x10], ["ASDFGHJKL", 0x1e], ["ZXCVBNM", 0x2c]].forEach(function (row) {
    row[0].split("").forEach(function (c, i) { Makes["Key" + c] = row[1] + i; });
  });
  function characterOf(event) {
    const code = event.code;
    if (code === "Enter" || code === "NumpadEnter") return event.ctrlKey ? 10 : 13;
    if (code === "Escape") return 27;
    if (code === "Backspace") return event.ctrlKey ? 127 : 8;
    if (code === "Space") return 32;
    if (event.altKey) return 0;
    if (code.startsWith("Key")) {
      const letter = code.charCodeAt(3);
      if (event.ctrlKey) return letter & 0x1f;
      return event.shiftKey !== event.getModifierState("CapsLock") ? letter : letter | 0x20;
    }
    if (code.startsWith("Digit") && !event.ctrlKey && !event.shiftKey) return code.charCodeAt(5);
    return 0;
  }

  let started = false;
  function running() { return started && document.body.dataset.state !== "ended"; }

  window.addEventListener("keydown", function (event) {
    if (!running() || event.metaKey) return;
    if (event.code === "Pause" || event.key === "Cancel") {
      // Pause and Break do not repeat on the PC; Pause alone is left to the browser.
      if (event.ctrlKey) {
        event.preventDefault();
        if (!event.repeat) Module._crown_page_break();
        wake();
      }
      return;
    }
    const make = Makes[event.code];
    if (make === undefined) return;
    if (event.target instanceof HTMLSelectElement && event.code !== "Escape") return;
    event.preventDefault();
    Module._crown_page_press(make, characterOf(event));
    wake();
  });
  window.addEventListener("keyup", function (event) {
    if (!running()) return;
    const make = Makes[event.code];
    if (make === undefined) return;
    Module._crown_page_release(make);
    wake();
  });
  // A click or a tap on the picture types Enter, so a phone can run it too.
  canvas.addEventListener("click", function () {
    if (!running()) return;
    Module._crown_page_press(Makes.Enter, 13);
    Module._crown_page_release(Makes.Enter);
    wake();
  });

  // The pace: ?pace=N or ?pace=max in the address, N in the program's range (where the second
  // figure shows it truly); by default a run of a minute.
  function paceFromAddress(minute) {
    const asked = address.get("pace");
    if (asked === null) return minute;
    if (asked === "max") return 0;
    const slowest = Module._crown_page_slowest_pace(), fastest = Module._crown_page_fastest_pace();
    if (/^[0-9]+$/.test(asked) && Number(asked) >= slowest && Number(asked) <= fastest) {
      return Number(asked);
    }
    consoleText.textContent += "?pace=" + asked + " is not " + slowest + " to " + fastest +
      " or max: a run of a minute instead\n";
    return minute;
  }
  function choosePaces(minute, chosen) {
    const choices = [[0, "full speed (max)"], [7970, "a 33 MHz 486 (7970)"],
                     [minute, "a minute's run (" + minute + ")"], [5000, "5000"],
                     [100000, "100000"], [800000, "800000"]];
    if (!choices.some(function (c) { return c[0] === chosen; })) choices.push([chosen, String(chosen)]);
    choices.sort(function (a, b) { return (a[0] || Infinity) - (b[0] || Infinity); });
    for (const choice of choices) {
      const option = document.createElement("option");
      option.value = choice[0];
      option.textContent = choice[1];
      option.selected = choice[0] === chosen;
      paceChoice.appendChild(option);
    }
  }
  paceChoice.addEventListener("change", function () {
    const figure = Number(paceChoice.value);
    Module._crown_page_set_pace(figure);
    const changed = new URL(location.href);
    changed.searchParams.set("pace", figure === 0 ? "max" : String(figure));
    history.replaceState(null, "", changed);
    paceChoice.blur();
  });

  // A screenshot of the picture as 1600 x 1200, 4:3, sharp.
  document.getElementById("shot").addEventListener("click", function (event) {
    event.currentTarget.blur();
    sharp.toBlob(function (blob) {
      const link = document.createElement("a");
      const now = new Date();
      const pad = function (n) { return String(n).padStart(2, "0"); };
      link.download = "crown-" + now.getFullYear() + "-" + pad(now.getMonth() + 1) + "-" +
        pad(now.getDate()) + "-" + pad(now.getHours()) + pad(now.getMinutes()) +
        pad(now.getSeconds()) + ".png";
      link.href = URL.createObjectURL(blob);
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    }, "image/png");
  });

  // ?rows=literal: the program's own rows. ?clock=HH:MM:SS.hh: its clock frozen there, as
  // crown --clock freezes it, so the screens are the same bytes every time.
  const literal = address.get("rows") === "literal" ? 1 : 0;
  function frozenClock() {
    const asked = address.get("clock");
    if (asked === null) return -1;
    const parts = /^([0-9]{2}):([0-9]{2}):([0-9]{2})\.([0-9]{2})$/.exec(asked);
    if (parts && Number(parts[1]) < 24 && Number(parts[2]) < 60 && Number(parts[3]) < 60) {
      return ((Number(parts[1]) * 60 + Number(parts[2])) * 60 + Number(parts[3])) * 100 +
        Number(parts[4]);
    }
    consoleText.textContent += "?clock=" + asked + " is not HH:MM:SS.hh: the time of day instead\n";
    return -1;
  }
  const clock = frozenClock();
  function start() {
    document.getElementById("again").hidden = true;
    document.getElementById("figures").hidden = true;
    consoleText.textContent = "";
    started = true;
    Module.ccall("crown_page_run", "number", ["number", "number", "number"],
                 [Number(paceChoice.value), literal, clock], { async: true });
  }
  document.getElementById("again").addEventListener("click", function (event) {
    event.currentTarget.blur();
    start();
  });

  window.addEventListener("resize", layout);
  window.Module = {
    noInitialRun: true,
    crownPage: { show: show, state: state, console: function (text) {
      consoleText.textContent += text;
    }, end: end, sleep: sleep, waitForKey: waitForKey },
    print: function (text) { consoleText.textContent += text + "\n"; },
    printErr: function (text) { consoleText.textContent += text + "\n"; },
    onRuntimeInitialized: function () {
      const minute = Module._crown_page_minute_figure();
      choosePaces(minute, paceFromAddress(minute));
      layout();
      start();
    },
  };
})();
