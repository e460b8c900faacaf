// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the tool's JSON output in tests, and names for parameter tables.

#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace skillcalc::cli_test {

using Json = nlohmann::json;

// Test names of a parameter table whose rows carry a readable `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// One JSON value per output line; a line that is not valid JSON fails the test.
inline std::vector<Json> JsonLines(const std::string& out) {
    std::vector<Json> values;
    for (const std::string& line : Lines(out)) {
        try {
            values.push_back(Json::parse(line));
        } catch (const Json::exception& error) {
            ADD_FAILURE() << "not JSON: " << error.what() << "\nline: " << line;
        }
    }
    return values;
}

// The line state of the given caption within a state object.
inline const Json& LineOf(const Json& state, const std::string& caption) {
    for (const Json& line : state.at("lines"))
        if (line.at("caption") == caption) return line;
    throw std::out_of_range("no line " + caption);
}

// The classes the tool knows at run time, as {"class": ..., "lines": [...]}.
inline Json ListedClasses() {
    const CliResult result = RunCli({"--list", "--json"});
    EXPECT_EQ(result.status, 0) << result.err;
    return Json::parse(result.out);
}

}  // namespace skillcalc::cli_test
