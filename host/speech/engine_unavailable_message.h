#pragma once

#include <QStringList>

namespace host {

// Tells the learner, over the active window, that recordings cannot be scored because the
// engine libraries were not found; the details name the folders tried. Callable from any thread.
void ShowEngineUnavailableMessage(const QStringList& foldersTried);

}  // namespace host
