// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the picker with its eleven class buttons and Exit, at most one
// planner panel beside it (or under it, on a narrow screen), the explanation
// dialog, and plan codes in the address's fragment and through copy and
// paste. The WebAssembly core holds every rule and reads and writes the
// codes; this module only wires the controls to it.
//
// The picker is usable from its first paint (index.html keeps the clicks
// that come before this module runs): the core loads beside it, and a click
// that comes first waits for it. While the picker waits for
// its first click, every class's panel is built hidden, a class at a time,
// so that a click only shows one.

import { applyFontStretch } from './look.js';
import { attachCompare, disposeCompare, syncCompare } from './compare.js';
import { PlannerPanel } from './panel.js';
import { attachPath, disposePath, syncPath } from './path.js';
import { attachPlans } from './plans.js';

// Before the address follows a run of changes (a slider moved key after key).
const ADDRESS_DELAY = 250;
const NEW_VERSION = 'A new version is ready';
const RELOAD = 'Reload';
const LOAD_FAILED = 'The calculator could not load its core (skillcalc.wasm): serve this folder with any web server, and reload.';

const picker = document.getElementById('frmMain');
const panelsHost = document.getElementById('panels');
const exitButton = document.getElementById('cmdExit');
const classButtons = [...document.querySelectorAll('#frmMain [data-class]')];
const message = document.getElementById('message');
const dialog = document.getElementById('explanation');
const status = document.getElementById('status');

let core = null;
let catalogue = null;
const panels = new Map();  // class name -> PlannerPanel, created on first need
const classWindows = new Map();  // class name -> its window values, asked of the core once

