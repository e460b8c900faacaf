// SPDX-License-Identifier: GPL-3.0-or-later
// A class panel's Path panel ("Bard Path"), opened with Ctrl+L in the class
// panel or with the Path button in its caption bar: the levelling path of
// the panel's plan as a table, one row per level, in a priority order the
// user sets; and the Goals part, which finds the lowest level holding the
// abilities wanted and applies that plan to the class panel as one step.
// It follows every change of the plan. Every row, text and answer comes
// from the core; this module only draws them.

import { element } from './look.js';

const paths = new WeakMap();  // class panel -> its Path panel, once opened or prepared
const cores = new WeakMap();  // class panel -> the core it was attached with
const preparing = new WeakSet();  // class panels whose Path panel waits for an idle moment
const APPLIED_SHOWN = 4000;  // ms the confirmation of an Apply stays
const idle = window.requestIdleCallback ?? ((callback) => setTimeout(callback, 50));

// Sets a cell's text where it differs, so an unchanged cell is not laid out again.
function write(cell, text) {
  if (cell.textContent !== text) cell.textContent = text;
}

// The Path panel's look, in a sheet of its own.
const sheet = element('link', '', document.head);
sheet.rel = 'stylesheet';
sheet.href = 'path.css';

class PathPanel {
  constructor(core, panel) {
    this.panel = panel;
    this.texts = JSON.parse(core.pathTexts(panel.name));
    this.priority = this.texts.lines.map((_, i) => i);
    this.choicesListed = [];  // each goal list's choices as drawn
    this.rowsDrawn = [];  // each table row's texts and bold cells as drawn
    this.build();
  }

  id(name) { return `frm${this.panel.name}Path-${name}`; }

