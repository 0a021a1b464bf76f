#pragma once

#include <sstream>
#include <string>
#include <vector>

// What clog printed to the console, each line without its time and source prefix (a line of
// a message that spans several stays whole).
inline std::vector<std::string> clogMessages(const std::string& console) {
    std::vector<std::string> messages;
    std::istringstream lines(console);
    for (std::string line; std::getline(lines, line);) {
        const auto prefixEnd = line.find("]: ");
        messages.push_back(prefixEnd == std::string::npos ? line : line.substr(prefixEnd + 3));
    }
    return messages;
}
