// SPDX-License-Identifier: GPL-3.0-or-later
// The Plans panel: the plans saved in this browser, opened with Ctrl+O or
// the Plans button in the picker's caption bar; Ctrl+S saves the shown
// class panel's plan. The saved plans are the text of one plans file, kept
// in this browser's IndexedDB, one database per origin and page folder.
// Every change is one transaction that reads the text as stored at that
// moment, hands it to the core and writes what the core answers, so two tabs
// changing the plans at once lose nothing; a BroadcastChannel tells the
// other tabs to read it again. Every list, name, answer and text comes from
// the core; this module only stores the text and draws what it is told.

import { element } from './look.js';

const sheet = element('link', '', document.head);
sheet.rel = 'stylesheet';
sheet.href = 'plans.css';

// The page folder: two copies of the page served from different folders of
// one site keep their plans apart.
const STORAGE_NAME = `skillcalc plans ${new URL('.', location.href).pathname}`;
const STORE = 'plans';
const TEXT = 'text';          // the plans file's text
const EXPORTED = 'exported';  // the text as it was last exported
const CLOSED = 'ConnectionClosedError';  // a connection the browser closed under a transaction

// The plans file's text in IndexedDB.
class PlanStorage {
  constructor() {
    this.database = null;
    this.pending = new WeakMap();  // open connection -> ends of its transactions under way
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(STORAGE_NAME) : null;
  }

  open() {
    if (!this.database) {
      this.database = new Promise((resolve, reject) => {
        const request = indexedDB.open(STORAGE_NAME, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(STORE);
        request.onsuccess = () => {
          const database = request.result;
          // Closed by the browser (its data cleared) or by a newer page:
          // opened again at the next use. A transaction begun on it just
          // before the browser closed it may never end: it is ended here.
          const pending = new Set();
          this.pending.set(database, pending);
          database.onclose = () => {
            this.database = null;
            for (const end of pending) end();
          };
          database.onversionchange = () => {
            database.close();
            this.database = null;
          };
          resolve(database);
        };
        request.onerror = () => reject(request.error);
      });
      this.database.catch(() => { this.database = null; });
    }
    return this.database;
  }

  // Runs `work(store)` in one transaction; resolves with what it returned
  // once the transaction is committed, rejects with why it was not.
  // A transaction cut off by the browser closing the connection (its data
  // cleared while the page is open) committed nothing: it is run once more
  // on a new connection.
  async transaction(mode, work) {
    try {
      return await this.transactionOnce(mode, work);
    } catch (error) {
      if (error?.name !== CLOSED) throw error;
      return this.transactionOnce(mode, work);
    }
  }

  async transactionOnce(mode, work) {
    const database = await this.open();
    const pending = this.pending.get(database);
    return new Promise((resolve, reject) => {
      let transaction;
      try {
        transaction = database.transaction(STORE, mode);
      } catch (error) {
        // Closed already, its close event still to come.
        if (error?.name === 'InvalidStateError') this.database = null;
        reject(error?.name === 'InvalidStateError' ? new DOMException('The connection was closed.', CLOSED) : error);
        return;
      }
      let result;
      let failure = null;
      const closed = new DOMException('The connection was closed.', CLOSED);
      // Ended at the connection's close: aborted, so it commits nothing and
      // can run again; one too far on to abort ends on its own.
      const end = () => {
        try { transaction.abort(); } catch { return; }
        failure = closed;
        reject(closed);
      };
      pending.add(end);
      transaction.oncomplete = () => {
        pending.delete(end);
        resolve(result);
      };
      transaction.onabort = () => {
        pending.delete(end);
        reject(failure ?? transaction.error);
      };
      try {
        result = work(transaction.objectStore(STORE), (error) => {
          failure = error;
          try { transaction.abort(); } catch { /* ended already */ }
        });
      } catch (error) {
        failure = error;
        try { transaction.abort(); } catch { /* ended already */ }
      }
    });
  }

  // The stored text (an empty text before the first save) and the text as
  // last exported.
  read() {
    return this.transaction('readonly', (store) => {
      const text = store.get(TEXT);
      const exported = store.get(EXPORTED);
      return { get text() { return text.result ?? ''; }, get exported() { return exported.result ?? null; } };
    }).then((read) => ({ text: read.text, exported: read.exported }));
  }

  // Applies `apply` to the text as stored now and writes the text it answers
  // when it changed anything, all in one transaction.
  async change(apply) {
    const box = {};
    await this.transaction('readwrite', (store, fail) => {
      const request = store.get(TEXT);
      request.onsuccess = () => {
        try {
          box.answer = apply(request.result ?? '');
          if (box.answer.changed) store.put(box.answer.text, TEXT);
        } catch (error) {
          fail(error);
        }
      };
    });
    if (box.answer.changed) this.channel?.postMessage('changed');
    return box.answer;
  }

  markExported(text) {
    return this.transaction('readwrite', (store) => { store.put(text, EXPORTED); });
  }
}

const storage = new PlanStorage();

// The saved plans' text as stored now, for the Compare panels' lists.
export function readSavedPlans() { return storage.read().then((read) => read.text); }

class PlansPanel {
  // `hooks`: classes, the class names in picker order; shownPlan() gives
  // {code, error} of the class panel shown, or null; openCode(code) shows a
  // code's plan as a pasted code would, answering what was wrong or an
  // empty text; say(text) writes the page's message line; button, the
  // Plans button.
  constructor(core, hooks) {
    this.core = core;
    this.hooks = hooks;
    this.texts = JSON.parse(core.plansTexts());
    this.text = '';
    this.exported = null;
    this.readFailure = '';
    this.persistAnswer = '';
    this.selected = '';   // the name of the selected plan
    this.removed = [];    // deleted plans, the latest last, for Undo delete
    this.list = { plans: [], count: 0, problems: [], readOnly: '', empty: '' };
    this.build();
    this.buildDialog();
    storage.channel?.addEventListener('message', () => this.refresh());
  }

