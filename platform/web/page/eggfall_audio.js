// The page's sound: decoding the game's Ogg Vorbis files, and the audio graph the web backend
// (web_audio.cpp) plays them through, with the mix's gains and a soft clip as the last guard.
//
// Decoding: the browser's own decoder where it reads Ogg Vorbis; where it cannot (some
// Safari versions), the game's own decoder, stb_vorbis compiled to wasm (eggfall_vorbis.js),
// fetched only then. "?decoder=wasm" in the page's address makes the page use its own
// decoder for every file, so that path can be heard and tested in any browser.
//
// Playing: each sound through its own gain, then the master gain, then a soft clip that
// leaves everything below its knee untouched and never lets the output pass the ceiling.
// (A compressor node would do the same job but raises everything by its makeup gain.) The
// browser starts a context only on the player's first touch or key; whatever the game started
// before that (its music) starts with it.
"use strict";

const EggfallAudio = (() => {
  const params = new URLSearchParams(window.location.search);
  const forceWasm = params.get("decoder") === "wasm";

  // ---- Decoding ----------------------------------------------------------------------------
  const buffers = [];
  const bufferIds = new Map();
  const decoded = [];  // what the test views show: name, decoder, channels, rate, frames
  let probe = null;
  let wasm = null;

  // Decoding and making buffers needs no running context; a one-sample offline context never
  // asks the player to start it. (Older Safari names it with a prefix.)
  function offline() {
    if (!probe) probe = new (window.OfflineAudioContext || window.webkitOfflineAudioContext)(2, 1, 44100);
    return probe;
  }

  function ownDecoder() {
    if (!wasm) {
      wasm = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "eggfall_vorbis.js";
        script.onload = () => EggfallVorbis().then(resolve, reject);
        script.onerror = () => reject(new Error("eggfall_vorbis.js could not load"));
        document.head.appendChild(script);
      });
    }
    return wasm;
  }

  async function decodeOwn(bytes) {
    const m = await ownDecoder();
    const data = new Uint8Array(bytes);
    const at = m._malloc(data.length);
    try {
      m.HEAPU8.set(data, at);
      if (!m._ef_vorbis_decode(at, data.length)) throw new Error(m.UTF8ToString(m._ef_vorbis_error()));
      const channels = m._ef_vorbis_channels();
      const frames = m._ef_vorbis_frames();
      const rate = m._ef_vorbis_rate();
      const buffer = offline().createBuffer(channels, Math.max(1, frames), rate);
      const first = m._ef_vorbis_samples() >> 2;
      const samples = m.HEAPF32.subarray(first, first + frames * channels);
      for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) out[i] = samples[i * channels + c];
      }
      return buffer;
    } finally {
      m._ef_vorbis_release();
      m._free(at);
    }
  }

  // The stream's own length in samples: the granule position of its last Ogg page.
  function oggLength(bytes) {
    const b = new Uint8Array(bytes);
    for (let i = b.length - 27; i >= 0; --i) {
      if (b[i] === 0x4f && b[i + 1] === 0x67 && b[i + 2] === 0x67 && b[i + 3] === 0x53) {
        const v = new DataView(bytes, i + 6, 8);
        return v.getUint32(0, true) + v.getUint32(4, true) * 4294967296;
      }
    }
    return -1;
  }

  // Decodes a sound file and keeps it under `name` for the game. Rejects when neither decoder
  // can read it; the game then says so once and plays on without it.
  async function decode(name, bytes) {
    let buffer = null;
    let decoder = "wasm";
    if (!forceWasm) {
      try {
        // The callback form, which every browser has; the bytes are copied, since decoding
        // takes them over and the own decoder may still need them.
        buffer = await new Promise((resolve, reject) => {
          const pending = offline().decodeAudioData(bytes.slice(0), resolve, reject);
          if (pending && pending.catch) pending.catch(reject);
        });
        decoder = "browser";
        // A browser whose support is partial may decode a stream short or long: more than a
        // few milliseconds off its own length, the page's decoder does it instead.
        const length = oggLength(bytes);
        if (length > 0 && buffer.sampleRate === 44100 && Math.abs(buffer.length - length) > 1024) buffer = null;
      } catch (e) {
        buffer = null;
      }
    }
    if (!buffer) buffer = await decodeOwn(bytes);
    buffers.push(buffer);
    bufferIds.set(name, buffers.length - 1);
    decoded.push({name, decoder, channels: buffer.numberOfChannels, rate: buffer.sampleRate,
      frames: buffer.length});
  }

  // ---- Playing -----------------------------------------------------------------------------
  const voices = new Map();  // voice -> {source, gain}
  const waiting = new Map();
  let settings = {master: 1, ceiling: 1, knee: 1};
  let actx = null;
  let input = null;   // the master gain every voice feeds
  let meter = null;   // taps the output for the test views
  let gestured = false;
  let systemSuspended = false;

  // Identity up to the knee, then a smooth bend that reaches the ceiling and stays there.
  function softClipCurve(knee, ceiling) {
    const n = 8193;
    const curve = new Float32Array(n);
    const room = Math.max(1e-6, ceiling - knee);
    for (let i = 0; i < n; ++i) {
      const x = (2 * i) / (n - 1) - 1;
      const a = Math.abs(x);
      const y = a <= knee ? a : knee + room * Math.tanh((a - knee) / room);
      curve[i] = Math.sign(x) * y;
    }
    return curve;
  }

  function buildGraph() {
    input = actx.createGain();
    input.gain.value = settings.master;
    const clip = actx.createWaveShaper();
    clip.curve = softClipCurve(settings.knee, settings.ceiling);
    clip.oversample = "none";
    meter = actx.createAnalyser();
    meter.fftSize = 2048;
    input.connect(clip);
    clip.connect(actx.destination);
    clip.connect(meter);
  }

  function startSource(voice, buffer, loop, offset, gain) {
    const b = buffers[buffer];
    const s = actx.createBufferSource();
    s.buffer = b;
    s.loop = loop;
    const g = actx.createGain();
    g.gain.value = gain;
    s.connect(g);
    g.connect(input);
    s.start(0, loop ? offset % b.duration : Math.min(offset, b.duration));
    const v = {source: s, gain: g, buffer};
    s.onended = () => {
      if (voices.get(voice) === v) voices.delete(voice);
    };
    voices.set(voice, v);
  }

  function unlock() {
    gestured = true;
    try {
      if (!actx) {
        actx = new (window.AudioContext || window.webkitAudioContext)();
        buildGraph();
        for (const [voice, w] of waiting) startSource(voice, w.buffer, w.loop, w.offset, w.gain);
        waiting.clear();
      }
      if (actx.state !== "running" && !systemSuspended) actx.resume();
    } catch (e) {
      console.warn("eggfall: no sound: " + e);
    }
  }

  const audio = {
    decode,
    unlock,
    // The mix's settings, from the game (platform/sound_mix.hpp): linear gains.
    setup(master, ceiling, knee) {
      settings = {master, ceiling, knee};
      if (input) input.gain.value = master;
    },
    bufferId(name) {
      const id = bufferIds.get(name);
      return id === undefined ? -1 : id;
    },
    duration(id) { return buffers[id] ? buffers[id].duration : 0; },
    time() { return actx ? actx.currentTime : 0; },
    unlocked() { return gestured && actx !== null; },
    start(voice, buffer, loop, offset, gain) {
      audio.stop(voice);
      if (!buffers[buffer]) return;
      if (!actx) {
        waiting.set(voice, {buffer, loop, offset, gain});
        return;
      }
      startSource(voice, buffer, loop, offset, gain);
    },
    stop(voice) {
      waiting.delete(voice);
      const v = voices.get(voice);
      if (!v) return;
      voices.delete(voice);
      try { v.source.stop(); } catch (e) { /* already ended */ }
      v.source.disconnect();
      v.gain.disconnect();
    },
    suspend(flag) {
      systemSuspended = flag;
      if (!actx) return;
      if (flag) actx.suspend(); else actx.resume();
    },
    state() { return actx ? actx.state : "none"; },

    // Read-only views for the browser test.
    decodedSounds() { return decoded.map((d) => ({...d})); },
    // The sounds whose sources are playing now, by name, songs included.
    playing() {
      const names = [];
      for (const v of voices.values()) {
        const name = [...bufferIds].find(([, id]) => id === v.buffer);
        if (name) names.push(name[0]);
      }
      return names;
    },
    // The output's level just now: root mean square and peak of the last 2048 samples.
    outputLevel() {
      if (!meter) return {rms: 0, peak: 0};
      const x = new Float32Array(meter.fftSize);
      meter.getFloatTimeDomainData(x);
      let sum = 0;
      let peak = 0;
      for (const v of x) {
        sum += v * v;
        peak = Math.max(peak, Math.abs(v));
      }
      return {rms: Math.sqrt(sum / x.length), peak};
    },
  };
  return audio;
})();
