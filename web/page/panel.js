// SPDX-License-Identifier: GPL-3.0-or-later
// One planner panel: the controls of a class's window, built from its window
// values, over one planner of the WebAssembly core. Each user action becomes
// one planner operation; the panel then draws every text, colour, slider
// setting and enabled flag from the planner's state. It computes nothing.

import { cell, element, place, px, setText, textBox } from './look.js';

// Rows of the narrow layout: the level and points rows, the headers, then
// three rows per line (caption; slider and values; abilities).
const NARROW = { title: 1, level: 2, pointsPerLevel: 3, pointsLeft: 4, skillsHeader: 5, explanationHeader: 6, headers: 7 };
const narrowRow = (line, part) => 8 + 3 * line + part;

// The slider thumb's width, as the style sheet draws it in the current layout.
function thumbWidth(slider) {
  return parseFloat(getComputedStyle(slider).getPropertyValue('--thumb')) || 11;
}

// A class's colour, and the darker shade of it for more contrast.
function colour(control, normal, stronger) {
  control.classList.add('coloured');
  control.style.setProperty('--colour', normal);
  control.style.setProperty('--colour-stronger', stronger);
}

// Renames only on a change, so a redraw that changes nothing says nothing.
function name(control, text) {
  if (control.getAttribute('aria-label') !== text) control.setAttribute('aria-label', text);
}

// Writes a property only when it changes: a redraw then touches only what
// the step changed, and the browser restyles only that.
function assign(control, property, value) {
  if (control[property] !== value) control[property] = value;
}

export class PlannerPanel {
  // `core` is the loaded module, `data` the class's catalogue entry, `shared`
  // the catalogue's level entries and colours; `events` receives onChange(),
  // onExplain(title, text) and onClose().
  constructor(core, data, shared, events) {
    this.core = core;
    this.data = data;
    this.shared = shared;
    this.events = events;
    this.planner = new core.Planner();
    this.planner.open(data.name);
    // What a screen reader says for each control, in the words of the core.
    this.spoken = JSON.parse(this.planner.spokenNames());
    this.rows = [];
    this.listIndex = 0;  // the list entry last chosen, where the arrow keys step from
    // The level field's text before each step, to bring typed text back with
    // an undone or redone plan that has no level selected.
    this.fieldTexts = { undo: [], redo: [] };
    this.thumbHeld = false;
    this.build();
    this.redraw();
  }

  get name() { return this.data.name; }
  // The first row of the narrow layout below the lines, where a control or
  // box added to the panel (with cell() from look.js) can go.
  get nextNarrowRow() { return narrowRow(this.data.lines.length, 0); }
  get visible() { return !this.window.hidden; }
  state() { return JSON.parse(this.planner.state()); }

  // --- building -----------------------------------------------------------

  id(controlName) { return `frm${this.data.name}-${controlName}`; }