  id(name) { return `frmPlans-${name}`; }

  build() {
    const { texts } = this;
    this.window = element('section', 'window plans-window');
    this.window.id = 'frmPlans';
    this.window.hidden = true;
    this.window.setAttribute('aria-labelledby', this.id('caption'));
    const caption = element('div', 'caption', this.window);
    const heading = element('h2', 'text', caption);
    heading.id = this.id('caption');
    heading.textContent = texts.title;
    const close = element('button', 'close', this.window);
    close.type = 'button';
    close.textContent = '\u00d7';
    close.setAttribute('aria-label', texts.close);
    close.title = texts.close;
    close.addEventListener('click', () => this.close());

    const body = element('div', 'plans-body', this.window);
    this.note = element('p', 'plans-note', body);
    this.note.id = this.id('note');

    const filters = element('div', 'plans-filters', body);
    const byName = element('span', 'plans-field', filters);
    const filterLabel = element('label', '', byName);
    filterLabel.textContent = texts.filter;
    this.filter = element('input', '', byName);
    this.filter.type = 'search';
    this.filter.id = this.id('filter');
    this.filter.autocomplete = 'off';
    this.filter.setAttribute('aria-label', texts.filterName);
    filterLabel.htmlFor = this.filter.id;
    this.filter.addEventListener('input', () => this.draw());
    const byClass = element('span', 'plans-field', filters);
    const classLabel = element('label', '', byClass);
    classLabel.textContent = texts.classFilter;
    this.classFilter = element('select', '', byClass);
    this.classFilter.id = this.id('class');
    classLabel.htmlFor = this.classFilter.id;
    this.classFilter.add(new Option(texts.allClasses, ''));
    for (const name of this.hooks.classes) this.classFilter.add(new Option(name, name));
    this.classFilter.addEventListener('change', () => this.draw());

    // The column heads scroll with the list, above it; a screen reader
    // hears each plan's own words instead.
    this.scroller = element('div', 'plans-scroller', body);
    const head = element('div', 'plans-row plans-head', this.scroller);
    head.setAttribute('aria-hidden', 'true');
    for (const column of texts.columns) element('span', '', head).textContent = column;
    this.listBox = element('div', 'plans-list', this.scroller);
    this.listBox.id = this.id('list');
    this.listBox.tabIndex = 0;
    this.listBox.setAttribute('role', 'listbox');
    this.listBox.setAttribute('aria-label', texts.list);
    this.listBox.setAttribute('aria-keyshortcuts', 'Enter F2 Delete');
    this.listBox.addEventListener('keydown', (event) => this.listKey(event));
    this.listBox.addEventListener('click', (event) => {
      const option = event.target.closest('[role=option]');
      if (option) this.select(option.dataset.plan);
    });
    this.listBox.addEventListener('dblclick', (event) => {
      if (event.target.closest('[role=option]')) this.openSelected();
    });
    // Ctrl+C in the list copies the selected plan's code.
    this.listBox.addEventListener('copy', (event) => {
      const plan = this.selectedPlan();
      event.stopPropagation();
      if (!plan) return;
      event.clipboardData.setData('text/plain', plan.code);
      event.preventDefault();
      this.tell(this.texts.copied.replace('{name}', plan.name));
    });
    this.empty = element('p', 'plans-empty', body);

    this.problems = element('div', 'plans-problems', body);
    element('p', '', this.problems).textContent = texts.problems;
    this.problemList = element('ul', '', this.problems);

    const buttons = element('div', 'plans-buttons', body);
    this.saveButton = this.button(buttons, texts.save, texts.saveTitle, 'Control+S', () => this.saveShown());
    this.openButton = this.button(buttons, texts.openPlan, texts.openPlanTitle, '', () => this.openSelected());
    this.renameButton = this.button(buttons, texts.rename, texts.renameTitle, 'F2', () => this.renameSelected());
    this.forgetButton = this.button(buttons, texts.forget, texts.forgetTitle, 'Delete', () => this.forgetSelected());
    this.undoButton = this.button(buttons, texts.undo, texts.undoTitle, 'Control+Z', () => this.undoForget());
    this.copyButton = this.button(buttons, texts.copy, '', '', () => this.copySelected());
    this.exportButton = this.button(buttons, texts.export, texts.exportTitle, '', () => this.exportPlans());
    this.importButton = this.button(buttons, texts.import, texts.importTitle, '', () => this.picker.click());
    this.picker = element('input', 'plans-file', body);
    this.picker.type = 'file';
    this.picker.accept = '.txt,text/plain';
    this.picker.hidden = true;
    this.picker.tabIndex = -1;
    this.picker.setAttribute('aria-label', texts.import);
    this.picker.addEventListener('change', () => {
      const [file] = this.picker.files;
      this.picker.value = '';
      if (file) this.importFile(file);
    });

    this.status = element('p', 'plans-status', body);
    this.status.id = this.id('status');
    this.status.setAttribute('role', 'status');
    this.report = element('ul', 'plans-report', body);
    this.report.id = this.id('report');

    // A plans file, or text, dropped onto the panel is imported.
    const carries = (event) => [...(event.dataTransfer?.types ?? [])].some((type) => type === 'Files' || type === 'text/plain');
    this.window.addEventListener('dragover', (event) => {
      if (!carries(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      this.window.classList.add('dropping');
    });
    this.window.addEventListener('dragleave', (event) => {
      if (!this.window.contains(event.relatedTarget)) this.window.classList.remove('dropping');
    });
    this.window.addEventListener('drop', (event) => {
      this.window.classList.remove('dropping');
      if (!carries(event)) return;
      event.preventDefault();
      const [file] = event.dataTransfer.files;
      if (file) this.importFile(file);
      else this.importText(event.dataTransfer.getData('text/plain'));
    });

    this.window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.defaultPrevented) {
        event.preventDefault();
        this.close();
        return;
      }
      const typing = event.target instanceof HTMLInputElement;
      if (event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey && event.code === 'KeyZ' && !typing) {
        event.preventDefault();
        this.undoForget();
      }
    });
    // A pasted text is typed into the panel's fields, not taken for a plan code.
    this.window.addEventListener('paste', (event) => {
      if (event.target instanceof HTMLInputElement) event.stopPropagation();
    });
    document.getElementById('fit').after(this.window);
  }

