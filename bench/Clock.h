// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of every timing here: CLOCK_MONOTONIC in nanoseconds, the same
// clock in every process, so a launcher's start mark and a program's paint
// mark can be subtracted.

#include <cstdint>
#include <ctime>

namespace skillcalc::bench {

inline std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace skillcalc::bench
