// The page's side of keeping progress: the backup code offered to share, copy or save as
// a file; a box to paste a code in or choose a saved file, handed to the game (which
// shows what it would change and asks); storage the browser promises to keep after the
// first win, and where it will not promise, a one-time nudge; the audio guide's words in
// a hidden aria-live region, and its one-time offer at the first Tab. Called by the game
// (src/platform/web/web_services.cpp, web_main.cpp).
(function () {
  'use strict';
  var NUDGED = 'corridors/storage-nudge';
  var OFFERED = 'corridors/audio-guide-offered';
  var live = null;
  var pending = '';
  var asked = false;

  var css = document.createElement('style');
  css.textContent =
    '.cx-box{position:fixed;inset:0;z-index:20;display:flex;align-items:center;justify-content:center;' +
    'background:rgba(15,18,41,.6);font:16px system-ui,sans-serif}' +
    '.cx-card{background:#fff;color:#23263A;border-radius:16px;padding:20px;width:min(90vw,420px);box-sizing:border-box}' +
    '.cx-card h2{margin:0 0 12px;font-size:22px}.cx-card textarea{width:100%;height:120px;box-sizing:border-box;' +
    'font:13px monospace;word-break:break-all}.cx-row{display:flex;flex-wrap:wrap;gap:8px;margin-top:12px}' +
    '.cx-row button,.cx-row label{min-height:48px;min-width:48px;padding:0 16px;border:0;border-radius:24px;' +
    'background:#3B5BDB;color:#fff;font:bold 16px system-ui,sans-serif;display:inline-flex;align-items:center;cursor:pointer}' +
    '.cx-row button:focus-visible,.cx-row label:focus-within{outline:3px solid #23263A;outline-offset:2px}' +
    '.cx-note{position:fixed;left:8px;right:8px;top:8px;z-index:15;pointer-events:none;background:#fff;color:#23263A;border-radius:12px;' +
    'padding:12px;font:15px system-ui,sans-serif;display:flex;gap:8px;align-items:center}' +
    '.cx-note button{pointer-events:auto;min-height:48px;padding:0 16px;border:0;border-radius:24px;background:#3B5BDB;color:#fff;font-weight:bold}';
  document.head.appendChild(css);

  function button(row, text, onClick) {
    var b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.onclick = onClick;
    row.appendChild(b);
    return b;
  }

  // A dialog over the game; Escape or Close takes it away and gives the keys back.
  function dialog(id, title) {
    var old = document.getElementById(id);
    if (old) old.remove();
    var box = document.createElement('div');
    box.id = id;
    box.className = 'cx-box';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-label', title);
    var card = document.createElement('div');
    card.className = 'cx-card';
    var h = document.createElement('h2');
    h.textContent = title;
    card.appendChild(h);
    box.appendChild(card);
    var row = document.createElement('div');
    row.className = 'cx-row';
    // Keys belong to the box while it shows (typing here is no play): caught on the way
    // down, before the game's own listener on the window sees them.
    function keys(e) {
      if (!box.contains(e.target) && e.target !== document.body) return;
      e.stopImmediatePropagation();
      if (e.key === 'Escape') box.close();
    }
    window.addEventListener('keydown', keys, true);
    box.close = function () {
      window.removeEventListener('keydown', keys, true);
      box.remove();
      var c = document.getElementById('canvas');
      if (c) c.focus();
    };
    box.card = card;
    box.row = row;
    document.body.appendChild(box);
    return box;
  }

  function textArea(card, value, label) {
    var t = document.createElement('textarea');
    t.value = value;
    t.setAttribute('aria-label', label);
    t.spellcheck = false;
    card.appendChild(t);
    return t;
  }


  // ---- backup codes, as the game writes them (src/game/progress_backup.h, the key table
  // of src/game/backup_keys.cpp): CORRIDORS-1-<base64url of sorted "KEY=VALUE\n" lines>-<CRC-32>
  var B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  var MODES = [['Easy', 'EASY', 20], ['Normal', 'NORMAL', 20], ['Hard', 'HARD', 20]];
  var MANY = 2147483647;
  function crc32(bytes) {
    var c = -1;
    for (var i = 0; i < bytes.length; i++) {
      c ^= bytes[i];
      for (var k = 0; k < 8; k++) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
    }
    return ('0000000' + ((~c) >>> 0).toString(16)).slice(-8);
  }
  function b64(bytes) {
    var out = '', acc = 0, bits = 0;
    for (var i = 0; i < bytes.length; i++) {
      acc = ((acc << 8) | bytes[i]) & 0xFFFFFF;
      bits += 8;
      while (bits >= 6) { bits -= 6; out += B64[(acc >> bits) & 63]; }
    }
    if (bits > 0) out += B64[(acc << (6 - bits)) & 63];
    return out;
  }
  function unb64(text) {
    var out = [], acc = 0, bits = 0;
    for (var i = 0; i < text.length; i++) {
      var v = B64.indexOf(text[i]);
      if (v < 0) return null;
      acc = ((acc << 6) | v) & 0xFFFFFF;
      bits += 6;
      if (bits >= 8) { bits -= 8; out.push((acc >> bits) & 255); }
    }
    return bits < 6 ? out : null;
  }
  function ascii(s) { var a = []; for (var i = 0; i < s.length; i++) a.push(s.charCodeAt(i) & 255); return a; }
  function sortedKeys(o) { return Object.keys(o).sort(function (a, b) { return a < b ? -1 : a > b ? 1 : 0; }); }
  function encode(store) {
    var lines = sortedKeys(store).map(function (k) { return k + '=' + store[k] + '\n'; }).join('');
    var bytes = ascii(lines);
    return 'CORRIDORS-1-' + b64(bytes) + '-' + crc32(bytes);
  }
  function dayOk(n) {
    var y = Math.floor(n / 10000), m = Math.floor(n / 100) % 100, d = n % 100;
    var t = new Date(Date.UTC(y, m - 1, d));
    return y >= 1 && y <= 9999 && t.getUTCFullYear() % 10000 === y % 10000 && t.getUTCMonth() === m - 1 && t.getUTCDate() === d;
  }
  // The whole a best run's or an own maze's key belongs to (RUN_EASY0, OWN3), or null.
  function group(key) {
    var m = /^(RUN_([A-Z]+?)(0|[1-9][0-9]{0,8}))_(T|S|N|[0-9]+)$/.exec(key);
    if (m) {
      for (var i = 0; i < MODES.length; i++) if (MODES[i][1] === m[2] && +m[3] < MODES[i][2]) return m[1];
    }
    m = /^(RUN_DAILY[0-9]{8})_(T|S|N|[0-9]+)$/.exec(key);
    if (m) return m[1];
    m = /^(OWN(0|[1-9][0-9]?))_[A-Z0-9]+$/.exec(key);
    return m && +m[2] < 50 ? m[1] : null;
  }
  // Whether a restore without replace takes the code's group: a better best run (time,
  // then slides) or one where none is kept; an own maze into a free slot.
  function takesGroup(g, store, values) {
    if (g.indexOf('OWN') === 0) return !store[g + '_SIZE'];
    if (!Object.prototype.hasOwnProperty.call(store, g + '_N')) return true;
    var t = store[g + '_T'] || 0, s = store[g + '_S'] || 0, it = values[g + '_T'] || 0, is = values[g + '_S'] || 0;
    return it < t || (it === t && is < s);
  }
  // [low, high, merge, what] of a key the game stores, or null.
  function keyInfo(key) {
    var fixed = { SETTINGS_MUSIC_VOLUME: [0, 100, 'in', 'Music volume'], SETTINGS_SFX_VOLUME: [0, 100, 'in', 'Effects volume'],
      SETTINGS_JOYSTICK_SIDE: [0, 1, 'in', 'Joystick side'], SETTINGS_JOYSTICK: [0, 1, 'in', 'Joystick'],
      SETTINGS_HIGH_CONTRAST: [0, 1, 'in', 'High contrast'], SETTINGS_REDUCED_MOTION: [0, 1, 'in', 'Reduced motion'],
      SETTINGS_AUDIO_GUIDE: [0, 1, 'in', 'Audio guide'], IS__GUIDE: [0, 1, 'low', 'Guide'],
      Hint_Count: [0, MANY, 'high', 'Hints'], DAILY_DAYS: [0, MANY, 'high', 'Daily mazes won'],
      SETTINGS_QUICK_START: [0, 1, 'in', 'Quick start'], SETTINGS_HAPTICS: [0, 1, 'in', 'Vibration'],
      TIP_QUICK_START: [0, 1, 'high', 'Quick start tip seen'], LAST_MODE_PLAYED: [-MANY - 1, MANY, 'in', 'Last mode played'],
      LAB_WIDTH: [-MANY - 1, MANY, 'in', 'Maze lab width'], LAB_HEIGHT: [-MANY - 1, MANY, 'in', 'Maze lab height'],
      LAB_STRAIGHT: [-MANY - 1, MANY, 'in', 'Maze lab straightness'], LAB_LOOPS: [-MANY - 1, MANY, 'in', 'Maze lab loops'],
      LAB_SEED: [-MANY - 1, MANY, 'in', 'Maze lab seed'] };
    if (Object.prototype.hasOwnProperty.call(fixed, key)) return fixed[key];
    var m, g = group(key);
    if (g) return [-MANY - 1, MANY, 'group', (g[0] === 'R' ? 'Best run ' : 'Own maze ') + g];
    m = null;
    for (var i = 0; i < MODES.length; i++) {
      var name = MODES[i][0], id = MODES[i][1], count = MODES[i][2];
      if (key === 'LEVEL_' + id) return [0, count, 'high', name + ' levels completed'];
      var bases = [['LEVEL_', 'high', ' stars'], ['BEST_TIME_', 'record', ' best time'], ['BEST_SLIDES_', 'record', ' fewest slides']];
      for (var b = 0; b < bases.length; b++) {
        m = new RegExp('^' + bases[b][0] + id + '(0|[1-9][0-9]{0,8})$').exec(key);
        if (m && +m[1] < count) return [0, MANY, bases[b][1], name + ' ' + (+m[1] + 1) + bases[b][2]];
      }
    }
    m = /^DAILY_(TIME|SLIDES|STARS)([1-9][0-9]{0,8})$/.exec(key);
    if (m && dayOk(+m[2])) {
      var date = m[2].slice(0, 4) + '-' + m[2].slice(4, 6) + '-' + m[2].slice(6);
      return [0, MANY, m[1] === 'STARS' ? 'high' : 'record', 'Daily ' + date + ' ' +
        { TIME: 'best time', SLIDES: 'fewest slides', STARS: 'stars' }[m[1]]];
    }
    return null;
  }
  // {values} or {error}, with the game's words.
  function decode(text) {
    var code = String(text).replace(/[ \t\r\n]/g, '');
    if (code.indexOf('CORRIDORS-') !== 0) return { error: 'this is not a backup code (it starts with CORRIDORS-)' };
    var dash = code.indexOf('-', 10), format = dash > 10 ? code.slice(10, dash) : '';
    if (!/^[0-9]{1,11}$/.test(format) || +format < 1) return { error: 'the backup code has no format number' };
    if (+format > 1) return { error: 'the backup code was made by a newer version of the game (format ' + +format + '); update the game to restore it' };
    var last = code.lastIndexOf('-'), check = last > dash ? code.slice(last + 1) : '';
    if (!/^[0-9a-fA-F]{8}$/.test(check)) return { error: 'the backup code is incomplete: its check is missing' };
    var bytes = unb64(code.slice(dash + 1, last));
    if (!bytes) return { error: 'the backup code is damaged (bad characters)' };
    if (crc32(bytes) !== check.toLowerCase()) return { error: "the backup code's check does not match: it is damaged or incomplete" };
    var payload = String.fromCharCode.apply(null, bytes), values = {}, at = 0;
    while (at < payload.length) {
      var nl = payload.indexOf('\n', at);
      if (nl < 0) return { error: 'the backup code is damaged (an unfinished line)' };
      var line = payload.slice(at, nl), eq = line.indexOf('=');
      at = nl + 1;
      var key = line.slice(0, eq), v = line.slice(eq + 1);
      if (eq <= 0 || !/^-?[0-9]{1,10}$/.test(v) || +v > MANY || +v < -MANY - 1) return { error: 'the backup code holds a line that is no KEY=VALUE' };
      var info = keyInfo(key);
      if (!info) return { error: 'the backup code holds an unknown key: ' + key };
      if (+v < info[0] || +v > info[1]) return { error: "the backup code's value " + +v + ' of ' + key + ' is outside ' + info[0] + '..' + info[1] };
      if (Object.prototype.hasOwnProperty.call(values, key)) return { error: 'the backup code holds ' + key + ' twice' };
      values[key] = +v;
    }
    return { values: values };
  }
  function shown(key, v) {
    if (key.indexOf('TIME') < 0 || v <= 0) return String(v);
    var t = Math.floor(v / 100), s = Math.floor(t / 10) % 60;
    return Math.floor(t / 600) + ':' + (s < 10 ? '0' : '') + s + '.' + (t % 10);
  }
  // What restoring would write: [{key, after, text}], merged as the game merges.
  function plan(store, values, replace) {
    var taken = {};
    return sortedKeys(values).map(function (key) {
      var info = keyInfo(key), v = values[key], has = Object.prototype.hasOwnProperty.call(store, key), b = store[key], after = v;
      if (info[2] === 'group') {
        var g = group(key);
        if (!(g in taken)) taken[g] = replace || takesGroup(g, store, values);
        if (!taken[g] || (has && b === v)) return null;
        var says = /_T$/.test(key) || /_SIZE$/.test(key);
        return { key: key, after: v, text: says ? info[3] + ': taken from the code' : '' };
      }
      if (!replace && has) {
        if (info[2] === 'high') after = Math.max(b, v);
        else if (info[2] === 'low') after = Math.min(b, v);
        else if (info[2] === 'record') after = b <= 0 ? v : v <= 0 ? b : Math.min(b, v);
      }
      return has && b === after ? null : { key: key, after: after, text: info[3] + ': ' + (has ? shown(key, b) : 'none') + ' -> ' + shown(key, after) };
    }).filter(Boolean);
  }

  var entered = '', field = null;  // the code box's last code; the game's text field's <input>
  // Text for the game's focused text field, a character at a time ('\b' is Backspace).
  function type(text) {
    if (!window.Module || !Module._corridors_type) return;
    for (var i = 0; i < text.length; i++) {
      var c = text.codePointAt(i);
      if (c > 0xFFFF) i++;  // the pair's second half
      Module._corridors_type(c);
    }
  }

  window.corridorsAccess = {
  encode: encode, decode: decode, plan: plan,
    backup: function (store) {
      var code = encode(store);
      var box = dialog('cx-backup', 'Back up progress');
      var t = textArea(box.card, code, 'Backup code');
      t.readOnly = true;
      box.card.appendChild(box.row);
      var file = new Blob([code + '\n'], { type: 'text/plain' });
      if (navigator.share) {
        button(box.row, 'Share', function () {
          navigator.share({ title: 'Corridors backup', text: code }).catch(function () {});
        });
      }
      button(box.row, 'Copy', function (e) {
        var b = e.currentTarget;
        var done = function () { b.textContent = 'Copied'; };
        if (navigator.clipboard) navigator.clipboard.writeText(code).then(done, function () { t.select(); });
        else t.select();
      });
      button(box.row, 'Save as a file', function () {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = 'corridors-backup.txt';
        document.body.appendChild(a);
        a.click();
        setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
      });
      button(box.row, 'Close', box.close).focus();
    },

    restore: function (store) {
      var box = dialog('cx-restore', 'Restore progress');
      var t = textArea(box.card, '', 'Backup code');
      t.placeholder = 'Paste a backup code here';
      box.card.appendChild(box.row);
      var label = document.createElement('label');
      label.textContent = 'Choose a file';
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.txt,text/plain';
      input.style.cssText = 'position:absolute;opacity:0;width:1px;height:1px';
      input.onchange = function () {
        var f = input.files && input.files[0];
        if (!f || f.size > 1 << 20) return;  // a backup is a few kilobytes
        f.text().then(function (s) { t.value = s.trim(); });
      };
      label.appendChild(input);
      box.row.appendChild(label);
      var out = document.createElement('div');
      out.id = 'cx-plan';
      out.setAttribute('role', 'status');
      out.style.cssText = 'white-space:pre-line;margin-top:12px;max-height:30vh;overflow:auto';
      box.card.insertBefore(out, box.row);
      var replace = false, decoded = null, apply = null, mode = null;
      function show() {
        decoded = decode(t.value);
        apply.hidden = mode.hidden = true;
        if (decoded.error) { out.textContent = 'This code cannot be restored: ' + decoded.error; return; }
        var changes = plan(store, decoded.values, replace);
        out.textContent = !changes.length ? 'Nothing to change: this device already holds everything in the code.'
          : (replace ? 'Taking the code as it is would change:\n' : 'Restoring would change:\n') +
            changes.filter(function (c) { return c.text; }).map(function (c) { return c.text; }).join('\n');
        apply.hidden = !changes.length;
        mode.hidden = false;
        mode.textContent = replace ? 'Keep the best' : 'Replace';
        apply.onclick = function () {
          var w = {};
          changes.forEach(function (c) { w[c.key] = c.after; });
          pending = JSON.stringify(w);
          box.close();
          if (window.Module && Module._corridors_restore_apply) Module._corridors_restore_apply();
        };
      }
      button(box.row, 'Check', show);
      apply = button(box.row, 'Restore', null);
      mode = button(box.row, 'Replace', function () { replace = !replace; show(); });
      apply.hidden = mode.hidden = true;
      input.addEventListener('change', function () { setTimeout(show, 300); });
      button(box.row, 'Close', box.close);
      t.focus();
    },

    // The audio guide's line, read by screen readers; the same text twice is said twice.
    say: function (text) {
      if (!live) {
        live = document.createElement('div');
        live.id = 'cx-live';
        live.setAttribute('aria-live', 'polite');
        live.setAttribute('role', 'status');
        live.style.cssText = 'position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap';
        document.body.appendChild(live);
      }
      live.textContent = '';
      live.textContent = text;
      window.corridorsAccess.said = (window.corridorsAccess.said || 0) + 1;
    },

    takeRestore: function () {
      var t = pending;
      pending = '';
      return t;
    },

    // The menu's "Enter code": the browser's own text box (the phone's keyboard, paste).
    // Open hands the code to the game, which opens its maze or answers the decoder's line.
    code: function () {
      var box = dialog('cx-code', 'Enter code');
      var t = document.createElement('input');
      t.id = 'cx-code-text';
      t.setAttribute('aria-label', 'Maze code');
      t.setAttribute('autocomplete', 'off');
      t.setAttribute('autocapitalize', 'characters');
      t.spellcheck = false;
      t.maxLength = 600;
      t.placeholder = 'e.g. 10H2-K';
      t.style.cssText = 'width:100%;box-sizing:border-box;font:bold 24px sans-serif;padding:12px;margin:8px 0';
      // What a code holds, as the game's own field takes it: Crockford's symbols, hyphens.
      t.addEventListener('input', function () {
        var v = t.value.toUpperCase().replace(/[^0-9A-TV-Z-]/g, '');
        if (v !== t.value) t.value = v;
        out.textContent = '';
      });
      // In a form: the box keeps its keys from every listener, Enter still submits.
      var form = document.createElement('form');
      form.appendChild(t);
      form.onsubmit = function (e) { e.preventDefault(); open(); };
      box.card.appendChild(form);
      var out = document.createElement('div');
      out.id = 'cx-code-error';
      out.setAttribute('role', 'alert');
      out.style.cssText = 'color:#C2540A;font-weight:bold;min-height:1.2em';  // 4.6 : 1 on white
      box.card.appendChild(out);
      box.card.appendChild(box.row);
      function open() {
        entered = t.value;
        var why = window.Module && Module._corridors_open_code ? Module.UTF8ToString(Module._corridors_open_code()) : '';
        if (!why) { box.close(); return; }
        out.textContent = why;
        t.focus();
      }
      button(box.row, 'Back', box.close);
      button(box.row, 'Open', open);
      t.focus();
    },
    takeCode: function () { return entered; },

    // A text field of the game has the keyboard (on, and where, in CSS pixels; off lets go):
    // a see-through <input> over it takes the focus, so a phone opens its own keyboard and
    // paste works. It keeps one blank, so a phone's Backspace deletes something and says so.
    textInput: function (on, x, y, w, h) {
      if (!field) {
        field = document.createElement('input');
        field.setAttribute('autocomplete', 'off');
        field.setAttribute('aria-label', 'Text');
        field.spellcheck = false;
        field.style.cssText = 'position:fixed;opacity:0;border:0;padding:0;font-size:16px;pointer-events:none';
        field.value = ' ';
        field.addEventListener('input', function (e) {
          var v = field.value;
          type(String(e.inputType).indexOf('delete') === 0 ? '\b' : v.charAt(0) === ' ' ? v.slice(1) : v);
          field.value = ' ';
        });
        document.body.appendChild(field);
      }
      if (!on) { field.blur(); return; }
      field.style.left = x + 'px'; field.style.top = y + 'px';
      field.style.width = w + 'px'; field.style.height = h + 'px';
      if (document.activeElement !== field) field.focus({ preventScroll: true });
    },

    // The game's Paste button: the clipboard's text, typed into its field. A refusal pastes nothing.
    paste: function () {
      var c = navigator.clipboard;
      if (c && c.readText) c.readText().then(type, function () {});
    },

    // After the first win. A browser that does not promise (Safari deletes the storage of
    // sites not visited for a week) gets one nudge, ever.
    keep: function () {
      if (asked) return;
      asked = true;
      if (!navigator.storage || !navigator.storage.persist) return;
      navigator.storage.persist().then(function (kept) {
        window.corridorsAccess.persisted = kept;
        var installed = window.matchMedia && window.matchMedia('(display-mode: standalone)').matches;
        var seen = false;
        try { seen = localStorage.getItem(NUDGED) === '1'; } catch (e) {}
        if (kept || installed || seen) return;
        try { localStorage.setItem(NUDGED, '1'); } catch (e) {}
        var note = document.createElement('div');
        note.id = 'cx-nudge';
        note.className = 'cx-note';
        note.setAttribute('role', 'status');
        var p = document.createElement('span');
        p.textContent = 'This browser may clear your progress if you stay away for a while. ' +
          'Add Corridors to your Home Screen, or back it up in Settings.';
        note.appendChild(p);
        button(note, 'OK', function () { note.remove(); });
        document.body.appendChild(note);
      }, function () {});
    }
  };
  // Keyboard play: the first Tab offers the audio guide, once.
  document.addEventListener('keydown', function (e) {
    if (e.key !== 'Tab') return;
    var seen = false;
    try { seen = localStorage.getItem(OFFERED) === '1'; } catch (x) {}
    if (seen || !window.Module || !Module._corridors_audio_guide) return;
    try { localStorage.setItem(OFFERED, '1'); } catch (x) {}
    e.preventDefault();
    var box = dialog('cx-guide', 'Audio guide');
    var p = document.createElement('p');
    p.textContent = 'The audio guide says at each stop which ways are open and where the exit lies. Turn it on?';
    box.card.appendChild(p);
    box.card.appendChild(box.row);
    button(box.row, 'Turn on', function () { Module._corridors_audio_guide(1); box.close(); }).focus();
    button(box.row, 'Not now', box.close);
  });
})();
