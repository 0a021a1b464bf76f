#pragma once

#include <QString>

#include "framework/state_notifier.h"

class JsonValue;

// Whether the exam home shows its introduction video, and how it starts.
struct MachineExamIntroVideoState {
    bool showVideo = false;
    bool autoPlay = false;
    bool isLarge = false;

    bool operator==(const MachineExamIntroVideoState&) const = default;
};

// The exam home page's introduction video, from the remote "testVideoUrlParam", the learner's
// close count and whether the page was opened before. The page owns one while it is shown;
// the next page builds a fresh one.
class MachineExamIntroVideoProvider : public StateNotifier<MachineExamIntroVideoState> {
public:
    // Marks the page as opened.
    MachineExamIntroVideoProvider();

    // Counts the closing and hides the video.
    void closeVideo();

    // A whole number, or the whole number a text holds; 0 for anything else.
    static int _parseVideoCloseLimit(const JsonValue& value);

private:
    static MachineExamIntroVideoState _createState();
};

// The video's address with "autoplay" set or removed; unchanged off Wi-Fi or when empty.
QString buildExamIntroUrl(const QString& url, bool autoplay);
