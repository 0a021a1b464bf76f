/*
 * Keeps one box per container name in the application context; box() only builds the object, and
 * init() touches the files.
 */
#include "plugins/brellin/brellin.h"

#include <map>
#include <memory>

#include "framework/app_context.h"
#include "utils/file_utils.h"

namespace {

struct BrellinBoxes {
    std::map<QString, std::unique_ptr<Brellin>> boxes;
};

}  // namespace

Brellin& Brellin::box(const QString& containerName) {
    auto& entry =
        AppContext::current("The key-value boxes").state<BrellinBoxes>().boxes[containerName];
    if (!entry) {
        // The constructor is private, so std::make_unique could not call it.
        entry.reset(new Brellin(containerName));
    }
    return *entry;
}

Brellin::Brellin(const QString& containerName)
    : storage_(FileUtils::sources().documentsFolder, containerName) {}

bool Brellin::init() {
    if (!initialised_) {
        // A false result is stored too, so a failed start is not retried.
        initialised_ = storage_.init();
    }
    return *initialised_;
}
