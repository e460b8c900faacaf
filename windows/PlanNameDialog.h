// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog that asks a plan's name (Save plan…, Rename): one field
// holding the suggested name, selected so that typing replaces it.

#include <QString>

#include <optional>

class QWidget;

namespace skillcalc {

// The name typed, or nothing when the dialog was cancelled. `accept` is the
// text of the button that takes the name ("Save", "Rename").
std::optional<QString> AskPlanName(QWidget* parent, const QString& title, const QString& suggestion,
                                   const QString& accept);

}  // namespace skillcalc
