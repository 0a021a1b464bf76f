#include "device/hardware_device_id.h"

#include <fstream>
#include <iterator>

namespace host {

namespace {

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
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return {};
    }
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
