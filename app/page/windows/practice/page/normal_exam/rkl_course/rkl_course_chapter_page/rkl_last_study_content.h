#pragma once

#include <QString>

class SpUtil;

// The tongue-twister content studied last, kept under "rkl_last_study_content" as the JSON text
// of its id (so in quotes); "0" stands for none.
namespace rkl_last_study_content {

inline const QString kNone = QStringLiteral("0");

// The stored id with its quotes and surrounding blanks taken off; kNone when nothing is stored.
QString read(const SpUtil& preferences);
void save(SpUtil& preferences, const QString& contentId);

}  // namespace rkl_last_study_content