  button(parent, text, title, keys, action) {
    const made = element('button', '', parent);
    made.type = 'button';
    made.textContent = text;
    if (title) made.title = title;
    if (keys) made.setAttribute('aria-keyshortcuts', keys);
    made.addEventListener('click', action);
    return made;
  }

  // One modal dialog for a name (saving, renaming) and for the question
  // whether to replace a plan.
  buildDialog() {
    const dialog = element('dialog', 'plans-dialog', document.body);
    dialog.id = this.id('dialog');
    dialog.setAttribute('aria-labelledby', this.id('dialog-title'));
    const title = element('h2', 'caption', dialog);
    title.id = this.id('dialog-title');
    const form = element('form', '', dialog);
    const question = element('p', 'plans-question', form);
    question.id = this.id('dialog-question');
    const row = element('div', 'plans-name', form);
    const label = element('label', '', row);
    label.textContent = this.texts.nameLabel;
    const input = element('input', '', row);
    input.type = 'text';
    input.id = this.id('name');
    input.autocomplete = 'off';
    input.spellcheck = false;
    label.htmlFor = input.id;
    const error = element('p', 'plans-error', form);
    error.id = this.id('dialog-error');
    error.setAttribute('role', 'alert');
    input.setAttribute('aria-describedby', error.id);
    const buttons = element('div', 'plans-dialog-buttons', form);
    const ok = element('button', '', buttons);
    ok.type = 'submit';
    ok.value = 'ok';
    const cancel = element('button', '', buttons);
    cancel.type = 'submit';
    cancel.value = 'cancel';
    cancel.textContent = this.texts.cancel;
    dialog.addEventListener('paste', (event) => event.stopPropagation());
    // Ctrl+S and Ctrl+O do nothing while the dialog is open, the browser's
    // own (saving the page, opening a file) included.
    dialog.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.ctrlKey && (event.code === 'KeyS' || event.code === 'KeyO')) event.preventDefault();
    });
    this.dialog = { dialog, form, title, question, row, input, error, ok };
  }

  // Shows the dialog: with `value` it asks a name (the value selected) and
  // answers it, or null when cancelled; else it asks `question` and answers
  // true for its button.
  ask({ title, question = '', value = null, error = '', button }) {
    const d = this.dialog;
    const returnFocus = document.activeElement;
    d.title.textContent = title;
    d.question.textContent = question;
    d.question.hidden = !question;
    d.row.hidden = value === null;
    d.error.textContent = error;
    d.error.hidden = !error;
    d.ok.textContent = button;
    d.dialog.showModal();
    if (value !== null) {
      d.input.value = value;
      d.input.focus();
      d.input.select();
    } else {
      d.ok.focus();
    }
    // Answered as the form is submitted or the dialog cancelled (Escape),
    // not on its close event, which a browser may hold back in a hidden tab.
    return new Promise((resolve) => {
      const finish = (confirmed) => {
        d.form.removeEventListener('submit', submit);
        d.dialog.removeEventListener('cancel', cancel);
        if (d.dialog.open) d.dialog.close();
        if (returnFocus instanceof HTMLElement && returnFocus.isConnected) returnFocus.focus();
        resolve(value === null ? confirmed : (confirmed ? d.input.value : null));
      };
      const submit = (event) => {
        event.preventDefault();
        finish(event.submitter?.value !== 'cancel');
      };
      const cancel = () => finish(false);
      d.form.addEventListener('submit', submit);
      d.dialog.addEventListener('cancel', cancel);
    });
  }

  get visible() { return !this.window.hidden; }

  // Shown with the plans as stored now, the focus on the list (on the filter while it is empty).
  async open() {
    this.window.hidden = false;
    this.hooks.button.setAttribute('aria-expanded', 'true');
    this.draw();
    this.focusList();
    await this.refresh();
    if (this.window.contains(document.activeElement)) this.focusList();
  }

  focusList() {
    if (this.scroller.hidden) this.filter.focus(); else this.listBox.focus();
  }

  close() {
    this.window.hidden = true;
    this.hooks.button.setAttribute('aria-expanded', 'false');
    this.hooks.button.focus();
  }

  toggle() {
    if (this.visible) this.close(); else this.open();
  }

  // A line saying what was done: in the panel when it is shown, else on the
  // page's message line.
  tell(text) {
    if (this.visible) {
      this.status.textContent = text;
      this.status.title = text;
    } else {
      this.hooks.say(text);
    }
  }

  // Reads the stored text again and draws it.
  async refresh() {
    try {
      const { text, exported } = await storage.read();
      this.text = text;
      this.exported = exported;
      this.readFailure = '';
    } catch (error) {
      this.readFailure = this.core.storageFailure(String(error?.name ?? ''), false);
    }
    this.draw();
  }

  // One change over the stored text: the answer, or null when the browser's
  // storage failed (said in one line; nothing was changed).
  async change(apply) {
    try {
      const answer = await storage.change((text) => JSON.parse(apply(text)));
      this.text = answer.text;
      this.readFailure = '';
      this.draw();
      return answer;
    } catch (error) {
      this.tell(this.core.storageFailure(String(error?.name ?? ''), true));
      await this.refresh();
      return null;
    }
  }

  selectedPlan() { return this.list.plans.find((plan) => plan.name === this.selected) ?? null; }

  select(name) {
    this.selected = name;
    this.draw();
  }

  draw() {
    const list = JSON.parse(this.core.plansList(this.text, this.filter.value, this.classFilter.value));
    this.list = list;
    if (!list.plans.some((plan) => plan.name === this.selected)) this.selected = list.plans[0]?.name ?? '';
    const options = list.plans.map((plan, i) => {
      const option = element('div', 'plans-row');
      option.id = this.id(`plan${i + 1}`);
      option.dataset.plan = plan.name;
      option.setAttribute('role', 'option');
      option.setAttribute('aria-label', plan.spoken);
      option.setAttribute('aria-selected', String(plan.name === this.selected));
      element('span', 'plans-name-cell', option).textContent = plan.name;
      element('span', '', option).textContent = plan.class;
      element('span', 'number', option).textContent = String(plan.level);
      const points = element('span', 'number', option);
      points.textContent = plan.pointsLeft;
      if (plan.red) points.classList.add('warning');
      return option;
    });
    this.listBox.replaceChildren(...options);
    this.scroller.hidden = options.length === 0;
    const chosen = options.find((option) => option.dataset.plan === this.selected);
    if (chosen) {
      this.listBox.setAttribute('aria-activedescendant', chosen.id);
      chosen.scrollIntoView?.({ block: 'nearest' });
    } else {
      this.listBox.removeAttribute('aria-activedescendant');
    }
    this.empty.textContent = this.readFailure || list.empty;
    this.empty.hidden = !this.empty.textContent;

    this.problemList.replaceChildren(...list.problems.map((problem) => {
      const item = element('li');
      item.textContent = `${problem.text} `;
      element('code', '', item).textContent = problem.lineText;
      return item;
    }));
    this.problems.hidden = list.problems.length === 0;

    // While the plans are only here, the panel says so, and offers Export.
    const onlyHere = list.count > 0 && this.exported !== this.text;
    this.note.textContent = list.readOnly || [onlyHere ? this.texts.onlyHere : '', this.persistAnswer].filter(Boolean).join(' ');
    this.note.hidden = !this.note.textContent;

    const none = !this.selectedPlan();
    for (const button of [this.openButton, this.renameButton, this.forgetButton, this.copyButton]) button.disabled = none;
    this.undoButton.hidden = this.removed.length === 0;
  }

  listKey(event) {
    const names = this.list.plans.map((plan) => plan.name);
    const at = names.indexOf(this.selected);
    const moves = { ArrowUp: at - 1, ArrowDown: at + 1, Home: 0, End: names.length - 1, PageUp: at - 10, PageDown: at + 10 };
    if (event.key in moves && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      if (names.length) this.select(names[Math.max(0, Math.min(names.length - 1, moves[event.key]))]);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      this.openSelected();
    } else if (event.key === 'F2') {
      event.preventDefault();
      this.renameSelected();
    } else if (event.key === 'Delete') {
      event.preventDefault();
      this.forgetSelected();
    }
  }

  // Ctrl+S: asks the name (the core's suggestion selected) and saves the
  // shown plan; a name already saved asks whether to replace it.
  async saveShown() {
    const shown = this.hooks.shownPlan();
    if (!shown) return this.tell(this.texts.noPlanShown);
    if (!shown.code) return this.tell(shown.error);
    const { code } = shown;
    await this.refresh();
    if (this.list.readOnly) return this.tell(this.list.readOnly);
    let name = this.core.suggestedPlanName(this.text, code);
    let error = '';
    for (;;) {
      name = await this.ask({ title: this.texts.saveDialog, value: name, error, button: this.texts.saveButton });
      if (name === null) return;
      let answer = await this.change((text) => this.core.savePlan(text, name, code, false));
      if (answer?.clash) {
        const replace = await this.ask({ title: this.texts.replaceDialog, question: answer.question, button: this.texts.replaceButton });
        if (!replace) return;
        answer = await this.change((text) => this.core.savePlan(text, name, code, true));
      }
      if (!answer) return;
      if (answer.error) {
        error = answer.error;
        continue;
      }
      this.selected = answer.name;
      const persisted = this.persistAnswer ? '' : await this.askPersist();
      this.draw();
      this.tell([answer.answer, persisted].filter(Boolean).join(' '));
      return;
    }
  }

  // Asks the browser, at the first save, to keep the page's storage, and words its answer.
  async askPersist() {
    let granted = null;
    try {
      if (navigator.storage?.persist) granted = await navigator.storage.persist();
    } catch {
      granted = null;
    }
    this.persistAnswer = granted === null ? this.texts.persistUnknown : granted ? this.texts.persistGranted : this.texts.persistDenied;
    return this.persistAnswer;
  }

  // Open: the class's panel shows the plan, one step of its history, as a
  // pasted code.
  openSelected() {
    const plan = this.selectedPlan();
    if (!plan) return;
    const error = this.hooks.openCode(plan.code);
    this.tell(error ? this.core.briefMessage(error) : this.texts.opened.replace('{name}', plan.name));
  }

  async renameSelected() {
    const plan = this.selectedPlan();
    if (!plan) return;
    if (this.list.readOnly) return this.tell(this.list.readOnly);
    let name = plan.name;
    let error = '';
    for (;;) {
      name = await this.ask({ title: this.texts.renameDialog, value: name, error, button: this.texts.renameButton });
      if (name === null) return;
      const answer = await this.change((text) => this.core.renamePlan(text, plan.name, name));
      if (!answer) return;
      if (answer.error) {
        error = answer.error;
        continue;
      }
      this.selected = answer.name;
      this.draw();
      this.tell(answer.answer);
      return;
    }
  }

  async forgetSelected() {
    const plan = this.selectedPlan();
    if (!plan) return;
    const names = this.list.plans.map((each) => each.name);
    const next = names[names.indexOf(plan.name) + 1] ?? names[names.indexOf(plan.name) - 1] ?? '';
    const answer = await this.change((text) => this.core.forgetPlan(text, plan.name));
    if (!answer) return;
    if (answer.changed) {
      this.removed.push({ name: answer.name, code: answer.code });
      this.selected = next;
    }
    this.draw();
    this.tell(answer.answer);
  }

  // Undo delete: the last deleted plan is saved again under its name.
  async undoForget() {
    const last = this.removed.at(-1);
    if (!last) return;
    const answer = await this.change((text) => this.core.savePlan(text, last.name, last.code, false));
    if (!answer) return;
    if (!answer.error) {
      this.removed.pop();
      this.selected = answer.name;
    }
    this.draw();
    this.tell(answer.error || this.texts.restored.replace('{name}', answer.name));
  }

  copySelected() {
    const plan = this.selectedPlan();
    if (!plan) return;
    const said = (template) => () => this.tell(template.replace('{name}', plan.name));
    navigator.clipboard.writeText(plan.code).then(said(this.texts.copied), said(this.texts.copyFailed));
  }

  // Export: the plans file as stored now, downloaded as plans.txt.
  async exportPlans() {
    await this.refresh();
    if (this.readFailure) return this.tell(this.readFailure);
    const text = this.text;
    const url = URL.createObjectURL(new Blob([this.core.exportPlans(text)], { type: 'text/plain;charset=utf-8' }));
    const link = element('a', '', document.body);
    link.href = url;
    link.download = this.texts.fileName;
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
    try {
      await storage.markExported(text);
      this.exported = text;
    } catch {
      // the note stays: the export itself was downloaded
    }
    this.draw();
    this.tell(this.texts.exported);
  }

  importFile(file) {
    file.text().then((text) => this.importText(text), () => this.tell(this.texts.readFailed));
  }

  // Import: every plan in the text is saved; what was skipped is listed.
  async importText(given) {
    const answer = await this.change((text) => this.core.importPlans(text, given));
    if (!answer) return;
    if (answer.saved.length) this.selected = answer.saved[0];
    this.draw();
    this.tell(answer.answer);
    this.report.replaceChildren(...answer.skipped.map((skipped) => {
      const item = element('li');
      item.textContent = skipped.text;
      return item;
    }));
  }
}

// Gives the page its Plans panel: the Plans button in the picker's caption
// bar and Ctrl+O open it, Ctrl+S saves the shown plan. `hooks` as for PlansPanel.
export function attachPlans(core, hooks) {
  const caption = document.querySelector('#frmMain .caption');
  const button = element('button', 'plans-open', caption);
  const texts = JSON.parse(core.plansTexts());
  button.type = 'button';
  button.id = 'cmdPlans';
  button.textContent = texts.open;
  button.title = texts.openTitle;
  button.setAttribute('aria-keyshortcuts', 'Control+O');
  button.setAttribute('aria-expanded', 'false');
  button.setAttribute('aria-controls', 'frmPlans');
  const panel = new PlansPanel(core, { ...hooks, button });
  button.addEventListener('click', () => panel.toggle());
  document.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey || event.defaultPrevented) return;
    if (document.querySelector('dialog[open]')) return;
    if (event.code === 'KeyO') {
      event.preventDefault();  // the browser's own Ctrl+O opens a file
      if (panel.visible) panel.focusList(); else panel.open();
    } else if (event.code === 'KeyS') {
      event.preventDefault();  // the browser's own Ctrl+S saves the page
      panel.saveShown();
    }
  });
  return panel;
}