  build() {
    const { data } = this;
    const layout = data.layout;
    this.window = element('section', 'window panel');
    this.window.id = `frm${data.name}`;
    this.window.hidden = true;
    this.window.setAttribute('aria-labelledby', this.id('caption'));

    const caption = element('div', 'caption', this.window);
    const heading = element('h2', 'text', caption);
    heading.id = this.id('caption');
    heading.textContent = data.windowCaption;

    const client = element('div', 'client', this.window);
    if (layout.background === 'default') client.classList.add('default-background');
    // On the window, which keeps this width while hidden (style.css).
    this.window.style.setProperty('--cw', `${px(layout.clientWidth)}px`);
    this.window.style.setProperty('--ch', `${px(layout.clientHeight)}px`);
    this.client = client;

    const title = cell(textBox('div', 'label serif title', client, layout.title, data.titleText), NARROW.title, 1, 4);
    title.style.setProperty('--title-size', `${layout.titlePointSize}pt`);

    // Focusable controls go into the page in the window's keyboard order:
    // the stops before the first slider ahead of the line block, the sliders
    // inside it in their own order, any later stop after it.
    const rows = layout.levelRows;
    const stops = layout.focusOrder;
    const firstSlider = stops.findIndex((stop) => stop.control === 'slider');
    const before = firstSlider < 0 ? stops : stops.slice(0, firstSlider);
    const after = firstSlider < 0 ? [] : stops.slice(firstSlider).filter((stop) => stop.control !== 'slider');
    const built = {
      levelList: () => this.buildLevelList(rows),
      levelDown: () => this.buildStep('cmdLevelDown', '-', rows.levelDown, -1),
      levelUp: () => this.buildStep('cmdLevelUp', '+', rows.levelUp, +1),
      pointsPerLevelText: () => this.buildPointsPerLevel(rows, true),
    };
    for (const stop of before) built[stop.control]?.();
    this.buildBlock(stops.filter((stop) => stop.control === 'slider').map((stop) => stop.line));
    for (const stop of after) built[stop.control]?.();
    // Controls not in the keyboard order.
    if (!this.levelField) this.buildLevelList(rows);
    if (!this.down) this.buildStep('cmdLevelDown', '-', rows.levelDown, -1);
    if (!this.up) this.buildStep('cmdLevelUp', '+', rows.levelUp, +1);
    if (!this.pointsPerLevel) this.buildPointsPerLevel(rows, false);

    this.buildLabels(rows);
    this.buildBoxes();

    this.releaseThumb = () => {
      this.thumbHeld = false;
      this.hidePreview();
    };
    for (const end of ['pointerup', 'pointercancel']) document.addEventListener(end, this.releaseThumb, true);
    this.window.addEventListener('keydown', (event) => {
      if (!event.ctrlKey || event.altKey || event.metaKey) return;
      const redo = (event.code === 'KeyZ' && event.shiftKey) || (event.code === 'KeyY' && !event.shiftKey);
      const undo = event.code === 'KeyZ' && !event.shiftKey;
      if (!undo && !redo) return;
      event.preventDefault();
      if (undo) this.undo(); else this.redo();
    });

    // Last in the keyboard order, though it stands in the caption bar.
    const close = element('button', 'close', this.window);
    close.type = 'button';
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', 'Close');
    close.title = 'Close';
    close.addEventListener('click', () => this.events.onClose());
  }

  buildLevelList(rows) {
    const wrap = cell(place(element('div', 'level', this.client), rows.levelList), NARROW.level, 2);
    const field = element('input', '', wrap);
    field.type = 'text';
    field.id = this.id('cmbLevel');
    field.dataset.name = 'cmbLevel';
    field.autocomplete = 'off';
    field.spellcheck = false;
    field.setAttribute('role', 'combobox');
    field.setAttribute('aria-label', this.spoken.levelField);
    field.setAttribute('aria-expanded', 'false');
    field.setAttribute('aria-controls', this.id('cmbLevel-list'));
    const list = element('select', '', wrap);
    list.id = this.id('cmbLevel-list');
    list.tabIndex = -1;
    list.setAttribute('aria-label', 'Level list');
    for (const entry of this.shared.levelEntries) list.add(new Option(entry, entry));
    wrap.prepend(list);

    list.addEventListener('change', () => this.chooseLevel(list.selectedIndex));
    // Typing never chooses a level: it only leaves no entry selected.
    field.addEventListener('input', () => this.act(() => this.planner.typeLevelText()));
    field.addEventListener('keydown', (event) => {
      const steps = { ArrowUp: -1, PageUp: -1, ArrowDown: +1, PageDown: +1 };
      if ((event.altKey && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) || event.key === 'F4') {
        event.preventDefault();
        list.showPicker?.();
      } else if (event.key in steps && !event.altKey) {
        event.preventDefault();
        const index = this.listIndex + steps[event.key];
        if (index >= 0 && index < this.shared.levelEntries.length) this.chooseLevel(index);
      }
    });
    this.levelField = field;
    this.levelList = list;
  }

  buildStep(name, text, rect, direction) {
    const button = cell(textBox('button', 'step', this.client, rect, text), NARROW.level, direction < 0 ? 3 : 4);
    button.type = 'button';
    button.id = this.id(name);
    button.dataset.name = name;
    button.addEventListener('click', () => this.act(() => this.planner.stepLevel(direction)));
    button.setAttribute('aria-label', direction < 0 ? this.spoken.levelDown : this.spoken.levelUp);
    if (direction < 0) this.down = button; else this.up = button;
  }

