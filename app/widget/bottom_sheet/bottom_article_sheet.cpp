/*
 * Defines two providers whose notifiers start out empty, one with an empty address and one with no
 * timestamps, until a caller sets them.
 */
#include "widget/bottom_sheet/bottom_article_sheet.h"

#include <memory>

const Provider<StateNotifier<QString>> articleSheetUrl{
    [](ProviderContainer&) { return std::make_unique<StateNotifier<QString>>(QString()); }};

const Provider<StateNotifier<std::vector<std::chrono::milliseconds>>> articleUrlTimeStampProvider{
    [](ProviderContainer&) {
        return std::make_unique<StateNotifier<std::vector<std::chrono::milliseconds>>>(
            std::vector<std::chrono::milliseconds>{});
    }};
