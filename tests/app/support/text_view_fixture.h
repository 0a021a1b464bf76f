#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <QString>

#include "entity/dye_word_pin.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "support/provider_container.h"

// The text views read the process's provider container: install one when none is, and start
// every test from a fresh reading position and an empty word book.
class TextViewTest : public ::testing::Test {
public:
    void SetUp() override {
        installProviderContainer();
        reading().setState(ArticleReadingModel{});
        globalProvider().readNotifier(frequentWordProvider).setState(FrequentWordModel{});
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }

    static std::shared_ptr<DyeWordPin> pin(const QString& word, const QString& pinyin = {},
                                           const QString& dye = {}) {
        auto made = std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(word, pinyin));
        if (!dye.isEmpty()) {
            made->dye = dye;
        }
        return made;
    }
};
