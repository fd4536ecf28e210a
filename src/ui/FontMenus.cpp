// The text palette's font menus, filled from the font list: the code-font and
// label-font menus with the code-font or fixed-font menu placed, and both
// extra-text font menus. A code-type load fills them first, and so do the
// palettes made again from their snapshots (WindowSnapshot.cpp).

#include "framework/core.h"
#include "framework/text.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "state/FontTables.h"

namespace Module1 {

void MakeCodeFontMenu() {
    fw::guard("Module1", "MakeCodeFontMenu", [&] {
        fw::Window& w3 = codeparams::W3();
        const int64_t n = EPSModule::theFontlist.Ubound1();
        // The menus are filled once per palette: a palette made again (the
        // program started again, the palette closed) has none and gets them.
        if (fw::PopupMenu& font = codeparams::popup(w3, "FontMenu"); font.rowCount() == 0) {
            fw::PopupMenu& labelFont = codeparams::popup(w3, "LabelFontMenu");
            labelFont.deleteAllRows();
            for (int64_t r = 0; r <= n; ++r) {
                font.addRow(EPSModule::theFontlist.at(r, 1));
                labelFont.addRow(EPSModule::theFontlist.at(r, 1));
            }
        }
        portableFontTotal = n;
        fw::Control& font = w3.control("FontMenu");
        fw::Control& fixed = w3.control("FixedMenu");
        fw::PopupMenu& style = codeparams::popup(w3, "CodeStyleMenu");
        if (fw::eq(HRCFixedFont, "Yes")) {
            font.setLeft(15);
            font.setTop(146);
            font.setWidth(30);
            font.setEnabled(false);
            font.setVisible(false);
            fixed.setLeft(82);
            fixed.setTop(99);
            fixed.setWidth(165);
            fixed.setVisible(true);
            style.setEnabled(false);
            style.setListIndex(-1);
        } else {
            font.setLeft(82);
            font.setTop(99);
            font.setWidth(165);
            font.setEnabled(true);
            font.setVisible(true);
            fixed.setLeft(15);
            fixed.setTop(146);
            fixed.setWidth(30);
            fixed.setVisible(false);
            style.setEnabled(true);
        }
    });
}

void MakeTextFontMenu1() {
    fw::guard("Module1", "MakeTextFontMenu1", [&] {
        fw::Window& w3 = codeparams::W3();
        fw::PopupMenu& m1 = codeparams::popup(w3, "TextFontMenu1");
        fw::PopupMenu& m2 = codeparams::popup(w3, "TextFontMenu2");
        m1.deleteAllRows();
        m2.deleteAllRows();
        for (int64_t r = 0; r <= portableFontTotal && r <= EPSModule::theFontlist.Ubound1(); ++r) {
            m1.addRow(EPSModule::theFontlist.at(r, 1));
            m2.addRow(EPSModule::theFontlist.at(r, 1));
        }
    });
}

}  // namespace Module1
