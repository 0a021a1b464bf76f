#pragma once

class QWidget;

// The one-line banners over reading tests: an arrow, "从左至右，逐行朗读" in red and a hint.

// The normal-exam banner; its hint depends on whether the test merges polyphonic characters.
QWidget* normalTestTopTips2(bool mergesPolyphones);
// The tongue-twister banner.
QWidget* testTopTips2();
