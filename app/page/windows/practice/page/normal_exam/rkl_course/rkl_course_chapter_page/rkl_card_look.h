#pragma once

#include "lib_base/widgets/decorated_box.h"

// The look of the tongue-twister pages' cards: white, a 1-unit border 0xFFE1E4E6, corners of 6.
BoxDecoration rklCardLook();
