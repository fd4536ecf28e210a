// The installed-font table and the PostScript names of fonts.
#include "framework/core.h"
#include "framework/fonts.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/SettingsModule.h"

namespace EPSModule {

void myFontParser() {
    // One row per installed face rather than per family: the font menus offer
    // a family's bold and italic faces, and they find them here by their flags.
    // The face map's faces come first under the program's own names, so
    // "Dellimar" or "Helvetica" resolve to the same files the outlines use.
    //
    // A face of the program's own (the Code 128 keyboard's control-code boxes)
    // gets no row, so no font menu offers it: no printer has it, a document
    // naming it prints another face, and its glyphs are not the characters.
    std::vector<FontFace> faces;
    fw::guard("EPSModule", "myFontParser", [&] {
        for (const auto& f : fw::fonts::installedFonts())
            if (!f.ownFace) faces.push_back({f.fullName, f.postScriptName});
    });
    myFontParserFrom(faces);
}

void myFontParserFrom(const std::vector<FontFace>& faces) {
    fw::guard("EPSModule", "myFontParser", [&] {
        SettingsModule::mySetStyles();
        theATSlist.Redim(int64_t(faces.size()), 12);
        int64_t n = 0;
        for (const auto& face : faces) {
            // A face without a display name or a PostScript name cannot be
            // named in a document: it gets no row, and the next face takes it.
            if (face.displayName.empty() || face.postScriptName.empty()) continue;
            ++n;
            theATSlist.at(n, 1) = face.displayName;
            theATSlist.at(n, 2) = face.postScriptName;
            theATSlist.at(n, 3) = SettingsModule::myNameParser(theATSlist.at(n, 1), "MBS");
            for (int64_t g = 1; g <= 9; ++g) theATSlist.at(n, 3 + g) = SettingsModule::theStyles.at(g, 1, 2);
            SettingsModule::myClearFlags();
        }
        theATSlist.RedimPreserve(n, 12);
    });
}

std::string myFontLookup(const std::string& name) {
    return fw::guard<std::string>("EPSModule", "myFontLookup", [&] {
        const auto& fonts = SettingsModule::theFontArray;
        for (int64_t i = 1; i <= fonts.Ubound1(); ++i) {
            if (!fw::eq(fonts.at(i, 1), name)) continue;
            const int64_t k = int64_t(fw::Val(fonts.at(i, 4)));
            // A row number outside the table is a stale list: the name itself is
            // then the best the document can carry.
            if (k < 1 || k > theATSlist.Ubound1()) return name;
            return theATSlist.at(k, 2);
        }
        return name;
    }, std::string());
}

}  // namespace EPSModule
