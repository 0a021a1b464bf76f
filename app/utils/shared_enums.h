#pragma once

#include <QString>

// Each prints as its type name, a point and the value name ("EmptyStatus.empty").

// Horizontal placement of a guide bubble.
enum class GuideHorizontalAlign { left, center, right };

// The state of a paged list.
enum class EmptyStatus { none, loading, empty, error };

// The pull-to-refresh header style of the paged lists.
enum class HeaderStyle { none };

QString toString(GuideHorizontalAlign value);
QString toString(EmptyStatus value);
QString toString(HeaderStyle value);
