#pragma once

#include <QList>
#include <QtGlobal>

// The speed of a drag along one axis at its release, from the pointer's last samples: those of
// the last 100 ms, cut where the pointer rested more than 40 ms, so a release after a rest reads
// as still. Timestamps are the events' own milliseconds.
class DragVelocityTracker {
public:
    void clear() { samples_.clear(); }
    void addSample(qreal coordinate, quint64 timestamp);
    // Pixels per second, positive towards larger coordinates; 0 below `minimum` in size.
    qreal velocity(qreal minimum = 0) const;

private:
    struct Sample {
        qreal coordinate;
        quint64 timestamp;
    };
    QList<Sample> samples_;
};
