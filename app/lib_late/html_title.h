#pragma once

#include <cstddef>
#include <string>

// The text of the first <title> element of the UTF-8 page `html` of `size` bytes, as it stands
// (untrimmed); false when the page has none.
using HtmlTitleEntry = bool (*)(const char* html, std::size_t size, std::string* title);