  build() {
    const { texts } = this;
    this.window = element('section', 'window path-window');
    this.window.id = `frm${this.panel.name}Path`;
    this.window.hidden = true;
    this.window.setAttribute('aria-labelledby', this.id('caption'));
    const caption = element('div', 'caption', this.window);
    const heading = element('h2', 'text', caption);
    heading.id = this.id('caption');
    heading.textContent = texts.title;
    const close = element('button', 'close', this.window);
    close.type = 'button';
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', 'Close');
    close.title = 'Close';
    close.addEventListener('click', () => this.close());

    const body = element('div', 'path-body', this.window);
    const top = element('div', 'path-priority', body);
    const label = element('label', '', top);
    label.textContent = `${texts.priority}:`;
    label.htmlFor = this.id('priority');
    this.list = element('select', '', top);
    this.list.id = this.id('priority');
    this.list.size = this.priority.length;
    this.list.setAttribute('aria-label', texts.priority);
    this.list.setAttribute('aria-keyshortcuts', 'Alt+ArrowUp Alt+ArrowDown');
    this.list.addEventListener('keydown', (event) => {
      if (!event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
      event.preventDefault();
      this.move(event.key === 'ArrowUp' ? -1 : +1);
    });
    const buttons = element('div', 'path-buttons', top);
    this.up = this.button(buttons, texts.moveUp, 'Alt+Up', () => this.move(-1));
    this.down = this.button(buttons, texts.moveDown, 'Alt+Down', () => this.move(+1));

    this.message = element('p', 'path-message', body);
    this.message.setAttribute('role', 'status');
    this.scroller = element('div', 'path-table', body);
    this.scroller.tabIndex = 0;  // scrolls with the keyboard on a narrow screen
    this.scroller.setAttribute('role', 'region');
    this.scroller.setAttribute('aria-label', texts.table);
    this.table = element('table', '', this.scroller);
    this.table.setAttribute('aria-label', texts.table);
    const head = element('tr', '', element('thead', '', this.table));
    for (const text of [texts.level, ...texts.lines.map((line) => line.caption), texts.pointsLeft, texts.arrives]) {
      const cell = element('th', '', head);
      cell.scope = 'col';
      cell.textContent = text;
    }
    this.rows = element('tbody', '', this.table);

    const goals = element('fieldset', 'path-goals', body);
    element('legend', '', goals).textContent = texts.goals;
    this.wants = texts.lines.map((line, i) => {
      const row = element('label', 'path-goal', goals);
      element('span', '', row).textContent = `${line.caption}:`;
      const want = element('select', '', row);
      want.id = this.id(`goal${i + 1}`);
      want.setAttribute('aria-label', line.goal);
      want.addEventListener('change', () => this.showGoal());
      return want;
    });
    const answerRow = (name, text, label, action) => {
      const row = element('div', 'path-answer', goals);
      const answer = element('output', '', row);
      answer.id = this.id(name);
      answer.setAttribute('aria-live', 'polite');
      const button = this.button(row, text, '', action);
      button.setAttribute('aria-label', label);
      return [answer, button];
    };
    [this.answer, this.apply] = answerRow('answer', texts.apply, texts.applyName, () => this.applyGoal('apply'));
    [this.keepingAnswer, this.applyKeeping] =
      answerRow('keeping', texts.applyKeeping, texts.applyKeepingName, () => this.applyGoal('keeping'));

    // Ctrl+C with no text selected copies the whole path as the plan tool's table.
    this.window.addEventListener('copy', (event) => {
      if (getSelection()?.toString()) return;
      event.clipboardData.setData('text/plain', this.panel.planner.pathTable(JSON.stringify(this.priority)));
      event.preventDefault();
    });
    this.window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.close();
    });
    document.getElementById('fit').after(this.window);
  }

  button(parent, text, keys, action) {
    const made = element('button', '', parent);
    made.type = 'button';
    made.textContent = text;
    if (keys) made.title = keys;
    made.addEventListener('click', action);
    return made;
  }

  get visible() { return !this.window.hidden; }

  // Drawn, styled and laid out once while hidden (its contents are skipped
  // while hidden, path.css), so that opening it later restyles and lays out
  // only what changed since.
  prepare() {
    this.draw();
    this.window.style.contentVisibility = 'visible';
    void this.window.offsetHeight;
    this.window.style.contentVisibility = '';
  }

  open() {
    this.window.hidden = false;
    this.follow();
    this.list.focus();
  }

  close() {
    this.window.hidden = true;
    this.panel.levelField.focus();
  }

  // Moves the selected line of the priority one place up (-1) or down (+1).
  move(direction) {
    const at = this.list.selectedIndex;
    const to = at + direction;
    if (at < 0 || to < 0 || to >= this.priority.length) return;
    [this.priority[at], this.priority[to]] = [this.priority[to], this.priority[at]];
    this.follow();
    this.list.selectedIndex = to;
  }

  follow() {
    if (this.visible) this.draw();
  }

  // Draws the path, the priority and the goal lists from the panel's plan.
  // Only what changed is written: a slider step changes a few cells of the
  // table, and rebuilding it all would make every step cost a long layout.
  // An answer of the core the same as the one drawn is not read again.
  draw() {
    const priority = JSON.stringify(this.priority);
    if (this.listed !== priority) {
      const selected = Math.max(0, this.list.selectedIndex);
      this.list.replaceChildren(...this.priority.map((line) => new Option(this.texts.lines[line].caption, String(line))));
      this.list.selectedIndex = selected;
      this.listed = priority;
    }

    // The path and the goal lists in one answer: the core finds the path once for both.
    const answerText = this.panel.planner.pathAndChoices(priority);
    if (this.drawnAnswer !== answerText) {
      const answer = JSON.parse(answerText);
      write(this.message, answer.error ?? '');
      this.message.hidden = !answer.error;
      this.drawRows(answer.path ?? [], answer.arrives ?? [], answer.rises ?? []);
      // With no path, no empty header row either.
      this.table.tHead.hidden = !answer.path?.length;
      this.drawChoices(answer.choices);
      this.drawnAnswer = answerText;
    }
    this.showGoal();
  }

  drawChoices(choices) {
    this.wants.forEach((want, line) => {
      const listed = JSON.stringify(choices[line]);
      if (this.choicesListed[line] === listed) return;
      const chosen = want.selectedIndex;
      // A line without abilities says so rather than offering a greyed "any".
      const none = choices[line].length < 2;
      want.replaceChildren(...(none ? [new Option(this.texts.noAbilities, '0')]
        : choices[line].map((choice) => new Option(choice.text, String(choice.skill)))));
      want.selectedIndex = Math.max(0, chosen);
      want.disabled = none;
      this.choicesListed[line] = listed;
    });
  }

  // One row per level: the level, each line's specialization level (bold
  // where the core says it rises), the points left and what arrives. Rows
  // are kept, and a cell is written only where its text or boldness differs
  // from what was drawn there (kept here, so the cells are not read back);
  // new rows are built apart and added at once.
  drawRows(rows, arrives, rises) {
    const body = this.rows;
    while (body.rows.length > rows.length) body.lastElementChild.remove();
    this.rowsDrawn.length = body.rows.length;
    const added = document.createDocumentFragment();
    rows.forEach((row, r) => {
      let tr = body.rows[r];
      if (!tr) {
        tr = element('tr', '', added);
        const level = element('th', '', tr);
        level.scope = 'row';
        for (let cell = 0; cell <= row.skills.length; ++cell) element('td', 'number', tr);
        element('td', 'arrives', tr);
      }
      const texts = [String(row.level), ...row.skills.map(String), String(row.pointsLeft), arrives[r]];
      const drawn = this.rowsDrawn[r] ?? { texts: [], bold: [] };
      const cells = tr.cells;
      if (drawn.texts[0] !== texts[0]) tr.dataset.level = texts[0];
      texts.forEach((text, c) => { if (drawn.texts[c] !== text) cells[c].textContent = text; });
      rises[r].forEach((bold, line) => { if (drawn.bold[line] !== bold) cells[line + 1].classList.toggle('rises', bold); });
      this.rowsDrawn[r] = { texts, bold: rises[r] };
    });
    body.append(added);
  }

  wanted() { return this.wants.map((want) => Number(want.value)); }

  showGoal() {
    this.goal = JSON.parse(this.panel.planner.goal(JSON.stringify(this.wanted())));
    write(this.answer, this.goal.answer);
    write(this.keepingAnswer, this.goal.keepingAnswer);
    this.keepingAnswer.hidden = !this.goal.keepingAnswer;
    this.apply.disabled = !this.goal.canApply;
    this.applyKeeping.disabled = !this.goal.canApplyKeeping;
  }

  // Applies a goal's plan to the class panel through its code: one step, or
  // none when the plan is that already.
  applyGoal(which) {
    const plan = this.goal?.[which];
    const changes = which === 'apply' ? this.goal?.changes : this.goal?.keepingChanges;
    if (!plan?.code || !changes) return;
    this.panel.loadCode(plan.code);
    this.confirmApplied();
  }

  // Where the class panel is out of view (a narrow screen stacks it above
  // this panel), it is brought into view with a short confirmation; the
  // focus stays on the Apply button.
  confirmApplied() {
    const shown = this.panel.window.getBoundingClientRect();
    if (shown.top >= 0 && shown.bottom <= innerHeight) return;
    this.panel.window.scrollIntoView({ block: 'start' });
    let note = this.panel.window.querySelector('.path-applied');
    if (!note) {
      note = element('output', 'path-applied', this.panel.window);
      note.setAttribute('role', 'status');
    }
    note.textContent = this.texts.applied;
    note.hidden = false;
    clearTimeout(this.appliedTimer);
    this.appliedTimer = setTimeout(() => { note.hidden = true; }, APPLIED_SHOWN);
  }

  dispose() { this.window.remove(); }
}

