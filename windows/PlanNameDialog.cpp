// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanNameDialog.h"

#include "PlanLibrary.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace skillcalc {

// Builds a modal dialog on the stack, waits in exec() until it closes, and hands back the field's
// text unchecked. The caller judges the name: savePlan runs CheckPlanName on it and, if it is
// refused, asks again with the typed text as the new suggestion.
std::optional<QString> AskPlanName(QWidget* parent, const QString& title, const QString& suggestion,
                                   const QString& accept) {
    QDialog dialog(parent);
    dialog.setObjectName("dlgPlanName");
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel("&Name:", &dialog);
    auto* field = new QLineEdit(suggestion, &dialog);
    field->setObjectName("txtPlanName");
    field->setAccessibleName("Plan name");
    // The limit cuts a longer suggestion too, not just typing.
    field->setMaxLength(static_cast<int>(kMaxPlanNameLength) * 2);  // blanks at the ends are trimmed
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 32);
    field->selectAll();
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    field->setFocus();
    // Escape and the close button also end here; an accepted empty field returns an empty string
    // instead, so callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return field->text();
}

}  // namespace skillcalc
