#pragma once
// Code parameters: loading one code-table row into the current symbol, laying the
// palettes and the code window out for it, the symbol height, and the key filter
// of the palettes' number fields.
//
// The row's values go into the design in document/CodeParams.cpp; the rest of
// the load lays the windows out and is theirs (ui/CodeParams*.cpp): the code
// window, the palettes, the drawers, the selection and colour-table windows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/color.h"
#include "state/Module1.h"

namespace fw {
class Window;
class TextControl;
}  // namespace fw

namespace Module1 {

// Makes the row whose name is myInfoSource the current code type and lays the
// windows out for it. True when the run completed (found or not: see
// CodeTypeFound), False after a failure.
bool SetCodeParams();
// The symbol height before a redraw: from the magnification and the height
// setting, or from the QR / Data Matrix matrix; the palette's height field shows
// it (ui/HeightControls.cpp).
void UpdateCodeHeight();
// Its working out (Drawing::workOutCodeHeight, of the design as it stands)
// with the windows' side of it (ui/HeightControls.cpp): the height into the
// design, and the height field's text to show, none where the field stays as
// it is (a batch run's text goes into its snapshot, and a design unchanged
// since it was drawn or opened works out nothing). A Data Matrix is planned
// only while drawEnabled() (Draw is enabled) or in a batch.
std::optional<std::string> codeHeightText(const std::function<bool()>& drawEnabled);
// Stacked DataBar height hook; nothing it works out is read elsewhere.
bool UpdateDBbarHeight(double barHeightMM);
// Fills the code-font and label-font menus on their first use and places the
// code-font menu or the fixed-font menu.
void MakeCodeFontMenu();
// Fills both extra-text font menus with the font list.
void MakeTextFontMenu1();
// Names the human-readable fonts that are not installed.
void HRCMissingFonts();
// Reduced (True) or full (False) set of adjustment and height controls.
void myHideAdjustment(bool hide);
// Rebuilds the position menus of data-import drawer 1 or 2.
void MyRangeMenuSet(int64_t drawer);
// The key filter of the palettes' number fields: True swallows the key. A comma
// becomes a point at the caret. mode "-" lets the minus sign through.
bool myKeydownFilter(fw::TextControl& field, const std::string& key, const std::string& mode);
// The editing keys a field lets through to its text whatever it takes:
// Enter, Backspace, Tab, Return, Escape, Left, Right and Delete.
bool myEditingKey(int64_t key);

// Whether the code type takes its data from the Code 128 keyboard: "Code 128 Subset A".
bool IsSubsetA(const std::string& codeTypeName);
// The data controls of the code type loaded (CodeTypeName), wherever a code
// type comes in (the selection window, a script, the start-up, a document):
// Subset A brings the Code 128 keyboard up, and the code window's data field
// (disabled too), its label, the FNC1 button and Draw step aside; any other
// code type has them back, the FNC1 button for Code 128 only, and the
// keyboard put away. Handing the data to or from the keyboard is the caller's.
void ShowDataControls();
// The FNC1 button alone, by the same rule: the code-type load shows it for
// every Code 128 variant, and a load that follows ShowDataControls puts it
// away again for Subset A.
void ShowFNC1Button();

}  // namespace Module1

namespace codeparams {

// Label colours of offered (black) and not offered (grey: value 0.5) options.
inline constexpr fw::Color kLabelBlack{0, 0, 0};
inline constexpr fw::Color kLabelGrey{128, 128, 128};

}  // namespace codeparams
