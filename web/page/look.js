// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shares about looks: twips turned into CSS pixels, controls
// placed from a layout rectangle or in a cell of the narrow layout, texts put into their condensable span, and
// the check for the named dialog faces.

export const TWIPS_PER_PIXEL = 15;

// Converts the edges, not the sizes, so neighbouring controls stay flush.
export function px(twips) {
  return Math.round(twips / TWIPS_PER_PIXEL);
}

// The window's place of a control, as custom properties that the wide
// layout uses and the narrow layout leaves aside.
export function place(element, rect) {
  const left = px(rect.left);
  const top = px(rect.top);
  element.classList.add('placed');
  const style = element.style;
  style.setProperty('--x', `${left}px`);
  style.setProperty('--y', `${top}px`);
  style.setProperty('--w', `${px(rect.left + rect.width) - left}px`);
  style.setProperty('--h', `${px(rect.top + rect.height) - top}px`);
  return element;
}

// The narrow layout's grid cell of a control: its row, its column (1 to 4:
// labels and sliders, spec levels, points, percents) and how many columns it spans.
export function cell(element, row, column, span = 1) {
  element.classList.add('cell');
  const style = element.style;
  style.setProperty('--row', String(row));
  style.setProperty('--column', String(column));
  if (span !== 1) style.setProperty('--span', String(span));
  return element;
}

export function element(tag, className, parent) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (parent) parent.append(made);
  return made;
}

// Sets the text of a control that holds its text in a span.t.
export function setText(control, text) {
  let span = control.querySelector(':scope > .t');
  if (!span) span = element('span', 't', control);
  if (span.textContent !== text) span.textContent = text;
}

// A label-like control at `rect` with `text` inside its span.
export function textBox(tag, className, parent, rect, text) {
  const made = place(element(tag, className, parent), rect);
  setText(made, text);
  return made;
}

// Whether `family` is installed: text set in it measures differently from
// text set in each generic face it would otherwise fall back to.
function hasFamily(family) {
  const context = document.createElement('canvas').getContext('2d');
  const sample = 'mmmmmmmmmmlliWWwi0123456789';
  return ['monospace', 'serif'].every((generic) => {
    context.font = `40px ${generic}`;
    const fallback = context.measureText(sample).width;
    context.font = `40px "${family}", ${generic}`;
    return context.measureText(sample).width !== fallback;
  });
}

// Condenses the substitutes of the two dialog faces where the named face is
// missing, as the windows do.
export function applyFontStretch() {
  const root = document.documentElement.style;
  root.setProperty('--sans-stretch', hasFamily('MS Sans Serif') ? '1' : '0.9');
  root.setProperty('--small-stretch', hasFamily('Small Fonts') ? '1' : '0.9');
}
