#pragma once
// The application object's routines that the areas below it start. They need
// the application (the open procedure answers File > Open and the documents
// handed over by the desktop; the start-up builds the program), which stands
// above every other area, so those areas reach them through this table.
// app/AppHooks.cpp fills it while the program is loaded, before main() runs,
// as ui/EngineHooks.cpp fills WindowHooks: the program and every test program,
// which link the application, have it from the start. Empty in a program
// linked without the application: what would have been started is left undone.

namespace AppHooks {

struct Table {
    // The open procedure (APP.MfileOpen): the preset file (a template, a recent
    // file) or the open dialog, the checks, the restore.
    void (*MfileOpen)(bool noWindow) = nullptr;
    // The handed-over document that waited behind the unsaved-changes caution
    // (APP::RetainedItem), opened now (APP.RetItem).
    void (*RetItem)() = nullptr;
    // The start-up's first stage, which hands over to the second (APP.OpenZero).
    void (*OpenZero)() = nullptr;
};

inline Table table;

}  // namespace AppHooks
