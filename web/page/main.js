// The page: the picker with its eleven class buttons and Exit, at most one
// planner panel beside it, and the explanation dialog. The WebAssembly core
// holds every rule; this module only wires the controls to it.

import createSkillcalc from './skillcalc.js';
import { applyFontStretch } from './look.js';
import { PlannerPanel } from './panel.js';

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

function shownPanel() {
  for (const panel of panels.values()) if (panel.visible) return panel;
  return null;
}

function buttonOf(name) { return document.getElementById(`cmd${name}`); }

function say(text) { message.textContent = text; }

function panelOf(name) {
  let panel = panels.get(name);
  if (!panel) {
    panel = new PlannerPanel(core, JSON.parse(core.classWindow(name)), catalogue, {
      onChange: () => changed(),
      onExplain: (title, text) => explain(title, text),
      onClose: () => closePanel(name),
    });
    panels.set(name, panel);
    panelsHost.append(panel.window);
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
  panel.dispose();
  buttonOf(name).setAttribute('aria-expanded', 'false');
  buttonOf(name).focus();
  changed();
}

// A page cannot end itself: Exit discards every plan and leaves the picker alone.
function exit() {
  hideClassPanels();
  for (const name of [...panels.keys()]) {
    panels.get(name).dispose();
    panels.delete(name);
  }
  say('');
  changed();
  exitButton.focus();
}

function explain(title, text) {
  document.getElementById('explanation-title').textContent = title;
  document.getElementById('explanation-text').textContent = text.replaceAll('\r\n', '\n');
  dialog.showModal();
}

// After every change: the stage fits the screen again.
function changed() {
  fit();
}

// The picker and the shown panel keep their exact layout; on a narrow
// screen the whole stage is scaled down, and below a limit the panel moves
// under the picker so it can stay larger.
function fit() {
  const stage = document.getElementById('stage');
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

// Enter presses the focused button; with none focused, Exit, the default button.
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' || dialog.open || event.defaultPrevented) return;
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
document.body.dataset.ready = 'true';
performance.mark('picker-shown');
