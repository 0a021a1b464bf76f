#pragma once

#include <stdexcept>

// An operation a record offers through its interface but does not carry out.
struct UnimplementedError : std::logic_error {
    using std::logic_error::logic_error;
};

// The short object-storage form of a record that has none of its own.
[[noreturn]] inline void throwToJsonOssNotImplemented() {
    throw UnimplementedError("toJsonOss() has not been implemented.");
}
