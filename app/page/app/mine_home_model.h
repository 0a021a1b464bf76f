#pragma once

// The model of the personal home page; it holds nothing.
struct MineHomeModel {};
