#pragma once

#include <array>

#include <QString>

class Clock;
class RandomSource;

// The exam room's page state, moved forward in this order.
enum class RealModeExamStatus { landing, intro, test };

// "RealModeExamStatus.intro"
QString toString(RealModeExamStatus status);

// The exam room's state: its page status, the ticket and seat, the sound check, the fixed times
// of the sound check and the four parts, and the sub-step of the topic part.
struct RealModeExamModel {
    static constexpr int kSeatCount = 50;

    RealModeExamStatus status = RealModeExamStatus::intro;
    int seatNumber = 1;
    // The admission-ticket number.
    QString examNumber;
    bool isTestMode = false;
    // A part or a room dialog is running.
    bool isTesting = false;
    // The sound check is still to be passed.
    bool isAudition = true;
    // Seconds of the sound check and of parts 1 to 4.
    std::array<int, 5> stepPrepareTimes{9, 10, 9, 6, 0};
    std::array<int, 5> stepTestTimes{20, 210, 150, 240, 180};
    // The topic part: 0 choosing the topic, 1 preparing, 2 speaking.
    int activeStep = 0;
    bool topicStepOnePrepared = false;
    bool topicStepTwoPrepared = false;
    // Keys the exam-room page's content: every bump rebuilds it.
    int refreshPage = 0;

    // A seat drawn from 1 to 50.
    RealModeExamModel();
    explicit RealModeExamModel(const RandomSource& random);

    static int drawSeatNumber(const RandomSource& random);
    // A made-up ticket number: "34001", the year, the month, "00" and a number from 1 to 99.
    static QString generateCustomString(const Clock& clock, const RandomSource& random);
    static QString generateCustomString();

    // Where the time lists are read: the sound check (0) while it runs, else the part + 1.
    int stepIndex(int partIndex) const { return isAudition ? 0 : partIndex + 1; }
    int prepareSeconds(int partIndex) const { return stepPrepareTimes.at(stepIndex(partIndex)); }
    int testSeconds(int partIndex) const { return stepTestTimes.at(stepIndex(partIndex)); }
};
