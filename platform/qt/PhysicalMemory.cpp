/*
 * Reads the total memory in KiB from the first MemTotal line of /proc/meminfo, with no value when
 * the file cannot be opened or that line is missing or malformed.
 */
#include "PhysicalMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// "MemTotal:       16318136 kB", and nothing else on the line.
std::optional<std::uint64_t> ParseMemTotalLine(const std::string& line) {
    std::istringstream fields(line);
    std::string key;
    std::string digits;
    std::string unit;
    std::string rest;
    // At most 18 digits, with no sign or other character, always fit 64 bits, so stoull below
    // cannot throw.
    if (!(fields >> key >> digits >> unit) || (fields >> rest) || key != "MemTotal:" ||
        unit != "kB" || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(digits);
}

} // namespace

std::optional<std::uint64_t> PhysicalMemoryKiB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemTotal:", 0) == 0) {
            return ParseMemTotalLine(line);
        }
    }
    return std::nullopt;
}

} // namespace platform
