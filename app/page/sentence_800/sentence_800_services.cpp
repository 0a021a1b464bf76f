/*
 * Keeps the one set of services for the sentence-800 screens in an InstalledService slot;
 * installing has to come before the first read.
 */
#include "page/sentence_800/sentence_800_services.h"

#include <utility>

#include "framework/installed_service.h"

namespace {

constexpr const char* kSentence800ServicesName = "The sentence-800 services";

}  // namespace

const Sentence800Services& installSentence800Services(
    std::unique_ptr<const Sentence800Services> services) {
    InstalledService<const Sentence800Services>::install(kSentence800ServicesName,
                                                         std::move(services));
    // Read back through the getter, since the pointer passed in has been moved from.
    return sentence800Services();
}

const Sentence800Services& sentence800Services() {
    return InstalledService<const Sentence800Services>::get(kSentence800ServicesName);
}
