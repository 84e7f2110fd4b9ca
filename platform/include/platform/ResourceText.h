// Texts compiled into the program as resources.
#pragma once

#include <string>

namespace platform {

// The bytes of the resource of the given name (":/HELP", as the design names resources; each
// implementation finds it under that name its own way), as they were compiled in; empty when
// the program has no such resource.
std::string ResourceText(const std::string& resource);

} // namespace platform