  buildPointsPerLevel(rows, focusable) {
    const text = cell(place(element('input', 'ppl', this.client), rows.pointsPerLevelText), NARROW.pointsPerLevel, 2);
    text.type = 'text';
    text.readOnly = true;
    text.value = this.data.pointsPerLevelText;
    text.id = this.id('Text1');
    text.dataset.name = 'Text1';
    text.setAttribute('aria-label', this.spoken.pointsPerLevel);
    if (!focusable) text.tabIndex = -1;
    this.pointsPerLevel = text;
  }

  buildLabels(rows) {
    const client = this.client;
    const layout = this.data.layout;
    const level = cell(textBox('label', 'label align-right', client, rows.levelLabel, 'Level:'), NARROW.level, 1);
    level.htmlFor = this.id('cmbLevel');
    const ppl = cell(textBox('label', 'label align-right', client, rows.pointsPerLevelLabel, this.data.pointsPerLevelLabel),
      NARROW.pointsPerLevel, 1);
    ppl.htmlFor = this.id('Text1');
    cell(textBox('div', 'label align-right', client, rows.pointsLeftLabel, 'Points Left:'), NARROW.pointsLeft, 1);
    this.pointsLeft = cell(this.valueBox(client, 'lblPointsLeft', rows.pointsLeft), NARROW.pointsLeft, 2);
    // Points left is told as it changes; the other boxes when visited.
    this.pointsLeft.setAttribute('aria-live', 'polite');
    cell(textBox('div', 'label align-left', client, rows.slash, '/'), NARROW.pointsLeft, 3).classList.add('slash');
    this.total = cell(this.valueBox(client, 'lblTotalPoints', rows.totalPoints), NARROW.pointsLeft, 4);
    cell(textBox('div', 'label align-center', client, layout.skillsHeader, 'Skills Available'), NARROW.skillsHeader, 1, 4);
    cell(textBox('div', 'label align-left italic', client, layout.explanationHeader, '(Click for an explanation)'),
      NARROW.explanationHeader, 1, 4);
  }

  valueBox(parent, name, rect, bold = false) {
    const box = textBox('output', bold ? 'bold' : '', parent, rect, '');
    box.id = this.id(name);
    box.dataset.name = name;
    box.setAttribute('aria-live', 'off');
    return box;
  }

  buildBlock(sliderOrder) {
    const layout = this.data.layout;
    const block = place(element('fieldset', 'block', this.client), layout.block);
    block.id = this.id('fraStats');
    block.dataset.name = 'fraStats';
    this.block = block;
    this.preview = element('div', 'preview', block);
    this.preview.setAttribute('aria-hidden', 'true');
    this.preview.style.visibility = 'hidden';
    cell(textBox('div', 'label align-center bold', block, layout.specHeader, 'Specialization Level'), NARROW.headers, 1, 2);
    cell(textBox('div', 'label align-left', block, layout.usedHeader, 'Pts Used'), NARROW.headers, 3);
    cell(textBox('div', 'label align-center', block, layout.percentHeader, '%'), NARROW.headers, 4);

    const order = sliderOrder.length ? sliderOrder : this.data.lines.map((_, i) => i);
    this.rows = this.data.lines.map(() => ({}));
    for (const i of order) this.rows[i].slider = this.buildSlider(block, i);
    this.data.lines.forEach((line, i) => {
      if (!this.rows[i].slider) this.rows[i].slider = this.buildSlider(block, i);
      const row = this.rows[i];
      const caption = cell(textBox('label', `cap align-${line.captionAlign}`, block, line.captionRect, line.caption),
        narrowRow(i, 0), 1, 4);
      // Taller caption labels hold two-line captions; one-row labels keep one line.
      if (line.captionRect.height > layout.rowHeight) caption.classList.add('wrap');
      colour(caption, line.captionColour, line.captionColourStronger);
      caption.id = this.id(`caption${i}`);
      caption.htmlFor = row.slider.id;
      const top = line.rowTop;
      const h = layout.rowHeight;
      const values = narrowRow(i, 1);
      row.skill = cell(this.valueBox(block, line.skillLabelName,
        { left: layout.skill.left, top, width: layout.skill.width, height: h }, true), values, 2);
      row.used = cell(this.valueBox(block, line.usedLabelName,
        { left: layout.used.left, top, width: layout.used.width, height: h }), values, 3);
      row.percent = cell(this.valueBox(block, line.percentLabelName,
        { left: layout.percent.left, top, width: layout.percent.width, height: h }), values, 4);
    });
  }

