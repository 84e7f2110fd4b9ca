// How much physical memory the computer has, for the About box.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// In KiB, as /proc/meminfo gives it; nothing where the system does not tell.
std::optional<std::uint64_t> PhysicalMemoryKiB();

} // namespace platform
