// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plans files for the tests of saved plans: every test gets a fresh folder
// of its own in the build tree, so no test ever touches the real home.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace skillcalc::cli_test {

inline constexpr const char* kPlansHeader = "# skillcalc plans 1\n";

// build/tests/cli/plan-files/SUITE.TEST, made anew.
inline std::filesystem::path FreshPlansFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = std::filesystem::absolute("plan-files") / name;
    // A read-only folder left by an earlier run must be writable to be removed.
    std::error_code ignored;
    if (std::filesystem::exists(folder, ignored))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
            if (entry.is_directory(ignored))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The whole file, or nothing when it cannot be opened.
inline std::optional<std::string> FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace skillcalc::cli_test
