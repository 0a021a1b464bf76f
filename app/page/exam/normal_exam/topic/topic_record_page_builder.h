#pragma once

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the finish page of a topic test is opened with: the local recording it plays back.
struct TopicRecordPageArgs {
    QString audioPath;
};

// The topic finish page; it registers its builder.
using TopicRecordPageBuilder = RegisteredPageBuilder<TopicRecordPageArgs>;
