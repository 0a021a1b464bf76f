#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace host::platform {

// The executable's four-part file version.
struct FileVersion {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t build = 0;
    uint16_t revision = 0;
};

class FileVersionSource {
public:
    virtual ~FileVersionSource() = default;

    // nullopt when the version cannot be read.
    virtual std::optional<FileVersion> read() const = 0;
};

// The version this build was configured with.
std::shared_ptr<const FileVersionSource> executableFileVersion();

}  // namespace host::platform
