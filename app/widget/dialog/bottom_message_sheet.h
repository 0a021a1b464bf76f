#pragma once

#include <QString>
#include <QWidget>

#include "lib_base/widgets/decorated_box.h"

// A titled explanation on a white panel with rounded top corners, closed by its close icon or
// "知道了".
class MessageWidget : public DecoratedBox {
    Q_OBJECT
public:
    MessageWidget(QString title, QString content, QWidget* parent = nullptr);
};

// Shows the explanation at the bottom under the tag "message_bottom_sheet"; a click outside
// closes it.
void showMessageBottomSheet(const QString& content, const QString& title);
// Closes only the dialog tagged "message_bottom_sheet".
void dismissMessageBottomSheet();
