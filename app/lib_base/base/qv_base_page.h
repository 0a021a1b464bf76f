#pragma once

#include "lib_base/base/mixin_base_page.h"

// A page with state of its own on the frame of MixinBasePage, aware of its route.
class QVBasePage : public MixinBasePage {
    Q_OBJECT
public:
    using MixinBasePage::MixinBasePage;
};