// The core, compiled while it downloads where the server names its type;
// a server that does not is still served. Any failure to load it rejects.
function loadCore({ default: createSkillcalc }) {
  return new Promise((resolve, reject) => {
    const instantiateWasm = (imports, receive) => {
      const url = new URL('skillcalc.wasm', import.meta.url);
      WebAssembly.instantiateStreaming(fetch(url), imports)
        .catch(() => fetch(url).then((response) => {
          if (!response.ok) throw new Error(`skillcalc.wasm: HTTP ${response.status}`);
          return response.arrayBuffer();
        }).then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then(({ instance, module }) => receive(instance, module), reject);
      return {};
    };
    createSkillcalc({ instantiateWasm }).then(resolve, reject);
  });
}

const coreReady = import('./skillcalc.js')
  .then(loadCore)
  .then((loaded) => {
    core = loaded;
    catalogue = JSON.parse(core.catalogue());
    const root = document.documentElement.style;
    root.setProperty('--warning', catalogue.colours.warning);
    root.setProperty('--warning-stronger', catalogue.colours.warningStronger);
    return core;
  });

function classWindow(name) {
  if (!classWindows.has(name)) classWindows.set(name, JSON.parse(core.classWindow(name)));
  return classWindows.get(name);
}

function shownPanel() {
  for (const panel of panels.values()) if (panel.visible) return panel;
  return null;
}

function buttonOf(name) { return document.getElementById(`cmd${name}`); }

// The message line: one line, cut short where the screen is narrow; its
// tooltip, and a click or tap on it, show the whole text.
function say(text) {
  message.textContent = text;
  message.title = text;
}
message.addEventListener('click', () => { if (message.textContent) showMessage('Message', message.textContent); });

function panelOf(name) {
  let panel = panels.get(name);
  if (!panel) {
    panel = new PlannerPanel(core, classWindow(name), catalogue, {
      onChange: () => changed(),
      onExplain: (title, text) => showMessage(title, text),
      onClose: () => closePanel(name),
    });
    panels.set(name, panel);
    panelsHost.append(panel.window);
    attachPath(core, panel);
    attachCompare(core, panel);
    // Built hidden, its contents would be skipped until shown: they are
    // styled and laid out once now, and kept so while hidden.
    panel.window.style.contentVisibility = 'visible';
    void panel.window.offsetHeight;
    panel.window.style.contentVisibility = '';
  }
  return panel;
}

// Builds the panel of one class not built yet per idle moment, until every
// class has one.
function prepareWhileIdle() {
  const idle = window.requestIdleCallback ?? ((callback) => setTimeout(callback, 50));
  idle(() => {
    const name = catalogue.classes.find((className) => !panels.has(className));
    if (!name) return;
    panelOf(name);
    prepareWhileIdle();
  });
}

// Touches only the panel shown and its button, so nothing else is restyled.
function hideClassPanels() {
  for (const panel of panels.values()) if (panel.visible) panel.hide();
  for (const button of classButtons) if (button.getAttribute('aria-expanded') !== 'false') button.setAttribute('aria-expanded', 'false');
}

// After the frame that shows the panel, the focus goes to its level field;
// moving it earlier would make the browser lay the page out before drawing it.
function afterFrame(work) {
  requestAnimationFrame(() => setTimeout(work, 0));
}

function showPanel(panel) {
  hideClassPanels();
  panel.show();
  buttonOf(panel.name).setAttribute('aria-expanded', 'true');
  afterFrame(() => { if (panel.visible) panel.levelField.focus(); });
}

// A class button shows its panel, or hides it when it is the one shown.
async function toggleClass(name) {
  if (!core) await coreReady;
  say('');
  const panel = panelOf(name);
  if (panel.visible) {
    panel.hide();
    buttonOf(name).setAttribute('aria-expanded', 'false');
  } else {
    showPanel(panel);
  }
  changed();
}

// The panel's own close button discards its plan; a fresh one is built
// again while idle.
function closePanel(name) {
  const panel = panels.get(name);
  if (!panel) return;
  panels.delete(name);
  disposePath(panel);
  disposeCompare(panel);
  panel.dispose();
  buttonOf(name).setAttribute('aria-expanded', 'false');
  buttonOf(name).focus();
  changed();
  prepareWhileIdle();
}

// A page cannot end itself: Exit discards every plan and leaves the picker alone.
function exit() {
  hideClassPanels();
  for (const name of [...panels.keys()]) {
    disposePath(panels.get(name));
    disposeCompare(panels.get(name));
    panels.get(name).dispose();
    panels.delete(name);
  }
  say('');
  changed();
  exitButton.focus();
  if (core) prepareWhileIdle();
}

// The explanation of a line, or why a pasted code was not applied, in a modal dialog.
function showMessage(title, text) {
  document.getElementById('explanation-title').textContent = title;
  document.getElementById('explanation-text').textContent = text.replaceAll('\r\n', '\n');
  dialog.showModal();
}

// After every change: an open Path or Compare panel follows at once, and the address's
// fragment holds the shown panel's plan code, or nothing (also for a plan
// that no code brings back); the address follows once the changes stop.
let addressTimer = 0;
function changed() {
  for (const each of panels.values()) {
    syncPath(each);
    syncCompare(each);
  }
  clearTimeout(addressTimer);
  addressTimer = setTimeout(writeAddress, ADDRESS_DELAY);
}

function writeAddress() {
  clearTimeout(addressTimer);
  addressTimer = 0;
  const panel = shownPanel();
  const fragment = panel ? `#${encodeCode(panel.planner.code())}` : '';
  if (location.hash !== fragment) history.replaceState(history.state, '', fragment || `${location.pathname}${location.search}`);
}

// Encoded for an address; '=' may stay as it is, which keeps links readable.
function encodeCode(code) { return encodeURIComponent(code).replaceAll('%3D', '='); }

// Shows the plan of a code in its class's panel, as that class's button
// would, in place of the panel's plan. A code that cannot be applied exactly
// changes nothing; the answer is then what was wrong, else an empty text.
// A link's plan (`fresh`) starts its panel's history instead of being a step.
function applyCode(code, fresh = false) {
  const reader = new core.Planner();
  const error = reader.loadCode(code);
  const name = error ? null : JSON.parse(reader.state()).class;
  reader.delete();
  if (error) return error;
  const panel = panelOf(name);
  panel.loadCode(code);
  if (fresh) panel.startHistory();
  say('');
  showPanel(panel);
  changed();
  return '';
}

// A link's fragment: a plan code shows that plan. Anything else changes no
// plan and says in one line what was wrong; the address then goes back to
// the plan shown, so the address and the page never disagree.
function openLink(fragment) {
  let code;
  try {
    code = decodeURIComponent(fragment);
  } catch {
    say('No plan in this link: its address is not well formed.');
    writeAddress();
    return;
  }
  const error = applyCode(code, true);
  if (error) {
    say(`No plan in this link: ${core.briefMessage(error)}`);
    writeAddress();
  }
}

// Ctrl+C copies the shown plan's code, Ctrl+Shift+C its readable table,
// wherever the focus is in its panel. Ctrl+V anywhere applies a pasted code,
// as one step of its panel's history, or says in a dialog why not; in a
// level field, a text that does not start with a class name is typed.
let pendingCopy = null;

function panelWithFocus() {
  const panel = shownPanel();
  if (!panel) return null;
  const focused = document.activeElement;
  const nothingSelected = !getSelection()?.toString();
  if (panel.window.contains(focused) || ((!focused || focused === document.body) && nothingSelected)) return panel;
  return null;
}

document.addEventListener('copy', (event) => {
  const panel = panelWithFocus();
  const text = pendingCopy ?? panel?.planner.code();
  pendingCopy = null;
  if (!text) {
    // A plan no code brings back is not copied as another plan.
    const error = panel?.planner.codeError();
    if (error) {
      event.preventDefault();
      showMessage('Plan code not copied', `${error}\n\nThe clipboard was not changed.`);
    }
    return;
  }
  event.clipboardData.setData('text/plain', text);
  event.preventDefault();
});

document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey && event.shiftKey && event.code === 'KeyC') || dialog.open) return;
  const panel = panelWithFocus();
  if (!panel) return;
  event.preventDefault();
  pendingCopy = panel.planner.table();
  document.execCommand('copy');
});

document.addEventListener('paste', (event) => {
  if (dialog.open || !core) return;
  const text = event.clipboardData?.getData('text/plain') ?? '';
  const field = document.activeElement?.dataset?.name === 'cmbLevel';
  if (field && !core.startsWithClass(text)) return;  // typed into the field, as typing would
  event.preventDefault();
  const error = applyCode(text);
  if (error) showMessage('Plan code not applied', `${error}\n\nNothing was changed.`);
});

