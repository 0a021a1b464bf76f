#pragma once

// Gives the whole application the program's font family list (its size kept) and the slim
// scroll bar over the current style. Called once at start, before the first page is built.
void installApplicationLook();
