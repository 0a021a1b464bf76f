#pragma once

#include <QString>

#include "lib_base/widgets/decorated_box.h"

// A section of the invitation page: a white panel 328 wide (scaled) inside a translucent white
// frame with rounded corners, the title in semi-bold at its top left and the content below it.
class GlassCard : public DecoratedBox {
    Q_OBJECT
public:
    GlassCard(const QString& title, QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

private:
    QWidget* content_;
};
