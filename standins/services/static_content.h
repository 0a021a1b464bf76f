#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "standin_router.h"

// The content host: files below its folders at their paths (the first folder holding one wins),
// with HEAD and byte ranges so that players can seek.
class StaticContent {
public:
    explicit StaticContent(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    // nullopt when no file lies at `path` or the method is neither GET nor HEAD.
    std::optional<StandinReply> reply(const std::string& path,
                                      const IncomingRequest& request) const;

    static std::string contentTypeOf(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> fileAt(const std::string& path) const;

    std::vector<std::filesystem::path> folders_;
};
