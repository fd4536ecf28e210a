#pragma once
// The steps every handler of the text palette shares: the undo of a press, the
// redraw after an edit, and the style menu of a font family.

#include <cstdint>
#include <functional>
#include <string>

namespace fw {
class PopupMenu;
class TextControl;
class Window;
}  // namespace fw

namespace textpalette {

// The undo of a press or a focus gain: a field being edited lets go first (when
// `clearFocus`), then the one undo level is recorded under "Undo " + name.
void undoStep(fw::Window& w, const std::string& name, bool clearFocus = true);
// The undo of typing into a field: getting the focus only readies it, and the
// field's first key that edits records it (the text as the field got it). A
// look into a field neither replaces the undo of the last edit nor counts as a
// change of the document.
void fieldUndoOnFocus(const void* field, const std::string& name);
void fieldUndoOnKey(const void* field, int key);
// A field that gets the focus keeps the text it shows; left with that text, it
// was only looked into: its handlers take nothing from the text and bring
// nothing within limits (what it shows is the design's own value, rounded to
// the field, in whichever unit it was typed: 500 mm shown in inches, 19.685,
// came back as 499.999 mm).
void fieldFocused(const fw::TextControl& field);
bool onlyLookedInto(const fw::TextControl& field);
// The same, recorded only once per gesture: a second press before the pointer
// has left the control records nothing new.
void armedUndo(fw::Window* w, const std::string& name);
// After an edit: the expanded stacked DataBar kinds are verified and drawn at
// once, any other code type only while the Draw button is enabled.
void redrawStep();
// Verified and drawn only while the Draw button is enabled, for every code type.
void redrawWhenDrawable();
// Verified and drawn now, whatever the Draw button says.
void verifyAndDraw();
// The style menu offers the faces that column `slot` of the font style table
// found for the family: "Plain" first when it has a plain face, then "Bold",
// "Italic", "Bold Italic". Enabled (first row selected) only when a styled face
// is there; a plain-only family shows "Plain" alone, selected and disabled.
void rebuildStyleMenu(fw::PopupMenu& menu, int64_t slot);
// The text of an extra-text record's field 3: TAB, CR and LF become spaces, so
// the record keeps its ten fields and the stored lines stay whole.
std::string recordText(const std::string& text);
// The record's own forms of its numbers: an offset of `mm` millimetres (fields
// 5 and 6, millimetres / 2.54, the vertical one, `y`, with its sign reversed),
// and a size of `points` (field 9, points / 2.54). The record is written in
// them and a load shown again from them.
std::string offsetField(double mm, bool y);
std::string sizeFieldOf(double points);
// A number of an extra-text record shown again in the palette: `value`, what the
// record's `field` (its text) stands for in the palette's terms, to `places`
// decimals as the palette has always shown a record; but when `written` (the
// record's own form of a number shown) does not give that back as `field` and
// does give it for the value with the fewest more decimals, up to `finest`,
// that value: the one the record was written from. A size typed as 6.35 points,
// kept as 2.5, came back as 6.4 and drew its text at another width; an offset
// of 0.125 in came back as 0.13.
double shownFromRecord(const std::string& field, double value, int places, int finest,
                       const std::function<std::string(double)>& written);
// The size in points the size field shows for an extra-text record's size field
// (field 9, points / 2.54): to a tenth of a point unless it was typed to a
// hundredth (shownFromRecord), and 6.299 for none or 0.
double shownSize(const std::string& field);
// Field 9 of a record shown at `size` points: the record's own `field` while it
// shows that size, so that a record rebuilt from the palette keeps its number
// (the first start's 6.3, 16.002 points shown as 16, became 6.299213 at the
// first code-type load and changed every document's settings block), else the
// size's own.
std::string sizeField(const std::string& field, double size);
// Whether the palette shows an extra-text record's offset `field` (5 or 6, the
// vertical one `y`) as `shown`, in inches or millimetres: the record rebuilt
// from the palette then keeps its number. 6 mm shown in inches is 0.24, which
// is 6.096 mm: read back, every open of an inch document moved the text.
bool offsetShown(const std::string& field, double shown, bool inches, bool y);
// Style code of a face name of the style menus; "" for any other text.
std::string styleCode(const std::string& face);
// Return or Enter in a field of a palette takes what was typed as leaving the
// field does (its range check, the height, the redraw), and the field keeps
// the focus with its text selected. False, and nothing done, for any other key
// or focus.
bool commitFieldOnReturn(fw::Window& w, int key);

}  // namespace textpalette
