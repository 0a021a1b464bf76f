#include "utils/toast_utils.h"

#include <chrono>

#include "framework/app_context.h"

ToastUtils::ToastUtils(QObject* parent) : QObject(parent) {
    lifetime_.setSingleShot(true);
    lifetime_.setTimerType(Qt::PreciseTimer);
    connect(&lifetime_, &QTimer::timeout, this, &ToastUtils::expire);
}

void ToastUtils::show(const QString& message, int duration, double yOffset) {
    emit dismissRequested(tag);
    current_ = ToastEntry{message, duration, yOffset};
    lifetime_.start(std::chrono::seconds(duration));
    emit shown(*current_);
}

void ToastUtils::expire() {
    current_.reset();
    emit dismissRequested(tag);
}

ToastUtils& toastUtils() {
    return AppContext::current("The toasts").toasts();
}
