/*
 * Route names as inline constants, one shared QString each across the files that include them;
 * kRecord, kRecord2 and kResult extend the kPlaceholder path, while kTraining lies under
 * /exam/Course.
 */
#pragma once

#include <QString>

// The named routes of the proposition-speaking pages.
namespace PropositionSpeakingRoutes {

inline const QString kTraining = QStringLiteral("/exam/Course/PropositionSpeakingTraining");
inline const QString kPlaceholder = QStringLiteral("/exam/PropositionSpeaking");
inline const QString kRecord = QStringLiteral("/exam/PropositionSpeaking/Record");
inline const QString kRecord2 = QStringLiteral("/exam/PropositionSpeaking/Record2");
inline const QString kResult = QStringLiteral("/exam/PropositionSpeaking/Result");

}  // namespace PropositionSpeakingRoutes
