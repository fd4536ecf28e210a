// The two extra-text records: built from the "Txt1" and "Txt2" tabs (or, during a
// batch run, from the run's copies of them), their style codes, and their reset to
// the default records.
#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "state/SettingsModule.h"
#include "batch/BatchRecord.h"
#include "batch/BatchState.h"
#include "batch/DataImport.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowThree_Steps.h"

using namespace textpalette;

namespace {

const char* const kDefaultRecord1 = "0\t0\t\t2\t0\t0\t0\tArial\t6.3\tArial";
const char* const kDefaultRecord2 = "0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial";

// What one line's record is made of, read from the palette or from a batch run.
struct LineInput {
    std::string text;
    bool origin[4] = {false, false, false, false};  // the buttons giving 2, 0, 3, 1
    std::string offX, offY, style, size, menuText;
    int64_t fontRow = -1;
};

// What a line's record holds of its own, by line.
struct LineTarget {
    std::string& record;
    double &mmX, &mmY, &inX, &inY;
    bool& flag;
    std::string& style;
};

LineTarget target(state::Design& d, int line) {
    state::Design::ExtraTexts& t = d.texts;
    return line == 1 ? LineTarget{t.ET1String, t.ETOff1x, t.ETOff1y, t.InOff1x, t.InOff1y, t.ET1flag, t.ET1Style}
                     : LineTarget{t.ET2String, t.ETOff2x, t.ETOff2y, t.InOff2x, t.InOff2y, t.ET2flag, t.ET2Style};
}

// The mean advance of one character of `text` in `face` at `size` points.
double pitchOf(const std::string& text, const std::string& face, double size) {
    fw::Picture pic(50, 50, 32);
    fw::Graphics& g = pic.graphics();
    g.TextFont = face;
    g.TextSize = float(size);
    const double width = g.StringWidth(text);
    const double reported = g.TextSize > 0 ? double(g.TextSize) : 12.0;
    return size / reported * width / double(fw::Len(text));
}

// The line's record into the design `d`, its style code into `styles`: the
// session's (the palette's, whose style menus follow the lookup), or a batch
// record's own (`own`), which no window hears of.
void buildLine(state::Design& d, state::Array2D<std::string>& styles, bool own, int line, const LineInput& in) {
    using Module1::theSep;
    const std::string& sep = theSep.empty() ? std::string("\t") : theSep;
    LineTarget t = target(d, line);
    // The record has no escape: a TAB, CR or LF in the text would split its
    // field and shift every later one (and break the lines of the documents and
    // prefs that store it).
    const std::string text = textpalette::recordText(in.text);
    static const int64_t kCodes[4] = {2, 0, 3, 1};
    int64_t origin = 0;
    for (int i = 0; i < 4; ++i)
        if (in.origin[i]) origin = kCodes[i];
    // Each offset in the palette's units; a field that shows the record's own
    // offset keeps the record's number (see offsetShown).
    const bool inches = !fw::eq(d.size.MicronText, "1");
    auto offset = [&](const std::string& typed, int64_t fieldNo, bool y, double& mm, double& in) {
        const std::string stored = fw::NthFieldB(t.record, sep, fieldNo);
        const double v = HRCModule::myESR(typed);
        if (textpalette::offsetShown(stored, v, inches, y)) {
            // The offset the record was written from, where the palette still
            // holds it (typed, or stepped by the arrows), else the record's.
            if (offsetField(mm, y) != stored) {
                mm = (y ? -fw::Val(stored) : fw::Val(stored)) * 2.54 + 0.0;
                in = mm / 25.4;
            }
            return stored;
        }
        mm = inches ? v * 25.4 : v;
        in = inches ? v : v / 25.4;
        return offsetField(mm, y);
    };
    const std::string offX = offset(in.offX, 5, false, t.mmX, t.inX);
    const std::string offY = offset(in.offY, 6, true, t.mmY, t.inY);
    std::string rec = "0" + sep + "0" + sep + text + sep + fw::StrInteger(origin) + sep + offX + sep + offY + sep;
    // The lookup empties the style cell; the style is written after it.
    bool plain = false;
    const std::string face = own ? SettingsModule::myStyleLookUp(in.fontRow, line, styles, plain)
                                 : SettingsModule::myStyleLookUp(in.fontRow, line);
    const std::string code = styleCode(in.style);
    if (!code.empty()) styles.at(0, line) = code;
    t.style = styles.at(0, line);
    // The size the record keeps is the size drawn, and the characters' pitch
    // is that size's: a size the field shows rounded (7.123457 points as 7.1)
    // kept its number but took the pitch of the rounded size, and the text
    // was drawn narrower once the document was opened again.
    const double size = HRCModule::myESR(in.size);
    const std::string sizeText = textpalette::sizeField(fw::NthFieldB(t.record, sep, 9), size);
    const double drawn = fw::Val(sizeText) > 0 && sizeText != sizeFieldOf(size) ? fw::Val(sizeText) * 2.54 : size;
    const int64_t n = fw::Len(text);
    if (n > 0) {
        rec += fw::Str(pitchOf(text, face, drawn)) + sep;
        t.flag = true;
    } else {
        rec += "0" + sep;
        t.flag = false;
    }
    rec += face + sep + sizeText + sep + in.menuText;
    t.record = rec;
}

// The row of the font list that stands in when no font is chosen: the last of
// "Arial", "Geneva" and "Helvetica" in the list, else row 0.
int64_t fallbackFontRow() {
    const auto& list = EPSModule::theFontlist;
    int64_t row = 0;
    for (int64_t r = 0; r <= list.Ubound1(); ++r)
        for (const char* n : {"Arial", "Geneva", "Helvetica"})
            if (fw::eq(list.at(r, 1), n)) row = r;
    return row;
}

std::string fontName(int64_t row) {
    const auto& list = EPSModule::theFontlist;
    return row >= 0 && row <= list.Ubound1() ? list.at(row, 1) : std::string();
}

}  // namespace

