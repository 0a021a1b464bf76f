#include "page/windows/mine/mine_desktop_provider.h"

const Provider<MineDesktopProvider> mineDesktopProvider{
    [](ProviderContainer&) { return std::make_unique<MineDesktopProvider>(MineDesktopModel{}); }};
