#pragma once

#include <QWidget>

// Stands on a route whose screen is not built yet: the text "not built yet", centred.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    static inline const QString kText = QStringLiteral("not built yet");

    explicit PlaceholderPage(QWidget* parent = nullptr);
};
