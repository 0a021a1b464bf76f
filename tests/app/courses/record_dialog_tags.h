#pragma once

#include <QString>

// The tag of the dialog that asks before a course record is deleted.
inline const QString kDeleteRecordTag = QStringLiteral("delete_record_dialog");
