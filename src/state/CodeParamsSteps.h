#pragma once
// The steps of a code-type load, one function per step group, in the order the
// load runs them (see SetCodeParams in CodeParams.cpp), and the small helpers
// they share to reach controls by name.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"
#include "state/CodeParams.h"

namespace codeparams {

// The windows a load lays out (CodeParamsWindows.cpp): the settings palette, the
// text palette and the code window, each created on first use.
fw::Window& W2();
fw::Window& W3();
fw::Window& CW();

inline fw::PopupMenu& popup(fw::Window& w, const char* n) { return w.controlAs<fw::PopupMenu>(n); }
inline fw::TextControl& field(fw::Window& w, const char* n) { return w.controlAs<fw::TextControl>(n); }
inline fw::StaticText& label(fw::Window& w, const char* n) { return w.controlAs<fw::StaticText>(n); }
inline fw::CheckBox& check(fw::Window& w, const char* n) { return w.controlAs<fw::CheckBox>(n); }
inline void enable(fw::Window& w, const char* n, bool on) { w.control(n).setEnabled(on); }
inline void show(fw::Window& w, const char* n, bool on) { w.control(n).setVisible(on); }
inline void labelColour(fw::Window& w, const char* n, bool offered) {
    label(w, n).setTextColor(offered ? kLabelBlack : kLabelGrey);
}
// Selects a row, or none when the row lies outside the menu: values that come
// from documents, prefs or another variant must never index past the rows.
inline void selectRow(fw::PopupMenu& m, int64_t row) { m.setListIndex(row >= 0 && row < m.rowCount() ? row : -1); }

// Code-table column n of the current row (Module1.TheBarCodeArrayNumber).
std::string col(int64_t n);

// After a load from saved settings (a document's or the prefs'): the load sets
// the hiding of the text from the variant, and where the variant leaves the
// choice to the user, the saved choice stands.
void keepHideChoice(bool hidden);

namespace steps {
// Row scan, steps 4-17, once per matching row; hideFlag takes step 5's result.
void loadRow(int64_t row, bool& hideFlag);
// Its steps 4-11, the row's identity (document/CodeParams.cpp).
void loadIdentity(int64_t row, bool& hideFlag);
void quietZoneAndButtons();          // steps 12, 13
void ratioAndSizeMode();             // steps 14-16
void rowColumns();                   // step 17
void infoAndSizeControls();          // steps 18-21
void databarOrRatioRow();            // step 22 and the ratio lock
void dimensionLayout();              // step 23, with the height-menu rows in between
void heightSteps();                  // step 24
void optionControls(bool hideFlag);  // steps 25, 26
void extraTextFonts();               // step 27
void extraTextSettings();            // step 28
void labelFontFirstPass();           // step 29
void dataImportDrawers();            // step 30
void codeFontAndStyles();            // step 31
void bearerGaugeLength();            // step 32
void checkAlgorithm();               // step 33
void closingSteps();                 // steps 34-44
}  // namespace steps

}  // namespace codeparams
