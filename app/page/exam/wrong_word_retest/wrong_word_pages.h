#pragma once

struct TrainingServices;

// Registers the pages of the wrong-word sets and the weak and wrong words training: the result
// pages open them through their builders.
void registerWrongWordPages(const TrainingServices& services);
