#pragma once
// The PostScript of the symbol a drawing pass drew: the parts the EPS writer
// puts into the document (EPSModule::myEPSHeader takes them as its argument),
// and through it the PDF. Each drawing starts with none (the pass's
// postScript), the makers and the text steps add their parts while they
// draw, and the save and export paths hand the drawn pass's to the writer.
// Line ends inside the parts are CR, as in the documents.

#include <string>

namespace Drawing {

struct SymbolPostScript {
    std::string bars;            // bar commands of the main symbol, one line each
    std::string addonBars;       // bar commands of the add-on
    std::string text;            // human-readable text set in fonts
    std::string addonText;       // the add-on's human-readable text
    std::string fonts;           // fonts the text uses
    std::string outlines;        // glyph outlines of the text
    std::string extras;          // light-margin indicator paths
    std::string exportOutlines;  // symbol-face outlines for export
    std::string addonOutlines;   // glyph outlines of the add-on's text
    // True while a maker draws an add-on symbol alone: its bars go to addonBars.
    bool addonAlone = false;
};

}  // namespace Drawing
