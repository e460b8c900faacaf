// SPDX-License-Identifier: GPL-3.0-or-later
// The plans file at 10,000 plans: reading it (every code replayed), writing
// it back, and one save through the plan tool's store (lock, read, apply,
// write with fsync and rename, backup) into a file of that size.
#include "Catalogue.h"
#include "PlanCode.h"
#include "PlanLibrary.h"
#include "Planner.h"
#include "PlanStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace skillcalc {
namespace {

constexpr int kPlans = 10000;

// Plans of every class at every level, each with spec levels on its lines,
// written as the plan tool writes codes.
const std::string& PlansText() {
    static const std::string text = [] {
        std::string out = std::string(kPlanFileHeader) + "\n";
        const auto classes = CatalogueProfiles();
        for (int i = 0; i < kPlans; ++i) {
            const ClassProfile& profile = *classes[static_cast<std::size_t>(i) % classes.size()];
            PlannerState state = LoadPlanner(profile);
            ChangeLevel(state, (i / static_cast<int>(classes.size())) % kLevelCount);
            for (std::size_t line = 0; line < state.lines.size(); ++line)
                MoveSlider(state, line, std::min(state.lines[line].maximum, 1 + (i + static_cast<int>(line)) % 12));
            out += PlanNameWord("plan " + std::to_string(i)) + " " + WritePlanCode(state).code.value_or("Bard") + "\n";
        }
        return out;
    }();
    return text;
}

bool ReadsWhole(benchmark::State& bench, const PlanFile& file) {
    if (ProblemsOf(file).empty() && PlansOf(file).size() == kPlans) return true;
    bench.SkipWithError("the generated plans file does not read whole");
    return false;
}

void BM_ReadPlanFile(benchmark::State& bench) {
    const std::string& text = PlansText();
    for (auto _ : bench) {
        PlanFile file = ReadPlanFile(text, CatalogueProfiles());
        benchmark::DoNotOptimize(file);
    }
    ReadsWhole(bench, ReadPlanFile(text, CatalogueProfiles()));
    bench.counters["plans"] = kPlans;
}
BENCHMARK(BM_ReadPlanFile)->Unit(benchmark::kMillisecond);

void BM_WritePlanFile(benchmark::State& bench) {
    const PlanFile file = ReadPlanFile(PlansText(), CatalogueProfiles());
    if (!ReadsWhole(bench, file)) return;
    for (auto _ : bench) {
        std::string text = WritePlanFile(file);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WritePlanFile)->Unit(benchmark::kMillisecond);

// Into plans-bench/plans.txt beside the benchmark program, in the build tree.
void BM_SaveIntoPlanFile(benchmark::State& bench) {
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "plans-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "plans.txt").string();
    std::ofstream(path, std::ios::binary) << PlansText();
    const std::string codes[] = {"Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1", "Bard 20"};
    std::size_t turn = 0;
    for (auto _ : bench) {
        // The same name replaced with another code each time: a change every time.
        const std::string& code = codes[turn++ % 2];
        const cli::StoredChange saved = cli::ChangePlanFile(path, [&](PlanFile& file) {
            return SavePlan(file, "bench", code, true, CatalogueProfiles());
        });
        if (!saved.failure.empty() || !saved.change.ok()) {
            bench.SkipWithError((saved.failure + saved.change.error).c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveIntoPlanFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skillcalc
