// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader sees of a planner window's level field. Qt's own
// interface for an editable combo box reports the field's text as its name
// on this platform, so the field would be announced as "6"; this one
// reports the accessible name as the name and the chosen level as the value,
// and keeps the field's line edit as its child and its list as its menu.

#include <QAccessibleWidget>

class QComboBox;

namespace skillcalc {

class LevelFieldAccessible : public QAccessibleWidget {
public:
    explicit LevelFieldAccessible(QComboBox* field);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Lets the interface above stand for every combo box whose object name
    // is `objectName`; call once an application object exists.
    static void InstallFor(const char* objectName);

private:
    QComboBox* field() const;
};

}  // namespace skillcalc
