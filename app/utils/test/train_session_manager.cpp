/*
 * Decides after a word card's reading whether the word may leave the frequent-wrong-word list.
 * Readings are counted in correctInARow_ under the key of word and pinyin; the second correct one
 * in a row goes on to the store, where the matching warning word is zeroed and written back. A
 * wrong reading or a successful clearing drops the count, so the next run starts from 0.
 */
#include "utils/test/train_session_manager.h"

#include <algorithm>
#include <vector>

#include "framework/app_context.h"
#include "new/model/frequent_word_store.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/train_utils.h"

QCoro::Task<bool> TrainingSessionManager::handleTrainingResult(DyeWordPin pin, QStringList codes) {
    const QString dye = pin.dye.value_or(QString());
    // A dye of nothing but zeros ends here and leaves the count as it was; an empty dye goes on.
    if (!dye.isEmpty() && std::all_of(dye.begin(), dye.end(), [](QChar c) { return c == u'0'; })) {
        co_return false;
    }
    const QString word = pin.word.value_or(QString());
    const QString pinyin = pin.pinyin.value_or(QString());
    const QString key = TrainUtils::wordKey(word, pinyin);
    // A digit from 1 to 4 anywhere makes the reading wrong: codes "000" and "050" pass, "000" and
    // "010" do not.
    const bool isCorrect = std::none_of(codes.begin(), codes.end(), [](const QString& code) {
        return code.contains(u'1') || code.contains(u'2') || code.contains(u'3') ||
               code.contains(u'4');
    });
    clog(QStringLiteral("handleTrainingResult key ") + key + u' ' + codes.join(u',') +
         QStringLiteral(" ,isCorrect ") +
         (isCorrect ? QStringLiteral("true") : QStringLiteral("false")));
    if (!isCorrect) {
        if (correctInARow_.erase(key) > 0) {
            clog(QStringLiteral("读错误，重置连续正确计数: ") + word);
        }
        co_return false;
    }
    const int count = ++correctInARow_[key];
    if (count < 2) {
        clog(QStringLiteral("第一次正确，还需一次正确才能清除: ") + word);
        co_return false;
    }
    // When clearing gives false the count stays at 2 or more, so the next correct reading tries
    // again at once.
    const bool cleared = co_await clearFromWrongList(word, pinyin);
    if (!cleared) {
        co_return false;
    }
    correctInARow_.erase(key);
    clog(QStringLiteral("连续两次正确，已清除: ") + word);
    co_return true;
}

QCoro::Task<bool> TrainingSessionManager::clearFromWrongList(QString word, QString pinyin) {
    try {
        // The list is searched with the converted pinyin, while the caller's count stays under the
        // unconverted one.
        if (word.contains(u'儿') && pinyin.contains(QStringLiteral(",r"))) {
            pinyin = StringUtils::parsedDye2TestErHua(word, pinyin);
        }
        FrequentWordStore& provider = frequentWordStore();
        const auto& warnings = provider.state().wrongWarnWords;
        const auto found = std::find_if(warnings.begin(), warnings.end(), [&](const auto& stored) {
            return stored->word == word && stored->pinyin == pinyin;
        });
        if (found == warnings.end()) {
            co_return false;
        }
        const std::shared_ptr<TestWord> stored = *found;
        // Taken before the reset because it decides the answer: an entry already at 0 is written
        // again but gives false.
        const int64_t wrongExtent = stored->wrongExtent;
        stored->wrongExtent = 0;
        stored->consecutiveWrongCount = 0;
        std::vector<TestWord> update{*stored};
        co_await provider.updateTrainWords(std::move(update));
        co_return wrongExtent > 0;
    } catch (const std::exception& error) {
        clog(QStringLiteral("清除失败: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

TrainingSessionManager& trainingSession() {
    return AppContext::current("The word-card session").state<TrainingSessionManager>();
}
