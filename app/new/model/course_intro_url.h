#pragma once

#include <optional>

#include <QString>
#include <QUrl>

// The course-introduction page address: detailUrl2 with the learner's userId and, when set, the
// region added to its query. Nothing for an address that is not http(s) with a host, so remote
// text never opens anything else.
std::optional<QUrl> courseIntroductionUrl(const QString& detailUrl2, const QString& userId,
                                          const QString& region);
