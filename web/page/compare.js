// SPDX-License-Identifier: GPL-3.0-or-later
// A class panel's Compare panel ("Bard Compare"), opened with Ctrl+D in the
// class panel or with the Compare button in its caption bar: the panel's
// plan side by side with up to three saved plans or pasted codes, following
// the plan as it changes. A column can be removed (the panel's own plan
// stays) or made the first, the one the others are set against. Copy for a
// forum puts the plan, or the comparison, on the clipboard as Markdown or
// BBCode. Wide, the plans are columns of one table; on a narrow screen each
// plan is a table of its own, the line captions repeated. Every text, sign
// and mark comes from the core; this module only draws them.

import { element } from './look.js';
import { readSavedPlans } from './plans.js';

const compares = new WeakMap();  // class panel -> its Compare panel, once opened

const sheet = element('link', '', document.head);
sheet.rel = 'stylesheet';
sheet.href = 'compare.css';

const fill = (template, title) => template.replace('{title}', title);

function button(parent, text, action, name = '') {
  const made = element('button', '', parent);
  made.type = 'button';
  made.textContent = text;
  if (name) made.setAttribute('aria-label', name);
  made.addEventListener('click', action);
  return made;
}

// A table cell with its text, bold (a difference) and red (over budget) as the core marks it.
function cell(row, tag, text, { bold = false, red = false, span = 1 } = {}) {
  const made = element(tag, '', row);
  made.textContent = text;
  if (bold) made.classList.add('differs');
  if (red) made.classList.add('warning');
  if (span > 1) made.colSpan = span;
  return made;
}

class ComparePanel {
  constructor(core, panel) {
    this.core = core;
    this.panel = panel;
    this.texts = JSON.parse(core.compareTexts(panel.name));
    this.comparison = new core.Comparison();
    this.drawn = '';
    this.build();
  }

  id(name) { return `frm${this.panel.name}Compare-${name}`; }

