#pragma once

#include <optional>

#include <QString>

#include "plugins/brellin/storage_impl.h"

// A key-value box of JSON values kept in the user's documents folder. The system starts its one
// box, "Brellin", at every start and never writes a key into it.
class Brellin {
public:
    // The box of that container name, made and registered on first use.
    static Brellin& box(const QString& containerName = QStringLiteral("Brellin"));

    // Reads or creates the box files the first time; later calls give the first result.
    bool init();

    const StorageImpl& storage() const { return storage_; }

private:
    explicit Brellin(const QString& containerName);

    StorageImpl storage_;
    std::optional<bool> initialised_;
};
