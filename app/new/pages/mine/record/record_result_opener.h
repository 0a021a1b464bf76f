#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QVariantMap>

#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/model/detail_records_model.h"

class AppDatabase;
struct AiPaper;

// The result page of a proposition-speaking paper, opened by name on the current tab.
inline const QString& kPropositionSpeakingResultRoute = PropositionSpeakingRoutes::kResult;

// The arguments of the proposition-speaking result route for a base-course paper; none opens the
// normal-exam result page instead.
using PropositionResultArguments = std::function<std::optional<QVariantMap>(const AiPaper&)>;

// Opens the result of the first attempt present, in the order base course, word training,
// machine exam, from the papers of this run's `database`: a paper that is not stored there shows
// the toast "暂无数据". No attempt opens nothing.
void openRecordResult(AppDatabase& database, const std::optional<DetailRecordsDataScore>& bcscore,
                      const std::optional<DetailRecordsDataScore>& wordsScore,
                      const std::optional<DetailRecordsDataScore>& score,
                      const PropositionResultArguments& propositionArguments);