  build() {
    const { texts } = this;
    this.window = element('section', 'window compare-window');
    this.window.id = `frm${this.panel.name}Compare`;
    this.window.hidden = true;
    this.window.setAttribute('aria-labelledby', this.id('caption'));
    const heading = element('h2', 'text', element('div', 'caption', this.window));
    heading.id = this.id('caption');
    heading.textContent = texts.title;
    const close = button(this.window, '\u00d7', () => this.close(), texts.close);
    close.className = 'close';
    close.title = texts.close;

    const body = element('div', 'compare-body', this.window);
    const adding = element('div', 'compare-add', body);
    const field = (label, control, id) => {
      const row = element('span', 'compare-field', adding);
      const caption = element('label', '', row);
      caption.textContent = label;
      row.append(control);
      control.id = this.id(id);
      caption.htmlFor = control.id;
      return row;
    };
    this.saved = element('select');
    field(texts.savedLabel, this.saved, 'saved');
    this.saved.addEventListener('focus', () => this.listSaved());
    this.addSaved = button(this.saved.parentElement, texts.savedAdd, () => this.addSavedPlan(), texts.savedAddName);
    this.code = element('input');
    this.code.type = 'text';
    this.code.autocomplete = 'off';
    this.code.spellcheck = false;
    field(texts.codeLabel, this.code, 'code');
    this.code.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      this.addCode();
    });
    button(this.code.parentElement, texts.codeAdd, () => this.addCode(), texts.codeAddName);

    this.note = element('p', 'compare-note', body);
    this.note.textContent = texts.enough;
    this.scroller = element('div', 'compare-table', body);
    this.scroller.tabIndex = 0;  // scrolls with the keyboard where the table is wider than its box
    this.scroller.setAttribute('role', 'region');
    this.scroller.setAttribute('aria-label', texts.table);
    this.cards = element('div', 'compare-cards', body);

    const forum = element('fieldset', 'compare-forum', body);
    element('legend', '', forum).textContent = texts.forum;
    const copies = [
      [texts.planMarkdown, () => this.panel.planner.markdown()],
      [texts.planBBCode, () => this.panel.planner.bbcode()],
      [texts.comparisonMarkdown, () => this.comparison.markdown(this.panel.planner)],
      [texts.comparisonBBCode, () => this.comparison.bbcode(this.panel.planner)],
    ];
    this.comparisonCopies = copies.map(([text, written]) => button(forum, text, () => this.copy(text, written()))).slice(2);

    this.status = element('p', 'compare-status', body);
    this.status.setAttribute('role', 'status');

    this.window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.close();
      // Ctrl+D is open here already; the browser's own would bookmark the page.
      if (event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey && event.code === 'KeyD') event.preventDefault();
    });
    // A pasted code is typed into the code field, not shown in a class panel.
    this.window.addEventListener('paste', (event) => {
      if (event.target instanceof HTMLInputElement) event.stopPropagation();
    });
    document.getElementById('fit').after(this.window);
  }

  get visible() { return !this.window.hidden; }

  open() {
    this.window.hidden = false;
    this.follow();
    this.listSaved();
    this.code.focus();
  }

  close() {
    this.window.hidden = true;
    this.panel.levelField.focus();
  }

  tell(text) {
    this.status.textContent = text;
  }

  // The class's saved plans, as stored now.
  async listSaved() {
    let text = '';
    try {
      text = await readSavedPlans();
    } catch (error) {
      this.tell(this.core.storageFailure(String(error?.name ?? ''), false));
    }
    const { plans } = JSON.parse(this.core.plansList(text, '', this.panel.name));
    const listed = JSON.stringify(plans);
    if (listed === this.savedListed) return;
    this.savedListed = listed;
    const chosen = this.saved.value;
    this.savedPlans = plans;
    this.saved.replaceChildren(...(plans.length ? plans.map((plan, i) => new Option(plan.spoken, String(i)))
      : [new Option(this.texts.noSaved, '')]));
    const again = plans.findIndex((plan) => plan.code === this.savedPlans[Number(chosen)]?.code);
    if (again >= 0) this.saved.value = String(again);
    this.saved.disabled = this.addSaved.disabled = plans.length === 0;
  }

  add(code, name) {
    const error = this.comparison.add(code, name);
    this.follow();
    if (error) return this.tell(error);
    this.tell(fill(this.texts.added, this.shown.columns.at(-1).title));
    return true;
  }

  addSavedPlan() {
    const plan = this.savedPlans?.[Number(this.saved.value)];
    if (plan) this.add(plan.code, plan.name);
  }

  addCode() {
    if (this.add(this.code.value, '')) this.code.value = '';
  }

  remove(column) {
    const { title } = this.shown.columns[column];
    this.comparison.remove(column);
    this.follow();
    this.tell(fill(this.texts.removed, title));
    this.refocus('remove', column);
  }

  makeFirst(column) {
    const { title } = this.shown.columns[column];
    this.comparison.makeFirst(column);
    this.follow();
    this.tell(fill(this.texts.first, title));
    this.refocus('first', 0);
  }

  // After a column's button redrew the table: the focus on the same kind of
  // button of column `column` (or the one before it), else on the code field.
  refocus(kind, column) {
    const buttons = [...this.window.querySelectorAll(`[data-column]`)]
      .filter((each) => each.dataset.kind === kind && each.offsetParent);
    const target = buttons.find((each) => Number(each.dataset.column) === column) ?? buttons.at(-1);
    (target ?? this.code).focus();
  }

  copy(what, text) {
    const said = (template) => () => this.tell(fill(template, what));
    navigator.clipboard.writeText(text).then(said(this.texts.copied), said(this.texts.copyFailed));
  }

  // Draws the comparison of the class panel's plan as it is now; only when
  // something changed, so a redraw that changes nothing keeps the focus.
  follow() {
    if (!this.visible) return;
    const text = this.comparison.json(this.panel.planner);
    if (text === this.drawn) return;
    this.drawn = text;
    const shown = JSON.parse(text);
    this.shown = shown;
    const focused = this.window.contains(document.activeElement) ? document.activeElement : null;
    const again = focused?.dataset.column !== undefined ? [focused.dataset.kind, Number(focused.dataset.column)] : null;
    this.note.hidden = shown.enough;
    for (const copy of this.comparisonCopies) copy.disabled = !shown.enough;
    this.scroller.hidden = this.cards.hidden = !shown.enough;
    this.scroller.replaceChildren(...(shown.enough ? [this.wideTable(shown)] : []));
    this.cards.replaceChildren(...(shown.enough ? shown.columns.map((_, p) => this.card(shown, p)) : []));
    if (again && !this.window.contains(document.activeElement)) this.refocus(...again);
  }

  // A column's title ("A (this plan)") and its buttons.
  head(parent, shown, p, tag) {
    const column = shown.columns[p];
    const title = element(tag, 'compare-title', parent);
    title.textContent = column.shown ? `${column.title} (${this.texts.shown})` : column.title;
    title.title = column.code;
    const tools = element('span', 'compare-tools', parent);
    const tool = (kind, text, name, action) => {
      const made = button(tools, text, action, fill(name, column.title));
      made.dataset.kind = kind;
      made.dataset.column = String(p);
    };
    if (p > 0) tool('first', this.texts.makeFirst, this.texts.makeFirstName, () => this.makeFirst(p));
    if (column.removable) tool('remove', this.texts.remove, this.texts.removeName, () => this.remove(p));
  }

  // One table of every plan, three columns each: spec level, points, percent.
  wideTable(shown) {
    const { texts } = this;
    const table = element('table');
    table.setAttribute('aria-label', texts.table);
    const head = element('thead', '', table);
    const titles = element('tr', '', head);
    element('td', '', titles);
    const names = element('tr', '', head);
    cell(names, 'th', texts.line).scope = 'col';
    shown.columns.forEach((_, p) => {
      const top = cell(titles, 'th', '', { span: 3 });
      top.scope = 'colgroup';
      this.head(top, shown, p, 'span');
      for (const name of texts.columns) cell(names, 'th', name).scope = 'col';
    });
    this.rows(table, shown, shown.columns.map((_, p) => p));
    return table;
  }

  // One plan's table, the narrow layout's: its title and buttons, then the
  // summary and every line with its caption.
  card(shown, p) {
    const { texts } = this;
    const card = element('section', 'compare-card');
    const top = element('div', 'compare-card-head', card);
    this.head(top, shown, p, 'h3');
    const title = top.firstElementChild;
    title.id = this.id(`card${p + 1}`);
    card.setAttribute('aria-labelledby', title.id);
    const table = element('table', '', card);
    table.setAttribute('aria-labelledby', title.id);
    const names = element('tr', '', element('thead', '', table));
    for (const name of [texts.line, ...texts.columns]) cell(names, 'th', name).scope = 'col';
    this.rows(table, shown, [p]);
    return card;
  }

  // The summary and the lines of the plans `plans`: a row header, then per
  // plan its spec level (spoken with its headers), points and percent; under
  // a line, the abilities held only by some plans.
  rows(table, shown, plans) {
    const header = (row, text) => {
      const made = cell(row, 'th', text);
      made.scope = 'row';
      return made;
    };
    const summary = element('tbody', 'compare-summary', table);
    for (const row of shown.summary) {
      const tr = element('tr', '', summary);
      header(tr, row.caption);
      for (const p of plans) cell(tr, 'td', row.cells[p].text, { ...row.cells[p], span: 3 });
    }
    const lines = element('tbody', 'compare-lines', table);
    for (const line of shown.lines) {
      const tr = element('tr', '', lines);
      cell(tr, 'th', line.caption, line).scope = 'row';
      for (const value of plans.map((p) => line.cells[p])) {
        cell(tr, 'td', value.spec, { bold: value.specBold }).setAttribute('aria-label', value.spoken);
        cell(tr, 'td', value.points, { bold: value.pointsBold });
        cell(tr, 'td', value.percent, { bold: value.percentBold, red: value.red });
      }
      if (!plans.some((p) => line.cells[p].onlyHere.length)) continue;
      const only = element('tr', 'compare-only', lines);
      header(only, this.texts.onlyHere).setAttribute('aria-label', `${line.caption} ${this.texts.onlyHere}`);
      for (const p of plans) cell(only, 'td', line.cells[p].onlyHere.join(', '), { span: 3 });
    }
  }

  dispose() {
    this.comparison.delete();
    this.window.remove();
  }
}

