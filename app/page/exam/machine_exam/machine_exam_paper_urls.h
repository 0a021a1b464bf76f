#pragma once

#include <cstdint>

#include <QString>

// The addresses of the paper files on the content host. Every part that comes from outside
// (versions, organisation ids, province pinyin) must be one plain path component and is
// percent-encoded; anything else throws std::invalid_argument.
namespace MachineExamPaperUrls {

QString defaultPaper(int version);
QString organisationPaper(int64_t organisationId, int64_t nowMs);
QString regionalPaper(const QString& provincePinyin, int64_t version2);

}  // namespace MachineExamPaperUrls