  buildSlider(block, i) {
    const line = this.data.lines[i];
    const layout = this.data.layout;
    const slider = cell(place(element('input', '', block),
      { left: layout.slider.left, top: line.rowTop, width: layout.slider.width, height: layout.rowHeight }), narrowRow(i, 1), 1);
    slider.type = 'range';
    slider.min = '1';
    slider.max = '2';
    slider.step = '1';
    slider.value = '1';
    slider.id = this.id(line.sliderName);
    slider.dataset.name = line.sliderName;
    // One recalculation when the value is let go: a drag counts on release.
    slider.addEventListener('change', () => {
      this.hidePreview();
      this.moveSlider(i, Number(slider.value));
    });
    // While the thumb is dragged, the spec level under it and its cost show
    // beside it; nothing is recalculated before it is let go.
    slider.addEventListener('input', () => { if (this.thumbHeld) this.showPreview(slider); });
    slider.addEventListener('pointerdown', (event) => {
      this.thumbHeld = true;
      this.steppedByTap = this.clickBeside(event, slider, i) && event.pointerType === 'touch';
    });
    // A tap beside the thumb has moved it one step already: the browser
    // must not move it on to the tap as well.
    slider.addEventListener('touchstart', (event) => {
      if (this.steppedByTap) event.preventDefault();
      this.steppedByTap = false;
    }, { passive: false });
    slider.addEventListener('keydown', (event) => {
      // The large step is one spec level, as the small step.
      const step = { PageUp: +1, PageDown: -1 }[event.key];
      if (event.key === 'F1') {
        // F1 opens the line's explanation, as a click on its box does.
        event.preventDefault();
        this.explain(i);
        return;
      }
      if (!step) return;
      event.preventDefault();
      this.stepSlider(slider, i, step);
    });
    return slider;
  }

  showPreview(slider) {
    const min = Number(slider.min);
    const max = Number(slider.max);
    const fraction = max > min ? (Number(slider.value) - min) / (max - min) : 0;
    this.preview.textContent = this.core.dragPreview(Number(slider.value));
    this.preview.style.left = `${slider.offsetLeft + fraction * (slider.offsetWidth - thumbWidth(slider))}px`;
    this.preview.style.top = `${slider.offsetTop - 16}px`;
    this.preview.style.visibility = 'visible';
  }

  // Hidden, not taken out of the layout: a change of layout under the thumb
  // would end the drag.
  hidePreview() { this.preview.style.visibility = 'hidden'; }

  // A click or tap beside the thumb moves it one step towards the click,
  // not to it; true when it did.
  clickBeside(event, slider, i) {
    if (event.button !== 0 || slider.disabled) return false;
    const bounds = slider.getBoundingClientRect();
    const x = ((event.clientX - bounds.left) / bounds.width) * slider.offsetWidth;
    const min = Number(slider.min);
    const max = Number(slider.max);
    const fraction = max > min ? (Number(slider.value) - min) / (max - min) : 0;
    const thumb = thumbWidth(slider);
    const thumbLeft = fraction * (slider.offsetWidth - thumb);
    if (x >= thumbLeft && x < thumbLeft + thumb) return false;  // a grab of the thumb: let it drag
    event.preventDefault();
    slider.focus();
    this.stepSlider(slider, i, x < thumbLeft ? -1 : +1);
    return true;
  }

  stepSlider(slider, i, step) {
    const value = Number(slider.value) + step;
    if (value >= Number(slider.min) && value <= Number(slider.max)) this.moveSlider(i, value);
  }

  buildBoxes() {
    this.data.lines.forEach((line, i) => {
      const box = cell(textBox(line.hasExplanation ? 'button' : 'div', 'box', this.client, line.box, ''), narrowRow(i, 2), 1, 4);
      box.id = this.id(line.boxName);
      box.dataset.name = line.boxName;
      colour(box, line.boxColour, line.boxColourStronger);
      if (line.hasExplanation) {
        box.type = 'button';
        box.addEventListener('click', () => this.explain(i));
      } else {
        // A plain box is a note on its line, which a name may be given to.
        box.setAttribute('role', 'note');
      }
      this.rows[i].box = box;
    });
  }

