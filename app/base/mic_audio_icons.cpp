/*
 * Maps two flags to one of four picture sets, with paths under a common asset folder.
 */
#include "base/mic_audio_icons.h"

// The still picture is also one of the two frames: the first frame for the non-blue speaker set
// and the second for the other three, so code using it must not assume a fixed position.
MicAudioIcons MicAudioIcons::of(bool isBlueIcon, bool isMicIcon) {
    const QString folder = QStringLiteral("assets/image/simulate/");
    if (isBlueIcon) {
        return isMicIcon ? MicAudioIcons{{folder + "realtest_ic_narrate1.png",
                                          folder + "realtest_ic_narrate2.png"},
                                         folder + "realtest_ic_narrate2.png"}
                         : MicAudioIcons{{folder + "hearvideo_ic_myread1.png",
                                          folder + "hearvideo_ic_myread.png"},
                                         folder + "hearvideo_ic_myread.png"};
    }
    return isMicIcon
               ? MicAudioIcons{{folder + "voice_ic_exact_n.png", folder + "voice_ic_exact_p1.png"},
                               folder + "voice_ic_exact_n.png"}
               : MicAudioIcons{
                     {folder + "zcjy_ic_myrecord_p1.png", folder + "zcjy_ic_myrecord_p2.png"},
                     folder + "zcjy_ic_myrecord_p2.png"};
}
