#include "plugins/brellin/brellin.h"

#include <map>
#include <memory>

#include <QStandardPaths>

#include "framework/app_context.h"

namespace {

struct BrellinBoxes {
    std::map<QString, std::unique_ptr<Brellin>> boxes;
};

}  // namespace

Brellin& Brellin::box(const QString& containerName) {
    auto& entry =
        AppContext::current("The key-value boxes").state<BrellinBoxes>().boxes[containerName];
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
