// Texts compiled into the program as resources.
#pragma once

#include <string>

namespace platform {

// The bytes of the resource at the given path (":/HELP"), as they were compiled in; empty
// when the program has no such resource.
std::string ResourceText(const std::string& resource);

} // namespace platform
