// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelFieldAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace skillcalc {

namespace {

// Holds the caller's pointer, not a copy, so the string must outlive every later call of Factory.
// Null until InstallFor runs.
const char* g_objectName = nullptr;

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt asks once per class in the object's inheritance chain, so a class derived from QComboBox
    // also matches here. A null answer leaves the object to the other factories.
    if (!g_objectName || className != QLatin1String("QComboBox") || object->objectName() != QLatin1String(g_objectName))
        return nullptr;
    auto* field = qobject_cast<QComboBox*>(object);
    return field && field->isEditable() ? new LevelFieldAccessible(field) : nullptr;
}

}  // namespace

LevelFieldAccessible::LevelFieldAccessible(QComboBox* field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

QComboBox* LevelFieldAccessible::field() const { return static_cast<QComboBox*>(widget()); }

QString LevelFieldAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: return field()->accessibleName();
    case QAccessible::Value: return field()->currentText();
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State LevelFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.expandable = true;
    // Read from the popup at each query, so there is no stored flag to keep in step; collapsed is
    // its exact opposite.
    state.expanded = field()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

QStringList LevelFieldAccessible::actionNames() const {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

// The menu action toggles the list: it closes an open one and opens a closed one. Other actions go
// to the base class.
void LevelFieldAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (field()->view()->isVisible())
        field()->hidePopup();
    else
        field()->showPopup();
}

void LevelFieldAccessible::InstallFor(const char* objectName) {
    // The first name wins: a later call, even with another name, changes nothing and the factory
    // is installed once.
    if (g_objectName) return;
    g_objectName = objectName;
    QAccessible::installFactory(Factory);
}

}  // namespace skillcalc
