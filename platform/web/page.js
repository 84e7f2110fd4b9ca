// The page side of the web layer: the DOM elements of the forms and controls, the queue of the
// user's input that the program's message loop takes from, moving windows by their title bars,
// the menus, modality and the grids' drawing. What happens on input is decided in C++: every
// listener here only posts a message.
var LP = {
  // Elements by id (0 is none); a removed one's id is never given again.
  els: new Map(),
  lastId: 0,
  queue: [],
  waiter: null,
  current: null,
  top: 10,
  // The open modal boxes, the last opened last.
  modals: [],

  // The message queue. A message is {t: target id, k: kind, a: numbers, s: text}.
  post: function (t, k, a, s) {
    LP.queue.push({ t: t, k: k, a: a || [], s: s === undefined ? '' : String(s) });
    if (LP.waiter) {
      var wake = LP.waiter;
      LP.waiter = null;
      wake();
    }
  },
  next: async function () {
    while (LP.queue.length === 0) {
      await new Promise(function (resolve) { LP.waiter = resolve; });
    }
    LP.current = LP.queue.shift();
  },
  take: function () {
    if (LP.queue.length === 0) return false;
    LP.current = LP.queue.shift();
    return true;
  },
  cstr: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  // Elements by id; a form or panel holds its controls in its container.
  add: function (el, parent) {
    el.lpId = ++LP.lastId;
    LP.els.set(el.lpId, el);
    if (parent) {
      var holder = LP.els.get(parent);
      (holder.lpContainer || holder).appendChild(el);
    }
    return el.lpId;
  },
  el: function (id) { return LP.els.get(id); },
  reparent: function (id, parent) {
    var holder = LP.els.get(parent);
    (holder.lpContainer || holder).appendChild(LP.els.get(id));
  },
  blocked: function (id) {
    var form = LP.els.get(id) && LP.formOf(LP.els.get(id));
    return Boolean(form && form.inert);
  },
  make: function (tag, className, parent) {
    var el = document.createElement(tag);
    if (className) el.className = className;
    if (parent) parent.appendChild(el);
    return el;
  },
  remove: function (id) {
    var el = LP.els.get(id);
    if (!el) return;
    if (el.lpTimer) clearInterval(el.lpTimer);
    if (el.parentNode) el.parentNode.removeChild(el);
    LP.els.delete(id);
    LP.forget(el);
  },
  // The elements inside a removed one leave the table with it: a box's own buttons and edit
  // would otherwise keep the whole box alive.
  forget: function (el) {
    if (!el.querySelectorAll) return;
    el.querySelectorAll('*').forEach(function (inner) {
      if (inner.lpId && LP.els.get(inner.lpId) === inner) LP.els.delete(inner.lpId);
    });
  },
  desktop: function () { return document.getElementById('desktop'); },

  // Forms: a box of a title bar, an optional menu bar and the client area.
  form: function (caption) {
    var box = LP.make('div', 'form');
    box.setAttribute('role', 'dialog');
    box.classList.add('offscreen');
    var bar = LP.make('div', 'titlebar', box);
    var icon = LP.make('img', 'titleicon', bar);
    icon.alt = '';
    icon.src = 'icon.png';
    var title = LP.make('span', 'caption', bar);
    // A window without a caption (the splash) is the program's to screen readers.
    box.setAttribute('aria-label', document.title);
    var min = LP.make('button', 'minimise', bar);
    var close = LP.make('button', 'close', bar);
    min.tabIndex = -1;
    close.tabIndex = -1;
    min.setAttribute('aria-label', 'Свернуть');
    close.setAttribute('aria-label', 'Закрыть');
    min.title = 'Свернуть';
    close.title = 'Закрыть';
    min.setAttribute('aria-keyshortcuts', LP.KEYS.minimise);
    close.setAttribute('aria-keyshortcuts', LP.KEYS.close);
    box.setAttribute('aria-keyshortcuts', LP.KEYS.next + ' ' + LP.KEYS.previous);
    var client = LP.make('div', 'client', box);
    box.lpContainer = client;
    box.lpTitle = title;
    box.lpBar = bar;
    box.lpOrder = [];
    LP.desktop().appendChild(box);
    var id = LP.add(box);
    title.id = 'caption' + id;
    close.addEventListener('click', function () { LP.post(id, 'close'); });
    min.addEventListener('click', function () { LP.post(id, 'minimise'); });
    LP.dragByTitle(box, bar);
    // The user brings a box to the front: the program hears of it.
    var byUser = function () {
      var was = box.classList.contains('active');
      LP.activate(box);
      if (!was && box.classList.contains('active')) LP.post(id, 'activated');
    };
    box.addEventListener('mousedown', byUser, true);
    box.addEventListener('focusin', function (event) {
      box.lpFocus = event.target;
      byUser();
    });
    box.addEventListener('keydown', function (event) { LP.formKey(box, event); });
    return id;
  },
  formCaption: function (id, caption) {
    var box = LP.els.get(id);
    box.lpTitle.textContent = caption;
    box.setAttribute('aria-label', caption);
  },
  formFrame: function (id, framed) {
    LP.els.get(id).classList.toggle('frameless', !framed);
  },
  clientSize: function (id, width, height) {
    var client = LP.els.get(id).lpContainer;
    client.style.width = width + 'px';
    client.style.height = height + 'px';
  },
  move: function (id, left, top) {
    var box = LP.els.get(id);
    box.style.left = left + 'px';
    box.style.top = top + 'px';
  },
  showForm: function (id, visible) {
    var box = LP.els.get(id);
    // Hidden forms keep their layout, so a text view keeps its scroll position meanwhile.
    box.classList.toggle('offscreen', !visible);
    if (!visible) {
      box.classList.remove('active');
      LP.minimise(box, false);
    }
  },
  raise: function (el) {
    el.style.zIndex = ++LP.top;
  },
  // The box comes to the front and is marked active; where the focus goes is the program's to
  // say (a form's) or the box's own (a modal box's).
  activate: function (box) {
    if (box.inert) return;
    LP.raise(box);
    document.querySelectorAll('.form.active').forEach(function (other) {
      if (other !== box) other.classList.remove('active');
    });
    box.classList.add('active');
  },
  isActive: function (id) {
    return LP.els.get(id).classList.contains('active');
  },
  // The control of the form's tab order that had the focus last, if it still takes it (0 if
  // none): a cell's editor stands for its grid.
  keptFocus: function (id) {
    var box = LP.els.get(id);
    var kept = box.lpFocus;
    while (kept && kept !== box && !(kept.lpId && box.lpOrder.indexOf(kept.lpId) >= 0)) {
      kept = kept.parentNode;
    }
    return kept && kept !== box && box.contains(kept) && LP.takesFocus(kept) ? kept.lpId : 0;
  },
  firstControl: function (id) {
    var first = LP.focusables(LP.els.get(id))[0];
    return first ? first.lpId : 0;
  },
  // Minimised forms wait in the task bar at the bottom of the page.
  minimise: function (box, minimised) {
    if (Boolean(box.lpMinimised) === minimised) return;
    box.lpMinimised = minimised;
    box.classList.toggle('minimised', minimised);
    if (minimised) {
      var button = LP.make('button', 'task', document.getElementById('taskbar'));
      button.textContent = box.lpTitle.textContent;
      button.addEventListener('click', function () { LP.post(box.lpId, 'restore'); });
      box.lpTask = button;
      box.classList.remove('active');
    } else if (box.lpTask) {
      box.lpTask.remove();
      box.lpTask = null;
    }
  },
  dragByTitle: function (box, bar) {
    bar.addEventListener('pointerdown', function (event) {
      if (event.button !== 0 || event.target.tagName === 'BUTTON') return;
      var area = LP.desktop();
      var startX = event.clientX + area.scrollLeft - box.offsetLeft;
      var startY = event.clientY + area.scrollTop - box.offsetTop;
      bar.setPointerCapture(event.pointerId);
      var move = function (e) {
        LP.placeInReach(box, e.clientX + area.scrollLeft - startX, e.clientY + area.scrollTop - startY);
      };
      var up = function () {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', up);
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', up);
    });
  },

  // A window is never out of reach: its left and top edges stay on the desktop, which scrolls
  // to whatever lies beyond its right and bottom edges, and enough of its title bar to take it
  // again stays in the part of the desktop in view.
  placeInReach: function (box, left, top) {
    var area = LP.desktop();
    var grip = Math.min(box.offsetWidth, LP.GRIP);
    var right = Math.max(0, area.scrollLeft + area.clientWidth - grip);
    var barEnd = box.lpBar.getBoundingClientRect().bottom - box.getBoundingClientRect().top;
    var bottom = Math.max(0, area.scrollTop + area.clientHeight - Math.ceil(barEnd));
    box.style.left = Math.min(Math.max(0, left), right) + 'px';
    box.style.top = Math.min(Math.max(0, top), bottom) + 'px';
  },
  GRIP: 48,
  // A smaller viewport (a phone turned, a window made narrower) brings back what it left out.
  keepInReach: function () {
    document.querySelectorAll('.form').forEach(function (box) {
      LP.placeInReach(box, box.offsetLeft, box.offsetTop);
    });
  },

  // In a browser the page is the window manager: it gives the keys a desktop's gives, chosen
  // among those Chromium and Firefox leave to the page. Next and previous go round every
  // window of the program, the minimised ones in the task bar too, which they restore.
  KEYS: { next: 'Alt+PageDown', previous: 'Alt+PageUp', close: 'Alt+Delete', minimise: 'Alt+End' },
  windowKey: function (event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    var action = { PageDown: 'next', PageUp: 'previous', Delete: 'close', End: 'minimise' }[event.key];
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    var active = document.querySelector('.form.active');
    if (action === 'close' || action === 'minimise') {
      if (active && !active.inert && !(action === 'minimise' && active.classList.contains('box'))) {
        if (active.classList.contains('box')) active.querySelector('.close').click();
        else LP.post(active.lpId, action);
      }
      return;
    }
    // The windows front to back, the minimised ones behind, those a modal box blocks left
    // out. Next brings the hindmost
    // to the front; previous sends the active one to the back: either way, pressed again and
    // again, it goes round them all.
    var windows = Array.prototype.filter.call(document.querySelectorAll('.form'), function (box) {
      return !box.classList.contains('offscreen') && !box.inert &&
        !box.classList.contains('frameless');
    }).sort(function (a, b) {
      return Number(Boolean(a.lpMinimised)) - Number(Boolean(b.lpMinimised)) ||
        Number(b.style.zIndex) - Number(a.style.zIndex);
    });
    if (windows.length < 2) return;
    var to = windows[windows.length - 1];
    if (action === 'previous') {
      var back = windows.indexOf(active) >= 0 ? active : windows[0];
      windows.splice(windows.indexOf(back), 1);
      windows.push(back);
      var base = LP.top;
      windows.slice().reverse().forEach(function (box, i) { box.style.zIndex = base + 1 + i; });
      LP.top = base + windows.length;
      to = windows[0];
    }
    if (to.lpMinimised) {
      LP.post(to.lpId, 'restore');
    } else if (to !== active) {
      LP.activate(to);
      LP.post(to.lpId, 'activated');
    }
  },

  // The Tab order of a form: its controls in the order of creation, as SetTabOrder rearranges
  // it; only the visible ones that take the focus count.
  formOf: function (el) {
    while (el && !(el.classList && el.classList.contains('form'))) el = el.parentNode;
    return el;
  },
  takesFocus: function (el) {
    return el.offsetParent !== null && !el.disabled && el.tabIndex >= 0;
  },
  focusables: function (box) {
    return box.lpOrder.map(function (id) { return LP.els.get(id); })
      .filter(function (el) { return el && LP.takesFocus(el); });
  },
  tabStop: function (id) {
    var el = LP.els.get(id);
    var box = LP.formOf(el);
    if (box && box.lpOrder.indexOf(id) < 0) box.lpOrder.push(id);
  },
  tabAfter: function (before, id) {
    var box = LP.formOf(LP.els.get(id));
    if (!box) return;
    var order = box.lpOrder;
    if (order.indexOf(before) < 0) order.push(before);
    var at = order.indexOf(id);
    if (at >= 0) order.splice(at, 1);
    order.splice(order.indexOf(before) + 1, 0, id);
  },
  formKey: function (box, event) {
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      var list = LP.focusables(box);
      if (list.length === 0) return;
      event.preventDefault();
      var at = list.indexOf(document.activeElement);
      if (at < 0) at = list.findIndex(function (el) { return el.contains(document.activeElement); });
      var step = event.shiftKey ? -1 : 1;
      list[(at + step + list.length) % list.length].focus();
    } else if (event.key === 'Enter' && !event.shiftKey && !event.ctrlKey && !event.altKey &&
               box.lpDefault && !event.defaultPrevented) {
      var button = LP.els.get(box.lpDefault);
      if (button && button.offsetParent !== null) {
        event.preventDefault();
        LP.post(button.lpId, 'click');
      }
    } else if ((event.key === 'F10' || event.key === 'Alt') && box.lpMenu) {
      event.preventDefault();
      var first = box.lpMenu.querySelector('[role=menuitem]');
      if (first) first.focus();
    }
  },

  // Controls.
  control: function (kind, parent) {
    var el;
    if (kind === 'edit') {
      el = LP.make('input', 'control edit');
      el.type = 'text';
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.inputMode = 'text';
    } else if (kind === 'rich') {
      el = LP.make('textarea', 'control rich');
      el.readOnly = true;
      el.spellcheck = false;
    } else if (kind === 'bitbtn') {
      el = LP.make('button', 'control bitbtn');
      el.type = 'button';
    } else if (kind === 'image') {
      el = LP.make('div', 'control image');
      el.lpImage = LP.make('img', '', el);
      el.lpImage.alt = '';
    } else {
      el = LP.make('div', 'control ' + kind);
    }
    if (kind === 'panel') {
      el.lpContainer = el;
      el.lpCaption = LP.make('span', 'panelcaption', el);
    }
    if (kind === 'static' || kind === 'label') el.lpCaption = LP.make('span', 'text', el);
    var id = LP.add(el, parent);
    if (kind === 'edit' || kind === 'rich' || kind === 'bitbtn') LP.tabStop(id);
    if (kind === 'rich') LP.namedByWindow(el);
    if (kind === 'edit') el.addEventListener('input', function () { LP.post(id, 'input', [], el.value); });
    if (kind === 'bitbtn') el.addEventListener('click', function () { LP.post(id, 'click'); });
    if (kind === 'panel') LP.panelMouse(el, id);
    return id;
  },
  // A text view with no label of its own (the help text) is named by its window's caption.
  namedByWindow: function (el) {
    var box = LP.formOf(el);
    if (box && box.lpTitle) el.setAttribute('aria-labelledby', box.lpTitle.id);
  },
  bounds: function (id, left, top, width, height) {
    var style = LP.els.get(id).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },
  visible: function (id, visible) {
    LP.els.get(id).classList.toggle('hidden', !visible);
  },
  style: function (id, property, value) {
    LP.els.get(id).style.setProperty(property, value);
  },
  colour: function (id, css) {
    var el = LP.els.get(id);
    if (el.classList.contains('grid')) el.style.setProperty('--cell-colour', css);
    else if (!el.classList.contains('label')) el.style.backgroundColor = css;
  },
  font: function (id, css, colour) {
    var el = LP.els.get(id);
    el.style.font = css;
    el.style.color = colour;
  },
  attr: function (id, name, value) {
    if (value === null) LP.els.get(id).removeAttribute(name);
    else LP.els.get(id).setAttribute(name, value);
  },
  caption: function (id, text) {
    var el = LP.els.get(id);
    (el.lpCaption || el).textContent = text;
  },
  value: function (id) { return LP.els.get(id).value; },
  // A text view starts at its beginning, the caret before the first character.
  setValue: function (id, text) {
    var el = LP.els.get(id);
    el.value = text;
    if (el.tagName === 'TEXTAREA') {
      el.setSelectionRange(0, 0);
      el.scrollTop = 0;
    }
  },
  focus: function (id) { LP.els.get(id).focus(); },
  focused: function (id) {
    var el = LP.els.get(id);
    return el === document.activeElement || el.contains(document.activeElement);
  },
  picture: function (id, source) {
    var image = LP.els.get(id).lpImage;
    image.src = source;
    image.alt = LP.pictureText(source);
  },
  // What a picture shows, for those who do not see it: the page lists it beside the pictures.
  pictureText: function (source) {
    var list = document.getElementById('picture-texts');
    try {
      return (list && JSON.parse(list.textContent)[source]) || '';
    } catch (e) {
      return '';
    }
  },
  glyph: function (id) {
    var el = LP.els.get(id);
    el.innerHTML = '<svg class="glyph" width="18" height="18" viewBox="0 0 18 18" aria-hidden="true">' +
      '<path d="M2.5 9.5 L7 14 L15.5 3.5" fill="none" stroke="#006000" stroke-width="4" ' +
      'stroke-linecap="round" stroke-linejoin="round"/><path d="M2.5 9.5 L7 14 L15.5 3.5" ' +
      'fill="none" stroke="#00b000" stroke-width="2.2" stroke-linecap="round" ' +
      'stroke-linejoin="round"/></svg><span>OK</span>';
    var box = LP.formOf(el);
    if (box) box.lpDefault = id;
  },
  // A panel's bevels: the outer one as the border, the inner one as an inset shadow.
  bevels: function (id, outer, inner) {
    var el = LP.els.get(id);
    el.classList.remove('outer-raised', 'outer-lowered', 'inner-raised', 'inner-lowered');
    if (outer) el.classList.add(outer === 2 ? 'outer-raised' : 'outer-lowered');
    if (inner) el.classList.add(inner === 2 ? 'inner-raised' : 'inner-lowered');
  },
  // Any of the three buttons: down on the panel, up wherever it is released (the panel keeps
  // the mouse meanwhile); the release says whether it came over the panel. A click that no
  // pointer made (a screen reader's default action, which may bring its own made-up press and
  // release, all with no click count) presses the panel as a left click does. Chromium's
  // press for a screen reader over AT-SPI makes up a press and a release with no click count,
  // then a click that has one: the made-up press marks it.
  panelMouse: function (el, id) {
    el.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    el.addEventListener('click', function (event) {
      var madeUp = el.lpMadeUpPress;
      el.lpMadeUpPress = false;
      if ((event.detail === 0 || madeUp) && (event.target === el || event.target === el.lpCaption)) {
        LP.post(id, 'press');
      }
    });
    el.addEventListener('mousedown', function (event) {
      if (event.target !== el && event.target !== el.lpCaption) return;
      el.lpMadeUpPress = event.detail === 0;
      if (event.button > 2 || event.detail === 0) return;
      event.preventDefault();
      var button = event.button;
      LP.post(id, 'down', [button, event.detail]);
      var up = function (e) {
        if (e.button !== button) return;
        document.removeEventListener('mouseup', up, true);
        var r = el.getBoundingClientRect();
        var over = e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top &&
          e.clientY < r.bottom;
        LP.post(id, 'up', [button, over ? 1 : 0]);
      };
      document.addEventListener('mouseup', up, true);
    });
  },

  // Menus: the bar, its items with their drop-down menus; mouse and keys.
  menuBar: function (formId) {
    var box = LP.els.get(formId);
    var bar = LP.make('div', 'menubar');
    bar.setAttribute('role', 'menubar');
    box.insertBefore(bar, box.lpContainer);
    box.lpMenu = bar;
    return LP.add(bar);
  },
  menuTop: function (barId, caption) {
    var bar = LP.els.get(barId);
    var item = LP.make('div', 'menutop', bar);
    item.setAttribute('role', 'menuitem');
    item.setAttribute('aria-haspopup', 'menu');
    item.setAttribute('aria-expanded', 'false');
    item.tabIndex = -1;
    item.textContent = caption;
    var menu = LP.make('div', 'menu', item);
    menu.setAttribute('role', 'menu');
    menu.setAttribute('aria-label', caption);
    item.lpMenu = menu;
    var open = function (focusFirst) {
      LP.closeMenus();
      item.classList.add('open');
      item.setAttribute('aria-expanded', 'true');
      LP.openMenu = item;
      var first = menu.querySelector('[role=menuitem]');
      if (focusFirst && first) first.focus();
    };
    item.addEventListener('mousedown', function (event) {
      if (event.target !== item) return;
      event.preventDefault();
      if (LP.openMenu === item) LP.closeMenus(); else open(false);
    });
    item.addEventListener('mouseenter', function () { if (LP.openMenu && LP.openMenu !== item) open(false); });
    item.addEventListener('keydown', function (event) {
      if (event.target !== item) return;
      var tops = Array.prototype.slice.call(bar.children);
      var at = tops.indexOf(item);
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        var step = event.key === 'ArrowRight' ? 1 : -1;
        tops[(at + step + tops.length) % tops.length].focus();
      } else if (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        event.stopPropagation();
        open(true);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        LP.closeMenus();
        var first = LP.focusables(LP.formOf(item))[0];
        if (first) first.focus();
      }
    });
    return LP.add(item);
  },
  menuItem: function (topId, caption) {
    var top = LP.els.get(topId);
    var item = LP.make('div', 'menuitem', top.lpMenu);
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.textContent = caption;
    var id = LP.add(item);
    var choose = function () {
      LP.closeMenus();
      LP.post(id, 'menu');
    };
    item.addEventListener('mouseup', function (event) { if (event.button === 0) choose(); });
    item.addEventListener('keydown', function (event) {
      var items = Array.prototype.slice.call(top.lpMenu.children);
      var at = items.indexOf(item);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        var step = event.key === 'ArrowDown' ? 1 : -1;
        items[(at + step + items.length) % items.length].focus();
      } else if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        event.stopPropagation();
        choose();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        LP.closeMenus();
        top.focus();
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        var tops = Array.prototype.slice.call(top.parentNode.children);
        var next = tops[(tops.indexOf(top) + (event.key === 'ArrowRight' ? 1 : -1) + tops.length) % tops.length];
        next.focus();
        next.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown' }));
      }
    });
    return id;
  },
  closeMenus: function () {
    if (!LP.openMenu) return;
    LP.openMenu.classList.remove('open');
    LP.openMenu.setAttribute('aria-expanded', 'false');
    LP.openMenu = null;
  },

  // Modal boxes: the program's rules decide which forms a box blocks (they take no input until
  // it closes) and which takes the activation back when it closes.
  block: function (id, blocked) {
    LP.els.get(id).inert = blocked;
  },
  beginModal: function (boxId) {
    var box = LP.els.get(boxId);
    LP.closeMenus();
    // A box opened from a box blocks that one too.
    LP.modals.forEach(function (open) { open.box.inert = true; });
    LP.modals.push({ box: box });
    // A press on a window the box blocks, or beside the windows, takes the focus from the box
    // though the window takes no input: the box comes to the front with its focus again.
    box.addEventListener('focusout', function (event) {
      if (box.contains(event.relatedTarget)) return;
      var left = event.target;
      setTimeout(function () {
        var open = LP.modals[LP.modals.length - 1];
        if (open && open.box === box && !box.contains(document.activeElement)) {
          LP.activate(box);
          left.focus({ preventScroll: true });
        }
      }, 0);
    });
    box.classList.remove('offscreen');
    LP.activate(box);
  },
  endModal: function (boxId) {
    LP.modals.pop();
    LP.remove(boxId);
    if (LP.modals.length) LP.modals[LP.modals.length - 1].box.inert = false;
  },
  boxButton: function (box, caption, answer) {
    var row = box.lpButtons || (box.lpButtons = LP.make('div', 'buttons', box.lpContainer));
    var button = LP.make('button', 'boxbutton', row);
    button.type = 'button';
    button.textContent = caption;
    button.addEventListener('click', function () { LP.answer(box, answer); });
    return button;
  },
  answer: function (box, answer) {
    if (box.lpAnswer) return;
    box.lpAnswer = answer;
    LP.post(0, 'answer');
  },
  // A box of the program's own: caption, the close button only, no minimise.
  modalBox: function (role, caption) {
    var id = LP.form(caption);
    var box = LP.els.get(id);
    box.classList.add('box');
    box.setAttribute('role', role);
    box.setAttribute('aria-modal', 'true');
    LP.formCaption(id, caption);
    box.lpAnswer = 0;
    box.querySelector('.close').onclick = function () { LP.answer(box, 2); };
    box.addEventListener('keydown', function (event) {
      if (event.key === 'Escape') { event.preventDefault(); LP.answer(box, box.lpEscape || 1); }
    });
    return box;
  },
  messageBox: function (caption, text, icon) {
    var box = LP.modalBox('alertdialog', caption);
    var body = LP.make('div', 'boxbody', box.lpContainer);
    LP.make('span', 'boxicon ' + icon, body).setAttribute('aria-hidden', 'true');
    var message = LP.make('div', 'boxtext', body);
    message.textContent = text;
    message.id = 'boxtext' + box.lpId;
    box.setAttribute('aria-describedby', message.id);
    var ok = LP.boxButton(box, 'OK', 1);
    box.lpEscape = 1;
    box.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') { event.preventDefault(); LP.answer(box, 1); }
    });
    box.lpOrder = [ok.lpId = LP.add(ok)];
    LP.beginModal(box.lpId);
    ok.focus();
    return box.lpId;
  },
  query: function (caption, prompt, value) {
    var box = LP.modalBox('dialog', caption);
    var label = LP.make('label', 'prompt', box.lpContainer);
    label.textContent = prompt;
    var edit = LP.make('input', 'queryedit', box.lpContainer);
    edit.type = 'text';
    edit.maxLength = 255;
    edit.value = value;
    edit.autocomplete = 'off';
    edit.spellcheck = false;
    edit.id = 'query' + box.lpId;
    label.htmlFor = edit.id;
    var ok = LP.boxButton(box, 'OK', 1);
    var cancel = LP.boxButton(box, 'Cancel', 2);
    box.lpEscape = 2;
    box.lpEdit = edit;
    box.lpOrder = [LP.add(edit), LP.add(ok), LP.add(cancel)];
    box.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' && document.activeElement !== cancel) {
        event.preventDefault();
        LP.answer(box, 1);
      }
    });
    LP.beginModal(box.lpId);
    edit.focus();
    edit.select();
    return box.lpId;
  },
  about: function (title, applicationText, otherText, system, memory) {
    var box = LP.modalBox('dialog', title);
    var body = LP.make('div', 'aboutbody', box.lpContainer);
    var icon = LP.make('img', 'abouticon', body);
    icon.src = 'icon.png';
    icon.alt = '';
    var column = LP.make('div', 'aboutcolumn', body);
    var line = function (text) { LP.make('div', 'aboutline', column).textContent = text; };
    line(applicationText);
    line(system);
    LP.make('hr', '', column);
    otherText.split('\r\n').forEach(function (text) {
      if (/^https?:\/\//.test(text)) {
        var link = LP.make('a', 'aboutline', column);
        link.href = encodeURI(text.trim());
        link.textContent = text.trim();
        link.target = '_blank';
        link.rel = 'noopener';
        link.tabIndex = -1;
      } else {
        line(text);
      }
    });
    LP.make('hr', '', column);
    if (memory) line(memory);
    var ok = LP.boxButton(box, 'OK', 1);
    box.lpEscape = 1;
    box.lpOrder = [LP.add(ok)];
    box.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') { event.preventDefault(); LP.answer(box, 1); }
    });
    LP.beginModal(box.lpId);
    ok.focus();
    return box.lpId;
  },

  // String grids: C++ keeps the texts and the selection; the page draws the cells in view,
  // and posts the presses, keys, editing and pasting.
  grid: function (parent) {
    var el = LP.make('div', 'control grid');
    el.setAttribute('role', 'grid');
    el.tabIndex = 0;
    var inner = LP.make('div', 'cells', el);
    el.lpCells = inner;
    el.lpRows = [];
    var id = LP.add(el, parent);
    LP.tabStop(id);
    var cellAt = function (target) {
      while (target && target !== el && target.lpColumn === undefined) target = target.parentNode;
      return target && target.lpColumn !== undefined ? target : null;
    };
    el.addEventListener('mousedown', function (event) {
      var cell = cellAt(event.target);
      if (!cell || event.button !== 0 || event.target.tagName === 'INPUT') return;
      event.preventDefault();
      el.focus({ preventScroll: true });
      LP.post(id, 'press', [cell.lpColumn, cell.lpRow, event.shiftKey ? 1 : 0,
        LP.tapCount(el, cell, event.detail)]);
      var drag = function (e) {
        var over = cellAt(document.elementFromPoint(e.clientX, e.clientY));
        if (over && (e.buttons & 1)) LP.post(id, 'drag', [over.lpColumn, over.lpRow]);
      };
      var up = function () {
        document.removeEventListener('mousemove', drag, true);
        document.removeEventListener('mouseup', up, true);
      };
      document.addEventListener('mousemove', drag, true);
      document.addEventListener('mouseup', up, true);
    });
    el.addEventListener('keydown', function (event) {
      if (event.target !== el) return;
      if (event.key === 'Tab' || (event.key === 'Enter' && !el.lpEditing)) return;
      if ((event.ctrlKey || event.metaKey) && (event.key === 'v' || event.key === 'V')) return;
      var printable = event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
      var handled = printable || /^(Arrow|Home|End|Page|F2$)/.test(event.key) ||
        ((event.ctrlKey || event.metaKey) && (event.key === 'c' || event.key === 'C'));
      if (!handled) return;
      event.preventDefault();
      LP.post(id, 'key', [event.shiftKey ? 1 : 0, event.ctrlKey || event.metaKey ? 1 : 0,
        printable ? 1 : 0], event.key);
    });
    el.addEventListener('paste', function (event) {
      if (event.target !== el) return;
      event.preventDefault();
      LP.post(id, 'paste', [], event.clipboardData.getData('text/plain'));
    });
    LP.gridTouch(el, cellAt);
    el.addEventListener('mouseover', function (event) { LP.tip(cellAt(event.target), event); });
    el.addEventListener('mouseleave', function () { LP.tip(null); });
    return id;
  },
  // By touch there is no second click in time to open a cell: a tap on the current cell counts
  // as the double click's second one. A tap or a long press on a cut text shows it whole.
  gridTouch: function (el, cellAt) {
    el.addEventListener('pointerdown', function (event) {
      el.lpTouch = event.pointerType === 'touch';
      if (el.lpTouch) LP.tip(null);
    });
    el.addEventListener('pointerup', function (event) {
      if (event.pointerType === 'touch') LP.tipAt(cellAt(event.target));
    });
    el.addEventListener('contextmenu', function (event) {
      if (!el.lpTouch || !cellAt(event.target)) return;
      event.preventDefault();
      LP.tipAt(cellAt(event.target));
    });
  },
  tapCount: function (el, cell, clicks) {
    if (!el.lpTouch) return clicks;
    return cell.classList.contains('current') ? Math.max(2, clicks) : 1;
  },
  gridLayout: function (id, columns, rows, width, height) {
    var el = LP.els.get(id);
    LP.closeEditor(el, false);
    var inner = el.lpCells;
    inner.textContent = '';
    el.lpRows = [];
    for (var r = 0; r < rows; ++r) {
      var row = LP.make('div', 'row', inner);
      row.setAttribute('role', 'row');
      row.setAttribute('aria-rowindex', r + 1);
      row.style.height = (height + 1) + 'px';
      var cells = [];
      for (var c = 0; c < columns; ++c) {
        var cell = LP.make('div', 'cell', row);
        cell.setAttribute('role', 'gridcell');
        cell.setAttribute('aria-colindex', c + 1);
        cell.id = LP.cellId(id, c, r);
        cell.style.width = width + 'px';
        cell.style.height = height + 'px';
        cell.lpColumn = c;
        cell.lpRow = r;
        cells.push(cell);
      }
      el.lpRows.push(cells);
    }
    inner.style.width = (columns * (width + 1)) + 'px';
    el.setAttribute('aria-rowcount', rows);
    el.setAttribute('aria-colcount', columns);
    LP.nameCells(el);
  },
  cellId: function (id, column, row) { return 'cell' + id + '-' + row + '-' + column; },
  // A cell is read with the names of its row and its column, taken from the cells of the grids
  // that head them, then its own text; a head cell that is not there names nothing.
  gridHeads: function (id, rowHeads, columnHeads) {
    var el = LP.els.get(id);
    el.lpHeads = { rows: rowHeads, columns: columnHeads };
    LP.nameCells(el);
  },
  nameCells: function (el) {
    var heads = el.lpHeads;
    if (!heads) return;
    el.lpRows.forEach(function (cells, r) {
      cells.forEach(function (cell, c) {
        var by = [];
        if (heads.rows) by.push(LP.cellId(heads.rows, 0, r));
        if (heads.columns) by.push(LP.cellId(heads.columns, c, 0));
        by.push(cell.id);
        cell.setAttribute('aria-labelledby', by.join(' '));
      });
    });
  },
  // A cell lays out only what it can show: no cell is wider than its first characters, however
  // long the text (the tooltip takes its text from the whole).
  gridCell: function (id, column, row, text) {
    var rows = LP.els.get(id).lpRows;
    if (row >= rows.length || column >= rows[row].length) return;
    var cell = rows[row][column];
    cell.lpText = text;
    cell.textContent = text.length > LP.SHOWN ? text.slice(0, LP.SHOWN) : text;
  },
  SHOWN: 1000,
  cellText: function (cell) {
    return cell.lpText === undefined ? cell.textContent : cell.lpText;
  },
  gridSelection: function (id, left, top, right, bottom, column, row) {
    var el = LP.els.get(id);
    el.lpRows.forEach(function (cells, r) {
      cells.forEach(function (cell, c) {
        var selected = c >= left && c <= right && r >= top && r <= bottom;
        cell.classList.toggle('selected', selected);
        cell.classList.toggle('current', c === column && r === row);
        if (selected) cell.setAttribute('aria-selected', 'true');
        else cell.removeAttribute('aria-selected');
      });
    });
    var current = el.lpRows[row] && el.lpRows[row][column];
    if (current) current.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    LP.announceCurrent(el, current);
  },
  // The grid keeps the focus; a screen reader hears of the current cell, with its row and
  // column, as the grid's active descendant.
  announceCurrent: function (el, cell) {
    if (cell) el.setAttribute('aria-activedescendant', cell.id);
    else el.removeAttribute('aria-activedescendant');
  },
  // The in-place editor over a cell; what is typed goes to the cell at every keystroke.
  openEditor: function (id, column, row, text, selectAll) {
    var el = LP.els.get(id);
    var cell = el.lpRows[row] && el.lpRows[row][column];
    if (!cell) return;
    LP.closeEditor(el, false);
    var editor = LP.make('input', 'celleditor', cell.parentNode);
    editor.type = 'text';
    editor.spellcheck = false;
    editor.autocomplete = 'off';
    editor.setAttribute('aria-label', cell.textContent);
    editor.inputMode = 'decimal';
    editor.value = text;
    editor.style.left = cell.offsetLeft + 'px';
    editor.style.width = cell.style.width;
    editor.style.height = cell.style.height;
    el.lpEditing = editor;
    editor.addEventListener('input', function () { LP.post(id, 'edit', [column, row], editor.value); });
    editor.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === 'Escape' || event.key === 'ArrowUp' ||
          event.key === 'ArrowDown') {
        event.preventDefault();
        event.stopPropagation();
        LP.closeEditor(el, true);
        if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
          LP.post(id, 'key', [0, 0], event.key);
        }
      } else if (event.key === 'Tab') {
        LP.closeEditor(el, false);
      }
    });
    editor.addEventListener('blur', function () { if (el.lpEditing === editor) LP.closeEditor(el, false); });
    editor.focus();
    if (selectAll) editor.select();
    else editor.setSelectionRange(editor.value.length, editor.value.length);
  },
  closeEditor: function (el, refocus) {
    var editor = el.lpEditing;
    if (!editor) return;
    el.lpEditing = null;
    editor.remove();
    if (refocus) el.focus({ preventScroll: true });
  },
  // A text that does not fit its cell shows whole in a tooltip while the pointer rests on it.
  tip: function (cell, event) {
    clearTimeout(LP.tipTimer);
    var tip = document.getElementById('tooltip');
    if (!cell || cell.scrollWidth <= cell.clientWidth) {
      tip.style.display = 'none';
      return;
    }
    var x = event.clientX;
    var y = event.clientY;
    LP.tipTimer = setTimeout(function () { LP.showTip(cell, x + 4, y + 20); }, 500);
  },
  // Under the cell at once, for a finger, which covers the cell and does not rest on it; it
  // stays until the next touch.
  tipAt: function (cell) {
    clearTimeout(LP.tipTimer);
    if (!cell || cell.scrollWidth <= cell.clientWidth) return;
    var r = cell.getBoundingClientRect();
    LP.showTip(cell, r.left, r.bottom + 2);
  },
  showTip: function (cell, x, y) {
    var tip = document.getElementById('tooltip');
    var text = LP.cellText(cell);
    tip.textContent = text.length > LP.SHOWN ? text.slice(0, LP.SHOWN) + '\u2026' : text;
    tip.style.display = 'block';
    tip.style.left = Math.max(0, Math.min(x, window.innerWidth - tip.offsetWidth)) + 'px';
    tip.style.top = y + 'px';
  },
  copy: function (text) {
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
  },

  timer: function (interval) {
    var holder = { lpId: 0 };
    var id = LP.add(holder);
    holder.lpTimer = setInterval(function () { LP.post(id, 'timer'); }, interval);
    return id;
  },
  stopTimer: function (id) {
    var holder = LP.els.get(id);
    if (holder && holder.lpTimer) {
      clearInterval(holder.lpTimer);
      holder.lpTimer = 0;
    }
  },
  startTimer: function (id, interval) {
    LP.stopTimer(id);
    LP.els.get(id).lpTimer = setInterval(function () { LP.post(id, 'timer'); }, interval);
  },

  decimalSymbol: function () {
    try {
      var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      for (var i = 0; i < parts.length; ++i) if (parts[i].type === 'decimal') return parts[i].value;
    } catch (e) {}
    return '';
  },
  // The end of the run: a line that the program has ended and a way to start it again.
  ended: function () {
    document.getElementById('ended').hidden = false;
    document.getElementById('restart').focus();
  },
};

window.addEventListener('languagechange', function () { LP.post(0, 'language'); });
window.addEventListener('resize', function () { LP.keepInReach(); });
document.addEventListener('keydown', function (event) { LP.windowKey(event); }, true);
document.addEventListener('pointerdown', function (event) {
  if (event.pointerType === 'touch' && !event.target.closest('.grid')) LP.tip(null);
}, true);
document.addEventListener('mousedown', function (event) {
  if (LP.openMenu && !LP.openMenu.contains(event.target)) LP.closeMenus();
}, true);
