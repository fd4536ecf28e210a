#pragma once
// Restoring a document's (or the prefs') staged settings into the two palettes.

namespace Module1 {

// Pushes the staged settings (the Saved copies, CodeStyle, LabelStyle,
// MicronText) into the two palettes, in the fixed order that leaves each
// control's handler the last word where it should have it. Callers hold
// DetectChange False meanwhile.
void RestoreCodeSpecifics();

}  // namespace Module1

namespace ui {

// After a document is restored whose label font is empty: the label font menu
// takes the code type's own family (none when it has none), not the one the
// document open before left.
void settleUnnamedLabelFont();
// After the label font and its style menu are restored (a document's open,
// and the start-up from the prefs): the label's style code follows its style
// menu while the label is shown, and a shown label's menu left without a
// choice takes its first style; a label not shown keeps the stored code
// (`Module1::LabelStyle`), whatever styles its family offers.
void settleLabelStyle();

}  // namespace ui
