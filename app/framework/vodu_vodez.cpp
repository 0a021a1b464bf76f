#include "framework/vodu_vodez.h"

#include "framework/installed_service.h"

namespace {

constexpr const char* kVoduVodezName = "The route helper (VoduVodez)";

}  // namespace

VoduVodez& ones() {
    return InstalledService<VoduVodez>::get(kVoduVodezName);
}

void installOnes(std::unique_ptr<VoduVodez> helper) {
    InstalledService<VoduVodez>::install(kVoduVodezName, std::move(helper));
}
