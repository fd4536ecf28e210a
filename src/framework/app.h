#pragma once
// The application object for code that runs without the program's start: tests,
// command-line tools, batch and benchmark programs.

namespace fw {

// Text measuring and glyph outlines need a GUI application object. When there is
// no application object at all, an off-screen one is made and kept for the rest
// of the run. False when another kind of application object exists: then no text
// can be measured (widths come back 0), which is never a crash.
bool ensureGuiApplication();

}  // namespace fw
