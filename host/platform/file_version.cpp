#include "platform/file_version.h"

namespace host::platform {

namespace {

class BuildFileVersion : public FileVersionSource {
public:
    std::optional<FileVersion> read() const override {
        return FileVersion{SONARA_VERSION_MAJOR, SONARA_VERSION_MINOR, SONARA_VERSION_PATCH,
                           SONARA_VERSION_TWEAK};
    }
};

}  // namespace

std::shared_ptr<const FileVersionSource> executableFileVersion() {
    static const auto version = std::make_shared<const BuildFileVersion>();
    return version;
}

}  // namespace host::platform
