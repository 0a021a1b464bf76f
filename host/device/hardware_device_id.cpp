#include "device/hardware_device_id.h"

#include <cstddef>
#include <fstream>

namespace host {

namespace {

// The properties are one short line each.
constexpr std::size_t kMaxPropertyBytes = 4096;

// Linux counterparts of the product UUID, processor id, BIOS serial and board serial.
constexpr const char* kDevicePropertyFiles[] = {
    "sys/class/dmi/id/product_uuid",
    "etc/machine-id",
    "sys/class/dmi/id/product_serial",
    "sys/class/dmi/id/board_serial",
};

std::string joinUnderRoot(const std::string& rootFolder, const char* relativePath) {
    if (rootFolder.empty() || rootFolder.back() == '/') {
        return rootFolder + relativePath;
    }
    return rootFolder + "/" + relativePath;
}

}  // namespace

std::string ReadDeviceProperty(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    // One byte more than the cap tells a property from a file that is none (a device that
    // never ends among them), which is read no further.
    std::string text(kMaxPropertyBytes + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.bad() || file.gcount() > std::streamsize(kMaxPropertyBytes)) {
        return {};
    }
    text.resize(std::size_t(file.gcount()));
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string GetHardwareDeviceId(const std::string& rootFolder) {
    std::string identifier;
    for (const char* relativePath : kDevicePropertyFiles) {
        if (relativePath != kDevicePropertyFiles[0]) {
            identifier += '-';
        }
        identifier += ReadDeviceProperty(joinUnderRoot(rootFolder, relativePath));
    }
    return identifier;
}

}  // namespace host