// Gives a class panel its Path panel: Ctrl+L anywhere in the panel, and a
// Path button in its caption bar (before the close button), open it.
export function attachPath(core, panel) {
  cores.set(panel, core);
  const open = () => pathOf(panel).open();
  const button = element('button', 'path-open', panel.window.querySelector('.caption'));
  button.type = 'button';
  button.textContent = 'Path';
  button.title = 'Path (Ctrl+L)';
  button.setAttribute('aria-keyshortcuts', 'Control+L');
  button.addEventListener('click', open);
  panel.window.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey || event.code !== 'KeyL') return;
    event.preventDefault();  // the browser's own Ctrl+L goes to its address bar
    open();
  });
}

function pathOf(panel) {
  if (!paths.has(panel)) paths.set(panel, new PathPanel(cores.get(panel), panel));
  return paths.get(panel);
}

// The Path panel of a shown class panel, while not shown itself, is built
// and kept drawn hidden in idle moments, so that Ctrl+L or the Path button
// only shows it and writes what changed since the last idle moment. A class
// panel hidden or discarded by then is left as it is.
function prepareWhileIdle(panel) {
  if (preparing.has(panel)) return;
  preparing.add(panel);
  idle(() => {
    preparing.delete(panel);
    if (!panel.visible || !panel.window.isConnected) return;
    const path = pathOf(panel);
    if (!path.visible) path.prepare();
  });
}

// After every change: a shown Path panel follows its class panel's plan,
// and is hidden with it; a hidden one is prepared while idle.
export function syncPath(panel) {
  const path = paths.get(panel);
  if (panel.visible && !path?.visible) prepareWhileIdle(panel);
  if (!path) return;
  if (!panel.visible && path.visible) {
    path.window.hidden = true;
    path.hiddenWithPanel = true;
  } else if (panel.visible && path.hiddenWithPanel) {
    path.hiddenWithPanel = false;
    path.window.hidden = false;
  }
  path.follow();
}

// The class panel's plan is discarded: so is its Path panel.
export function disposePath(panel) {
  paths.get(panel)?.dispose();
  paths.delete(panel);
}
