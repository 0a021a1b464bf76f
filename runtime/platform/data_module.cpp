#include "platform/data_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace runtime {

DataModule::DataModule(QString path, QString name)
    : library_(std::move(path)), name_(std::move(name)) {}

QString DataModule::pathBeside(const void* address, const QString& fileName) {
    Dl_info self{};
    const QString folder = dladdr(address, &self) != 0 && self.dli_fname
                               ? QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath()
                               : QCoreApplication::applicationDirPath();
    return folder + QStringLiteral("/data/") + fileName;
}

QString DataModule::inProgramData(const QString& fileName) {
    return pathBeside(reinterpret_cast<const void*>(&DataModule::inProgramData), fileName);
}

QFunctionPointer DataModule::resolve(const char* symbol) {
    if (!error_.isEmpty()) {
        return nullptr;
    }
    const QFunctionPointer function = library_.resolve(symbol);
    if (!function) {
        error_ =
            QStringLiteral("the %1 module cannot be loaded: %2").arg(name_, library_.errorString());
    }
    return function;
}

}  // namespace runtime
