#pragma once

// The basic and intensive training and the wrong-word retest.
void registerTrainingPages();
