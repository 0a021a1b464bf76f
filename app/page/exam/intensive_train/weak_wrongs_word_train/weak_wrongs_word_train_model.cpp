/*
 * Joins the recording's address from the paper's path, id, part suffix, a dot and the format; an
 * absent path or format adds nothing.
 */
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_model.h"

QString WeakWrongsWordTrainModel::getUrl() const {
    if (!aiPaper) {
        return {};
    }
    return aiPaper->urlPath.value_or(QString()) + aiPaper->id + AiPaper::getSubAuNameLine2(0) +
           u'.' + aiPaper->auFormat.value_or(QString());
}
