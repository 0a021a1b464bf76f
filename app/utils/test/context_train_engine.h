#pragma once

#include <memory>

#include "utils/test/train_engine.h"

// The engine facade of the installed application context.
std::shared_ptr<TrainEngine> contextTrainEngine();
