// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's texts are UTF-8 string views; the widgets take QStrings.

#include <QString>

#include <string_view>

namespace skillcalc {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace skillcalc
