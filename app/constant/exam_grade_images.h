#pragma once

#include <map>

#include <QString>

// The badge of each grade on the record cards.
const std::map<QString, QString>& examGradeImageTable();

// The grade's badge in `images`; a grade without one shows the lowest grade's badge.
QString examGradeBadge(const std::map<QString, QString>& images, const QString& grade);
