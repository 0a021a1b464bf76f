#pragma once

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the record page of a content is opened with: the opener's text, which the page does not
// read, and the content whose papers it lists.
struct NormalExamRecordPageArgs {
    QString text;
    QString contentId;
};

// The normal-exam record page; the composition registers its builder.
using NormalExamRecordPageBuilder = RegisteredPageBuilder<NormalExamRecordPageArgs>;
