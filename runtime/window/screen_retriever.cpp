#include "window/screen_retriever.h"

#include <QGuiApplication>
#include <QScreen>

namespace runtime {

namespace {

Display displayOfScreen(const QScreen& screen) {
    const QRect visible = screen.availableGeometry();
    return {screen.name(), screen.size(), visible.topLeft(), visible.size()};
}

}  // namespace

std::vector<Display> ScreenRetriever::allDisplays() const {
    std::vector<Display> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        displays.push_back(displayOfScreen(*screen));
    }
    return displays;
}

std::optional<Display> ScreenRetriever::primaryDisplay() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return std::nullopt;
    }
    return displayOfScreen(*screen);
}

}  // namespace runtime