namespace textpalette {

std::string recordText(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string offsetField(double mm, bool y) { return y ? fw::Str(-mm / 2.54 + 0.0) : fw::Str(mm / 2.54); }
std::string sizeFieldOf(double points) { return fw::Str(points / 2.54); }

double shownFromRecord(const std::string& field, double value, int places, int finest,
                       const std::function<std::string(double)>& written) {
    auto to = [value](int n) {
        const double k = std::pow(10.0, n);
        return fw::Round(value * k) / k;
    };
    const double shown = to(places);
    if (written(shown) == field) return shown;
    for (int n = places + 1; n <= finest; ++n)
        if (written(to(n)) == field) return to(n);
    return shown;
}

double shownSize(const std::string& field) {
    const double s = shownFromRecord(field, fw::Val(field) * 2.54, 1, 2, sizeFieldOf);
    return s == 0 ? 6.299 : s;
}

std::string sizeField(const std::string& field, double size) {
    return shownSize(field) == size ? field : sizeFieldOf(size);
}

bool offsetShown(const std::string& field, double shown, bool inches, bool y) {
    if (field.empty()) return false;
    const double mm = (y ? -fw::Val(field) : fw::Val(field)) * 2.54;
    const double value = inches ? mm / 25.4 : mm;
    // The palette's own ways of showing it: to two places (the units menu and
    // a design shown), as a load shows a record (shownFromRecord), and whole.
    const double loaded =
        shownFromRecord(field, value, 2, 3, [inches, y](double v) { return offsetField(inches ? v * 25.4 : v, y); });
    for (const double v : {fw::Val(fw::Format(value, "-0.00")), loaded, fw::Val(fw::Str(value)), value})
        if (shown == v) return true;
    return false;
}

}  // namespace textpalette

void WindowThree::ETStringMaker(const std::string& which) {
    fw::guard("Window3", "etstringmaker", [&] {
        using namespace Module1;
        if (DetectChange && TextFontMenu1.listIndex() >= 0 && TextFontMenu2.listIndex() >= 0) {
            CalcTextImportOne(which);
            auto input = [&](int line) {
                LineInput in;
                const bool one = line == 1;
                in.text = (one ? Text1Field : Text2Field).text();
                if (one ? Export1On : Export2On) {
                    DataimpDrawerBase* d = one ? static_cast<DataimpDrawerBase*>(DataimpDrawer::existing())
                                               : static_cast<DataimpDrawerBase*>(DataimpDrawer2::existing());
                    in.text = d ? d->ResultsField.text() : std::string();
                }
                fw::RadioButton* b[4] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
                fw::RadioButton* b2[4] = {&RadioButton5, &RadioButton9, &RadioButton7, &RadioButton10};
                for (int i = 0; i < 4; ++i) in.origin[i] = (one ? b[i] : b2[i])->value();
                in.offX = (one ? Offset1x : Offset2x).text();
                in.offY = (one ? Offset1y : Offset2y).text();
                in.style = (one ? ETStylesMenu1 : ETStylesMenu2).text();
                in.size = (one ? Size1EditField : Size2EditField).text();
                fw::PopupMenu& font = one ? TextFontMenu1 : TextFontMenu2;
                in.fontRow = font.listIndex();
                in.menuText = font.text();
                return in;
            };
            buildLine(state::theDesign, EPSModule::theFontStyles, false, 1, input(1));
            buildLine(state::theDesign, EPSModule::theFontStyles, false, 2, input(2));
        }
        UpdateCodeHeight();
    });
}

bool WindowThree::BatchETStringMaker(batch::BatchRun& run, const std::string& caller) {
    return fw::guard<bool>(
        "Window3", "BatchETStringMaker",
        [&] {
        // The record's own design and styles: the palette and the session's
        // design stay as the user has them.
        batch::Record& record = batch::recordOf(run);
        state::Design& d = record.start.design;
        if (record.start.inputs.detectChange) {
            Module1::BatchCalcTextImport1(run, d, caller);
            auto input = [&](int line) {
                LineInput in;
                const bool one = line == 1;
                in.text = one ? (d.texts.Export1On ? run.GlobalDataImpDrawerResultsFieldtext : run.GlobalTxt1Text)
                              : (d.texts.Export2On ? run.GlobalDataImpDrawer2ResultsFieldtext : run.GlobalTxt2Text);
                const bool o1[4] = {run.GlobalWindow3RadioButton1Value, run.GlobalWindow3RadioButton2Value,
                                    run.GlobalWindow3RadioButton3Value, run.GlobalWindow3RadioButton4Value};
                const bool o2[4] = {run.GlobalWindow3RadioButton5Value, run.GlobalWindow3RadioButton9Value,
                                    run.GlobalWindow3RadioButton7Value, run.GlobalWindow3RadioButton10Value};
                for (int i = 0; i < 4; ++i) in.origin[i] = one ? o1[i] : o2[i];
                in.offX = one ? run.Window3Offset1xtext : run.Window3Offset2xtext;
                in.offY = one ? run.Window3Offset1ytext : run.Window3Offset2ytext;
                in.style = one ? run.ETStylesMenu1text : run.ETStylesMenu2text;
                in.size = one ? run.Size1EditFieldtext : run.Size2EditFieldtext;
                in.fontRow = one ? run.TextFontMenu1Listindex : run.TextFontMenu2Listindex;
                in.menuText = one ? run.TextFontMenu1Text : run.TextFontMenu2Text;
                // A run started with no font chosen still prints its texts: in the
                // face the default records name, as a new document would.
                if (in.fontRow < 0) {
                    in.fontRow = fallbackFontRow();
                    in.menuText = fontName(in.fontRow);
                }
                return in;
            };
            buildLine(d, record.start.inputs.fontStyles, true, 1, input(1));
            buildLine(d, record.start.inputs.fontStyles, true, 2, input(2));
        }
        // The record's height for its new texts, as the palette's change works it out.
        state::WorkedHeight height;
        Drawing::workOutCodeHeight(
            record.start, [] { return true; }, height, std::nullopt, &record.drawing.pass);
        height.into(d);
        return true;
        },
        false);
}

void WindowThree::ETStyleMaker() {
    fw::guard("Window3", "ETStyleMaker", [this] {
        using namespace Module1;
        if (!DetectChange) return;
        if (TextFontMenu1.listIndex() < 0 || TextFontMenu2.listIndex() < 0) return;
        const std::string s1 = ETStylesMenu1.text(), s2 = ETStylesMenu2.text();
        auto& fs = EPSModule::theFontStyles;
        if (const std::string c = styleCode(s1); !c.empty()) fs.at(0, 1) = c;
        ET1Style = fs.at(0, 1);
        if (const std::string c = styleCode(s2); !c.empty()) fs.at(0, 2) = c;
        ET2Style = fs.at(0, 2);
    });
}

bool WindowThree::ETClear() {
    using namespace Module1;
    const bool was = DetectChange;
    DetectChange = false;
    // Whatever fails below goes on to the caller's guard; the handlers come back
    // to life all the same.
    struct Restore {
        bool on;
        ~Restore() {
            if (on) Module1::DetectChange = true;
        }
    } restore{was};
    ET1String = kDefaultRecord1;
    ET2String = kDefaultRecord2;
    From1Data = 1;
    To1Data = 1;
    Counting1Data = true;
    Export1On = false;
    From2Data = 1;
    To2Data = 1;
    Counting2Data = true;
    Export2On = false;
    DisclosureTriangle1.setValue(false);
    DisclosureTriangle2.setValue(false);
    ETReset();
    return true;
}

void WindowThree::ETReset() {
    // The code parameters put the records into the tabs the same way.
    codeparams::steps::extraTextFonts();
    codeparams::steps::extraTextSettings();
    codeparams::steps::labelFontFirstPass();
    codeparams::steps::dataImportDrawers();
    LabelFontStyleMaker();
}
