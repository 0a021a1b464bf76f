#pragma once

class MethodChannelLibBase;

// The base library's bridge the comments' voice players hear the application's state through,
// made at its first use and kept by the application context: over the host's channels when the
// context has them, else over a messenger of its own, which no native side answers.
MethodChannelLibBase& commentLibBase();