// Gives a class panel its Compare panel: Ctrl+D anywhere in the panel, and
// a Compare button in its caption bar (before the Path button), open it.
export function attachCompare(core, panel) {
  const open = () => {
    if (!compares.has(panel)) compares.set(panel, new ComparePanel(core, panel));
    compares.get(panel).open();
  };
  const texts = JSON.parse(core.compareTexts(panel.name));
  const caption = panel.window.querySelector('.caption');
  const opener = element('button', 'compare-open');
  caption.insertBefore(opener, caption.querySelector('.path-open'));
  opener.type = 'button';
  opener.textContent = texts.open;
  opener.title = texts.openTitle;
  opener.setAttribute('aria-keyshortcuts', 'Control+D');
  opener.addEventListener('click', open);
  panel.window.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey || event.code !== 'KeyD') return;
    event.preventDefault();  // the browser's own Ctrl+D bookmarks the page
    open();
  });
}

// After every change: a shown Compare panel follows its class panel's plan,
// and is hidden and shown again with it.
export function syncCompare(panel) {
  const compare = compares.get(panel);
  if (!compare) return;
  if (!panel.visible && compare.visible) {
    compare.window.hidden = true;
    compare.hiddenWithPanel = true;
  } else if (panel.visible && compare.hiddenWithPanel) {
    compare.hiddenWithPanel = false;
    compare.window.hidden = false;
  }
  compare.follow();
}

// The class panel's plan is discarded: so is its Compare panel.
export function disposeCompare(panel) {
  compares.get(panel)?.dispose();
  compares.delete(panel);
}
