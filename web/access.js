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
    box.close = function () {
      box.remove();
      var c = document.getElementById('canvas');
      if (c) c.focus();
    };
    box.addEventListener('keydown', function (e) {
      e.stopPropagation();  // typing here is no play
      if (e.key === 'Escape') box.close();
    });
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

  window.corridorsAccess = {
    backup: function (code) {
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

    restore: function () {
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
      button(box.row, 'Check', function () {
        pending = t.value;
        box.close();
        if (window.Module && Module._corridors_restore_offered) Module._corridors_restore_offered();
      });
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
