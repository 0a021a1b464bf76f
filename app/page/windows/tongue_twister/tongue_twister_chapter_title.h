#pragma once

class QString;
class QWidget;

// The chapter header of the tongue-twister catalogue, which the other course catalogues share:
// the name 16 from the left, weight 600, size 11, on one line cut with an ellipsis.
QWidget* tongueTwisterChapterTitle(const QString& chapterName);
