#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <functional>
#include <string>

#include "lib_base/lottie/lottie_view.h"
#include "lib_base/widgets/vector_picture.h"
#include "lib_late/html_title.h"
#include "lib_late/late_modules.h"
#include "new/pages/login/qr_code_symbol.h"

// The rarely used libraries come with their first use, not with the application's code. (The
// test program links Qt Charts itself to read the charts' series: the program's start is checked
// for it in ProgramStartTest.)
namespace {

QByteArray mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Taken before any test runs, whatever the order.
const QByteArray kMappedAtStart = mappedLibraries();

struct LateLibraryCase {
    const char* library;
    std::function<void()> firstUse;
};

}  // namespace

TEST(LateModulesTest, EachLibraryIsMappedWithItsFirstUseOnly) {
    const LateLibraryCase cases[] = {
        {"librlottie",
         [] {
             LottieView view(QStringLiteral("assets/animation/finger_click.json"), QSizeF(40, 40));
             EXPECT_TRUE(view.isLoaded());
             EXPECT_GT(view.frameCount(), 0u);
         }},
        {"libqrencode",
         [] {
             EXPECT_TRUE(QrCodeSymbol::encode(QStringLiteral("https://h5.example/")).has_value());
         }},
        {"libgumbo",
         [] {
             const auto readTitle = lateEntry<HtmlTitleEntry>(LateEntry::htmlTitle);
             ASSERT_NE(readTitle, nullptr);
             const std::string page = "<html><head><title> A page </title></head></html>";
             std::string title;
             EXPECT_TRUE(readTitle(page.data(), page.size(), &title));
             EXPECT_EQ(title, " A page ");
         }},
        {"libQt6Svg",
         [] {
             EXPECT_TRUE(VectorPicture::fromFile(
                             QStringLiteral(":/assets/image/windows/launchscreen_brand.svg"))
                             .isValid());
         }},
    };
    for (const LateLibraryCase& c : cases) {
        SCOPED_TRACE(c.library);
        EXPECT_FALSE(kMappedAtStart.contains(c.library));
        c.firstUse();
        EXPECT_TRUE(mappedLibraries().contains(c.library));
    }
}
