#include "main/sentence_800_composition.h"

#include <memory>
#include <utility>

#include "common/provider/app_providers.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

namespace {

std::unique_ptr<const Sentence800Services> composeSentence800Services(AppContext& c) {
    return std::make_unique<const Sentence800Services>(Sentence800Services{
        c.tasks(),
        [](int64_t tab) { globalProvider().readNotifier(appProvider).jumpToPage(tab); }});
}

}  // namespace

void registerSentencePages() {
    // The context owns them; the builders run while it lives.
    const Sentence800Services& services = installSentence800Services(
        composeSentence800Services(AppContext::current("The sentence-800 composition")));
    // The result page opens a new round of the sentences it shows.
    SentenceLearningPageBuilder::set([&services](const SentenceLearningArgs& args) -> QWidget* {
        return new SentenceLearningPage(services, args);
    });
}