  // --- operations ---------------------------------------------------------

  act(operation) {
    const fieldText = this.levelField.value;
    operation();
    if (this.planner.recorded()) {
      this.fieldTexts.redo = [];
      this.fieldTexts.undo.push(fieldText);
      // The history forgets its oldest steps past its capacity; so do the texts.
      while (this.fieldTexts.undo.length > this.planner.undoCount()) this.fieldTexts.undo.shift();
    }
    this.redraw();
    this.events.onChange();
  }

  // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y). A held thumb belongs to the drag
  // under way: the keys wait for its release.
  undo() { this.travel(() => this.planner.undo(), this.fieldTexts.undo, this.fieldTexts.redo); }
  redo() { this.travel(() => this.planner.redo(), this.fieldTexts.redo, this.fieldTexts.undo); }

  travel(step, from, to) {
    if (this.thumbHeld || !step()) return;
    const shown = this.levelField.value;
    const text = from.pop();
    to.push(shown);
    this.redraw();
    if (this.state().selectedIndex < 0 && text !== undefined) this.levelField.value = text;
    this.events.onChange();
  }

  // A plan of this class from a plan code, in place of the current one: one step.
  loadCode(code) { this.act(() => this.planner.loadCode(code)); }

  // The plan shown now starts the history: nothing before it can be undone.
  startHistory() {
    this.planner.startHistory();
    this.fieldTexts = { undo: [], redo: [] };
  }

  chooseLevel(index) { this.act(() => this.planner.chooseLevel(index)); }

  moveSlider(i, value) { this.act(() => this.planner.moveSlider(i, value)); }

  explain(i) {
    const { title, text } = JSON.parse(this.planner.explanation(i));
    if (title !== null) this.events.onExplain(title, text);
  }

  // --- drawing ------------------------------------------------------------

  redraw() {
    const state = this.state();
    if (state.selectedIndex >= 0) {
      assign(this.levelList, 'selectedIndex', state.selectedIndex);
      assign(this.levelField, 'value', this.shared.levelEntries[state.selectedIndex]);
      this.listIndex = state.selectedIndex;
    } else {
      // Typed text stays; with no entry selected any pick is a choice.
      assign(this.levelList, 'selectedIndex', -1);
    }
    setText(this.pointsLeft, state.pointsLeftText);
    this.pointsLeft.classList.toggle('warning', state.pointsLeftRed);
    setText(this.total, state.totalText);
    const spoken = JSON.parse(this.planner.spokenNames());
    name(this.pointsLeft, spoken.pointsLeft);
    // Tooltips: what limits each slider now, and what points left is made of.
    const limits = JSON.parse(this.planner.limitTexts());
    assign(this.pointsLeft, 'title', limits.pointsLeft);
    name(this.total, spoken.total);
    assign(this.block, 'disabled', !state.blockEnabled);
    state.lines.forEach((line, i) => {
      const row = this.rows[i];
      assign(row.slider, 'min', String(line.minimum));
      assign(row.slider, 'max', String(line.maximum));
      assign(row.slider, 'value', String(line.position));
      assign(row.slider, 'disabled', !line.enabled);
      assign(row.slider, 'title', limits.sliders[i]);
      const span = line.maximum - line.minimum;
      const fraction = String(span > 0 ? (line.position - line.minimum) / span : 0);
      if (row.fraction !== fraction) {
        row.fraction = fraction;
        row.slider.style.setProperty('--f', fraction);
      }
      setText(row.skill, line.skillText);
      setText(row.used, line.usedText);
      setText(row.percent, line.percentText);
      row.percent.classList.toggle('warning', line.percentRed);
      setText(row.box, line.abilityText);
      const names = spoken.lines[i];
      name(row.skill, names.skill);
      name(row.used, names.used);
      name(row.percent, names.percent);
      name(row.box, names.abilities);
    });
  }

  show() { this.window.hidden = false; }
  hide() { this.window.hidden = true; }

  dispose() {
    for (const end of ['pointerup', 'pointercancel']) document.removeEventListener(end, this.releaseThumb, true);
    this.window.remove();
    this.planner.delete();
  }
}
