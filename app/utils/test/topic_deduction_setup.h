#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "entity/topic_deduction_context.h"

// The topic keywords from the exam service and the model essays the caller has loaded.
class ServiceTopicDeductionSources : public TopicDeductionSources {
public:
    using Essays = std::function<QStringList()>;

    // Without essays no model essay is compared.
    explicit ServiceTopicDeductionSources(Essays essays = {});

    QCoro::Task<std::optional<QString>> getTopicKeywords(QString title) override;
    QStringList getTopicArticle(const QString& title) const override;

private:
    Essays essays_;
};

// The deduction rules, invalid words and ratios of the remote parameters (the built-in values
// while none are loaded), over `sources` and the process-wide calculation log.
TopicDeductionContext remoteTopicDeductionContext(TopicDeductionSources* sources);
