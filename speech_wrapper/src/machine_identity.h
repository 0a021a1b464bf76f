#pragma once

#include <string>

namespace quillon {

// The first network interface's hardware address as "aa:bb:..", or empty.
std::string getMacAddr();

}  // namespace quillon
