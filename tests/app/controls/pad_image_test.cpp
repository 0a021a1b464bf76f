/*
 * Checks when an image path is switched to its "_pad" variant: a table pairs window sizes and
 * paths with the expected path, and each row gets its own SizeConfig, so the global one is left
 * alone.
 */
#include <gtest/gtest.h>

#include "config/size_config.h"
#include "lib_base/extension/pad_image.h"

namespace {

const QString kTestAgain =
    QStringLiteral("assets/image/machine_exam/result/score_ic_testagain.png");
const QString kTestAgainPad =
    QStringLiteral("assets/image/machine_exam/result/score_ic_testagain_pad.png");

struct PadCase {
    const char* name;
    QSizeF window;  // logical pixels at ratio 1
    bool enablePad;
    QString path;
    QString expected;
};

class PadImageTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadImageTest, PicksTheWideScreenVariant) {
    const PadCase& c = GetParam();
    // The window size is copied into the metrics source, so the lookup depends on this row only.
    SizeConfig screen([size = c.window] { return WindowMetrics{size, 1.0}; });
    EXPECT_EQ(PadImage::cvtImgByDvcType(c.path, c.enablePad, screen), c.expected);
}

// The 700 x 700 window takes the variant even with the flag off, the landscape pad only with it
// on, and 1920 x 1080 not even then. The suffix goes before the file name's last dot, as in
// "a.b/c_pad.JPG". Paths that already carry it, have no extension or are no image stay as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Screens, PadImageTest,
    ::testing::Values(
        // The start window is a landscape pad: wide only when pads count.
        PadCase{"landscapePad", {1228.8, 768}, false, kTestAgain, kTestAgain},
        PadCase{"landscapePadEnabled", {1228.8, 768}, true, kTestAgain, kTestAgainPad},
        PadCase{"foldPhone", {700, 700}, false, kTestAgain, kTestAgainPad},
        PadCase{"wideDesktop", {1920, 1080}, true, kTestAgain, kTestAgain},
        PadCase{"alreadyPad", {700, 700}, false, kTestAgainPad, kTestAgainPad},
        PadCase{"noDot",
                {700, 700},
                false,
                QStringLiteral("assets/image/png"),
                QStringLiteral("assets/image/png")},
        PadCase{
            "notAnImage", {700, 700}, false, QStringLiteral("a/b.mp3"), QStringLiteral("a/b.mp3")},
        PadCase{"upperCaseExtension",
                {700, 700},
                false,
                QStringLiteral("a.b/c.JPG"),
                QStringLiteral("a.b/c_pad.JPG")},
        PadCase{"endsInDot", {700, 700}, false, QStringLiteral("a/c."), QStringLiteral("a/c.")}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

}  // namespace
