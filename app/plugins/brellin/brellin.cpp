#include "plugins/brellin/brellin.h"

#include <map>
#include <memory>

#include <QStandardPaths>

Brellin& Brellin::box(const QString& containerName) {
    static std::map<QString, std::unique_ptr<Brellin>> registry;
    auto& entry = registry[containerName];
    if (!entry) {
        entry.reset(new Brellin(containerName));
    }
    return *entry;
}

Brellin::Brellin(const QString& containerName)
    : storage_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), containerName) {
}

bool Brellin::init() {
    if (!initialised_) {
        initialised_ = storage_.init();
    }
    return *initialised_;
}
