#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "standin_router.h"

// The content host: files below one folder at their paths, with HEAD and byte ranges so that
// players can seek.
class StaticContent {
public:
    explicit StaticContent(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // nullopt when no file lies at `path` or the method is neither GET nor HEAD.
    std::optional<StandinReply> reply(const std::string& path,
                                      const IncomingRequest& request) const;

    static std::string contentTypeOf(const std::filesystem::path& file);

private:
    std::filesystem::path folder_;
};
