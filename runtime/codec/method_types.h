/*
 * Plain data exchanged between the method channel and the codec. In a response, kind tells which
 * of value and error is meaningful; the factories leave the other at its default.
 */
#pragma once

#include <optional>
#include <string>

#include "codec/encodable_value.h"

namespace runtime {

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

struct MethodError {
    std::string code;
    // Empty when the peer sent null, which is also how the codec encodes an empty message.
    std::optional<std::string> message;
    EncodableValue details;
};

// What the caller of a method learns: a value, an error, or that nobody implements it.
struct MethodResponse {
    enum class Kind { Success, Error, NotImplemented };

    // notImplemented() relies on this default when it returns an empty initializer.
    Kind kind = Kind::NotImplemented;
    EncodableValue value;
    MethodError error;

    static MethodResponse success(EncodableValue value) {
        return {Kind::Success, std::move(value), {}};
    }
    static MethodResponse failure(MethodError error) { return {Kind::Error, {}, std::move(error)}; }
    static MethodResponse notImplemented() { return {}; }

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }
};

}  // namespace runtime
