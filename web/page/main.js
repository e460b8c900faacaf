// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the picker with its eleven class buttons and Exit, at most one
// planner panel beside it, the explanation dialog, and plan codes in the
// address's fragment and through copy and paste. The WebAssembly core holds
// every rule and reads and writes the codes; this module only wires the
// controls to it.

import createSkillcalc from './skillcalc.js';
import { applyFontStretch } from './look.js';
import { PlannerPanel } from './panel.js';
import { attachPath, disposePath, syncPath } from './path.js';

const GAP = 8;  // between the picker and a panel stacked below it
// Below this scale the panel moves under the picker rather than shrinking further.
const SIDE_BY_SIDE_LEAST_SCALE = 0.75;

const core = await createSkillcalc();
const catalogue = JSON.parse(core.catalogue());
const panels = new Map();  // class name -> PlannerPanel, created on first need

const picker = document.getElementById('frmMain');
const panelsHost = document.getElementById('panels');
const exitButton = document.getElementById('cmdExit');
const classButtons = [...document.querySelectorAll('#frmMain [data-class]')];
const message = document.getElementById('message');
const dialog = document.getElementById('explanation');

// Each class's window values, asked of the core once.
const classWindows = new Map();
function classWindow(name) {
  if (!classWindows.has(name)) classWindows.set(name, JSON.parse(core.classWindow(name)));
  return classWindows.get(name);
}

// While the picker waits for its first click, the window values of every
// class are fetched and a plan code written once, so the core's code for
// both is compiled before a class button needs it.
function prepare() {
  for (const name of catalogue.classes) classWindow(name);
  const planner = new core.Planner();
  planner.open(catalogue.classes[0]);
  planner.code();
  planner.delete();
}

function shownPanel() {
  for (const panel of panels.values()) if (panel.visible) return panel;
  return null;
}

function buttonOf(name) { return document.getElementById(`cmd${name}`); }

function say(text) { message.textContent = text; }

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
  }
  return panel;
}

function hideClassPanels() {
  for (const panel of panels.values()) panel.hide();
  for (const button of classButtons) button.setAttribute('aria-expanded', 'false');
}

function showPanel(panel) {
  hideClassPanels();
  panel.show();
  buttonOf(panel.name).setAttribute('aria-expanded', 'true');
  fit();
  panel.levelField.focus();
}

// A class button shows its panel, or hides it when it is the one shown.
function toggleClass(name) {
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

// The panel's own close button discards its plan.
function closePanel(name) {
  const panel = panels.get(name);
  if (!panel) return;
  panels.delete(name);
  disposePath(panel);
  panel.dispose();
  buttonOf(name).setAttribute('aria-expanded', 'false');
  buttonOf(name).focus();
  changed();
}

// A page cannot end itself: Exit discards every plan and leaves the picker alone.
function exit() {
  hideClassPanels();
  for (const name of [...panels.keys()]) {
    disposePath(panels.get(name));
    panels.get(name).dispose();
    panels.delete(name);
  }
  say('');
  changed();
  exitButton.focus();
}

// The explanation of a line, or why a pasted code was not applied, in a modal dialog.
function showMessage(title, text) {
  document.getElementById('explanation-title').textContent = title;
  document.getElementById('explanation-text').textContent = text.replaceAll('\r\n', '\n');
  dialog.showModal();
}

// After every change: the stage fits the screen again and the address's
// fragment holds the shown panel's plan code, or nothing (also for a plan
// that no code brings back).
function changed() {
  fit();
  for (const each of panels.values()) syncPath(each);
  const panel = shownPanel();
  const fragment = panel ? `#${encodeCode(panel.planner.code())}` : '';
  if (location.hash !== fragment) history.replaceState(history.state, '', fragment || `${location.pathname}${location.search}`);
}

// Encoded for an address; '=' may stay as it is, which keeps links readable.
function encodeCode(code) { return encodeURIComponent(code).replaceAll('%3D', '='); }

// Shows the plan of a code in its class's panel, as that class's button
// would, in place of the panel's plan. A code that cannot be applied exactly
// changes nothing; the answer is then what was wrong, else an empty text.
function applyCode(code) {
  const reader = new core.Planner();
  const error = reader.loadCode(code);
  const name = error ? null : JSON.parse(reader.state()).class;
  reader.delete();
  if (error) return error;
  const panel = panelOf(name);
  panel.loadCode(code);
  say('');
  showPanel(panel);
  changed();
  return '';
}

// A link's fragment: a plan code shows that plan; anything else leaves the
// picker alone and says in one line what was wrong.
function openLink(fragment) {
  let code;
  try {
    code = decodeURIComponent(fragment);
  } catch {
    say('This link holds no plan: its address is not well formed.');
    return;
  }
  const error = applyCode(code);
  if (error) {
    hideClassPanels();
    fit();
    say(`This link holds no plan. ${error}`);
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
  if (dialog.open) return;
  const text = event.clipboardData?.getData('text/plain') ?? '';
  const field = document.activeElement?.dataset?.name === 'cmbLevel';
  if (field && !core.startsWithClass(text)) return;  // typed into the field, as typing would
  event.preventDefault();
  const error = applyCode(text);
  if (error) showMessage('Plan code not applied', `${error}\n\nNothing was changed.`);
});

window.addEventListener('hashchange', () => {
  if (location.hash.length > 1) openLink(location.hash.slice(1));
  else {
    hideClassPanels();
    changed();
  }
});

// The picker and the shown panel keep their exact layout; on a narrow
// screen the whole stage is scaled down, and below a limit the panel moves
// under the picker so it can stay larger.
function fit() {
  const holder = document.getElementById('fit');
  const available = document.documentElement.clientWidth - 2 * GAP;
  const pickerWidth = picker.offsetWidth;
  const pickerHeight = picker.offsetHeight;
  const panel = shownPanel();
  let width = pickerWidth;
  let height = pickerHeight;
  let scale = Math.min(1, available / width);
  if (panel) {
    const panelWidth = panel.window.offsetWidth;
    const panelHeight = panel.window.offsetHeight;
    const sideBySide = Math.min(1, available / (pickerWidth + panelWidth));
    if (sideBySide >= SIDE_BY_SIDE_LEAST_SCALE || sideBySide >= available / panelWidth) {
      Object.assign(panel.window.style, { left: `${pickerWidth}px`, top: '0px' });
      width = pickerWidth + panelWidth;
      height = Math.max(pickerHeight, panelHeight);
      scale = sideBySide;
    } else {
      Object.assign(panel.window.style, { left: '0px', top: `${pickerHeight + GAP}px` });
      width = Math.max(pickerWidth, panelWidth);
      height = pickerHeight + GAP + panelHeight;
      scale = Math.min(1, available / width);
    }
  }
  document.documentElement.style.setProperty('--scale', String(scale));
  holder.style.width = `${Math.ceil(width * scale)}px`;
  holder.style.height = `${Math.ceil(height * scale)}px`;
}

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

window.addEventListener('resize', fit);

applyFontStretch();
for (const button of [exitButton, ...classButtons]) button.disabled = false;
fit();
exitButton.focus();
if (location.hash.length > 1) openLink(location.hash.slice(1));
document.body.dataset.ready = 'true';
performance.mark('picker-shown');
(window.requestIdleCallback ?? setTimeout)(prepare);
