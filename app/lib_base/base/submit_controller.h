#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>

// The text inputs a submit action reads, in the order it reads them; the screen that owns the
// inputs fills it. An input that has gone reads as null.
struct SubmitController {
    QList<QPointer<QLineEdit>> controllers;
};
