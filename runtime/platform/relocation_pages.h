#pragma once

#include <cstddef>

namespace runtime {

// Gives back the memory of a loaded library's relocation table (DT_RELA), which the dynamic
// loader reads once while it loads the library and never again: for the app module, a
// megabyte of clean file pages that would otherwise stay resident. `addressInLibrary` is any
// address inside it. Returns the bytes given back, 0 when there was nothing to give.
std::size_t releaseRelocationPages(const void* addressInLibrary);

}  // namespace runtime
