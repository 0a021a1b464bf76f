#pragma once

#include <vector>

#include <QStringList>

#include "entity/ai_paper.h"

// The ids of the papers, in their order.
inline QStringList paperIds(const std::vector<AiPaper>& papers) {
    QStringList ids;
    for (const AiPaper& paper : papers) {
        ids << paper.id;
    }
    return ids;
}
