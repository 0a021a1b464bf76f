#pragma once

#include <QString>
#include <iterator>

namespace ListExtension {

// The mean of the numbers as a real number; 0 for none.
template <typename Numbers>
double average(const Numbers& numbers) {
    if (std::empty(numbers)) {
        return 0;
    }
    double sum = 0;
    for (const auto& number : numbers) {
        sum += static_cast<double>(number);
    }
    return sum / static_cast<double>(std::size(numbers));
}

}  // namespace ListExtension

namespace StringExtension {

// The text without its digits 0 to 9.
QString removeNumbers(const QString& text);

}  // namespace StringExtension