// A fragment typed or pasted into the address of the open page.
window.addEventListener('hashchange', () => {
  if (!core) return;
  clearTimeout(addressTimer);
  if (location.hash.length > 1) {
    openLink(location.hash.slice(1));
  } else {
    say('');
    hideClassPanels();
    writeAddress();
  }
});

// Leaving the page writes an address still waiting for a run of changes to
// stop, so that going back, or the tab brought back, shows the last plan. A
// reload has taken its address before the page hears of it: the address it
// will load, and the one it should, are handed to the next page of this tab
// (not by a page kept for going back, which loads nothing when it returns).
const RELOADED_ADDRESS = 'skillcalc.reloadedAddress';
window.addEventListener('pagehide', (event) => {
  if (!addressTimer) return;
  const from = location.href;
  writeAddress();
  if (event.persisted) return;
  try {
    sessionStorage.setItem(RELOADED_ADDRESS, JSON.stringify({ from, to: location.href }));
  } catch {
    // no storage for this page: a reload shows the plan before the last change
  }
});

// A reload of the address a page left with a change pending comes back to that change.
function takeReloadedAddress() {
  let handed = null;
  try {
    handed = JSON.parse(sessionStorage.getItem(RELOADED_ADDRESS));
    sessionStorage.removeItem(RELOADED_ADDRESS);
  } catch {
    return;
  }
  const reloaded = performance.getEntriesByType('navigation')[0]?.type === 'reload';
  if (reloaded && handed?.from === location.href && typeof handed.to === 'string') history.replaceState(history.state, '', handed.to);
}
takeReloadedAddress();

for (const button of classButtons) button.addEventListener('click', () => toggleClass(button.dataset.class));
exitButton.addEventListener('click', exit);

// The picker is the active window until a click or the focus goes to a
// panel. Enter there presses the focused button, with none focused Exit, the
// default button, and Alt+X presses Exit; a panel has neither.
let pickerActive = true;
const noteActive = (event) => {
  if (event.target instanceof Node && event.target !== document.body && event.target !== document.documentElement) {
    pickerActive = picker.contains(event.target);
  }
};
document.addEventListener('pointerdown', noteActive, true);
document.addEventListener('focusin', noteActive, true);
document.addEventListener('keydown', (event) => {
  if (dialog.open || event.defaultPrevented || !pickerActive) return;
  // Alt+X, Exit's access key.
  if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyX') {
    event.preventDefault();
    exitButton.click();
    return;
  }
  if (event.key !== 'Enter') return;
  const focused = document.activeElement;
  if (!focused || focused === document.body || (picker.contains(focused) && focused.tagName !== 'BUTTON')) {
    event.preventDefault();
    exitButton.click();
  }
});

// The check for the named faces measures text, and a focus move lays the
// page out: both would hold up the first paint, so they follow it (Exit has
// the focus from the page's autofocus meanwhile).
afterFrame(() => {
  applyFontStretch();
  if (!document.activeElement || document.activeElement === document.body) exitButton.focus();
});
status.textContent = '';
// Clicks made before this module ran, in their order.
const early = window.skillcalcEarlyClicks ?? [];
window.skillcalcEarlyClicks = null;
for (const id of early) document.getElementById(id).click();

coreReady.then(() => {
  // The Plans panel saves the shown panel's plan and opens a saved one as a pasted code.
  attachPlans(core, {
    classes: catalogue.classes,
    shownPlan: () => {
      const panel = shownPanel();
      return panel && { code: panel.planner.code(), error: panel.planner.codeError() };
    },
    openCode: applyCode,
    say,
  });
  if (location.hash.length > 1) openLink(location.hash.slice(1));
  document.body.dataset.ready = 'true';
  prepareWhileIdle();
}, (error) => {
  for (const button of [exitButton, ...classButtons]) button.disabled = true;
  status.textContent = LOAD_FAILED;
  document.body.dataset.failed = String(error?.message ?? error);
});

// A new build has installed beside the one this page runs: the page says
// so, and its Reload button lets the new build take over and reloads (the
// plan is in the address, so it stays).
function offerNewVersion(worker) {
  if (document.getElementById('new-version')) return;
  const line = document.createElement('p');
  line.id = 'new-version';
  line.setAttribute('role', 'status');
  line.append(`${NEW_VERSION} `);
  const reload = document.createElement('button');
  reload.type = 'button';
  reload.textContent = RELOAD;
  reload.addEventListener('click', () => {
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    worker.postMessage('take over');
  });
  line.append(reload);
  status.after(line);
}

// Installed or offline, the page comes from its service worker's cache.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').then((registration) => {
    // Only a page some build already serves has an older version to replace.
    const offer = (worker) => { if (worker && navigator.serviceWorker.controller) offerNewVersion(worker); };
    offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker?.addEventListener('statechange', () => { if (worker.state === 'installed') offer(worker); });
    });
  }).catch(() => {});
}
