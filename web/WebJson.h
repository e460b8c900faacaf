// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON written by hand for the page's flat answers: they need no document
// model, and building one would be a large share of the download for them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc::web {

inline std::string Str(std::string_view text) {
    static constexpr char kFigures[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kFigures[byte >> 4];
            out += kFigures[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

inline std::string Bool(bool value) { return value ? "true" : "false"; }

// "key":value, for a member of an object.
inline std::string Member(std::string_view key, const std::string& value) { return Str(key) + ":" + value; }

inline std::string Object(std::initializer_list<std::string> members) {
    std::string out = "{";
    for (const std::string& member : members) out += (out.size() > 1 ? "," : "") + member;
    return out + "}";
}

inline std::string Array(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + item;
    return out + "]";
}

inline std::vector<std::string> Strings(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    for (const std::string& text : texts) items.push_back(Str(text));
    return items;
}

}  // namespace skillcalc::web
