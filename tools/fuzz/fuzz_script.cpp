// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the plan tool's script reader: the input is a script, run once with
// text answers and once with JSON answers. Beyond what the sanitizers catch it
// checks what a caller talking to the tool line by line relies on: at most one
// answer per input line, every answer a single printable line (a JSON object
// in JSON mode), and an exit status of 1 exactly when some answer is an error.

#include "CliTool.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using namespace skillcalc;
using fuzz::Require;

bool IsErrorAnswer(std::string_view answer, bool json) {
    if (!json) return answer.starts_with("error: ");
    const Json parsed = Json::parse(answer, nullptr, /*allow_exceptions=*/false);
    Require(!parsed.is_discarded() && parsed.is_object(), "a JSON answer is not one JSON object", answer);
    return parsed.contains("error");
}

void RunOnce(const std::string& script, bool json) {
    std::istringstream in(script);
    std::ostringstream out;
    const int status = cli::RunScript(in, out, json);
    Require(status == cli::kExitSuccess || status == cli::kExitRefused, "the exit status is neither 0 nor 1");

    const std::string answers = out.str();
    Require(answers.empty() || answers.back() == '\n', "the last answer does not end its line");
    const auto answerLines = fuzz::SplitLines(answers);
    Require(answerLines.size() <= fuzz::SplitLines(script).size(), "more answers than input lines");
    bool anyError = false;
    for (const std::string_view answer : answerLines) {
        Require(!answer.empty() && fuzz::IsPrintableLine(answer), "an answer is empty or holds a control byte",
                answer);
        anyError = IsErrorAnswer(answer, json) || anyError;
    }
    Require(anyError == (status == cli::kExitRefused), "the exit status disagrees with the error answers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    RunOnce(script, false);
    RunOnce(script, true);
    return 0;
}
