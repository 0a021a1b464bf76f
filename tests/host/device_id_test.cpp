#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "device/hardware_device_id.h"

namespace {

// A system root holding only the given files.
class FakeSystemRoot {
public:
    explicit FakeSystemRoot(const std::map<std::string, QByteArray>& files) {
        for (const auto& [path, content] : files) {
            const QString full = QDir(root.path()).filePath(QString::fromStdString(path));
            QDir().mkpath(QFileInfo(full).path());
            QFile file(full);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }

    std::string path() const { return root.path().toStdString(); }

private:
    QTemporaryDir root;
};

const char kUuid[] = "sys/class/dmi/id/product_uuid";
const char kMachineId[] = "etc/machine-id";
const char kSerial[] = "sys/class/dmi/id/product_serial";
const char kBoard[] = "sys/class/dmi/id/board_serial";

TEST(HardwareDeviceId, FourPartsInOrderWithEmptyPartsKept) {
    const std::string longestLine(4096, 'm');
    const std::string longestId = "-" + longestLine + "--";
    const struct {
        const char* name;
        std::map<std::string, QByteArray> files;
        const char* expected;
    } cases[] = {
        {"all readable",
         {{kUuid, "4C4C4544-0042\n"},
          {kMachineId, "3d1219c7\n"},
          {kSerial, "SN-1\n"},
          {kBoard, "BD 7\n"}},
         "4C4C4544-0042-3d1219c7-SN-1-BD 7"},
        {"no product serial", {{kUuid, "U\n"}, {kMachineId, "M\n"}, {kBoard, "B\n"}}, "U-M--B"},
        {"nothing readable", {}, "---"},
        {"text kept as given, one line end dropped",
         {{kUuid, "  padded  \n"}, {kMachineId, "no-newline"}, {kSerial, "two\n\n"}, {kBoard, ""}},
         "  padded  -no-newline-two\n-"},
        {"a part longer than a line is no property",
         {{kUuid, QByteArray(4097, 'x')}, {kMachineId, QByteArray::fromStdString(longestLine)}},
         longestId.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeSystemRoot root(c.files);
        EXPECT_EQ(host::GetHardwareDeviceId(root.path()), c.expected);
        EXPECT_EQ(host::GetHardwareDeviceId(root.path() + "/"), c.expected);
    }
}

TEST(HardwareDeviceId, ReadsTheRunningSystemByDefault) {
    const std::string id = host::GetHardwareDeviceId();
    EXPECT_NE(id.find(host::ReadDeviceProperty("/etc/machine-id")), std::string::npos) << id;
    EXPECT_EQ(host::GetHardwareDeviceId(), id);
}

}  // namespace
