/*
 * Keeps a value in an optional and the field's name in the type, so an error can name the field
 * without any object storing the name. The reads through *, -> and value() all end in the check
 * inside value().
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// A field that has no value until it is set. Reading it unset, or writing a record that holds
// it unset, throws UnsetFieldError naming the field.
class UnsetFieldError : public std::logic_error {
public:
    explicit UnsetFieldError(std::string_view field)
        : std::logic_error("Field '" + std::string(field) + "' has not been initialized.") {}
};

namespace records {

template <std::size_t N>
struct FieldName {
    // Has to stay public, since a class used as a template parameter type may not have private
    // data members.
    char text[N];
    constexpr FieldName(const char (&name)[N]) { std::copy_n(name, N, text); }
    // N counts the literal's terminating null, so "code" gives N = 5 and a view of 4 characters.
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <typename T, FieldName Name>
class Required {
public:
    using value_type = T;
    static constexpr std::string_view fieldName = Name.view();

    Required() = default;
    Required(T value) : value_(std::move(value)) {}
    Required& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    bool isSet() const { return value_.has_value(); }
    const T& value() const {
        if (!value_) {
            throw UnsetFieldError(fieldName);
        }
        return *value_;
    }
    T& value() {
        if (!value_) {
            throw UnsetFieldError(fieldName);
        }
        return *value_;
    }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }

    // Compares the optionals without calling value(), so two unset fields are equal and nothing
    // throws for being unset.
    friend bool operator==(const Required&, const Required&) = default;

private:
    std::optional<T> value_;
};

}  // namespace records
