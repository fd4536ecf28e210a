// HRCModule: the room the human-readable text needs around the bars, the pitch
// tracking factor and the stacked DataBar text record.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/HRCSteps.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/Code128Encoder.h"
#include "state/CodeVariants.h"

namespace HRCModule {

namespace {
const std::string kTab(1, '\t');
const std::string kCR(1, '\r');

// Text is measured on a small picture of its own: only the font metrics matter.
// A text set from the left in the font, style and size given, as the box measures it.
fw::StringShape leftSetShape(const fw::Graphics& g, const std::string& text, double size) {
    fw::StringShape shape;
    shape.Text = text;
    shape.TextFont = g.TextFont;
    shape.TextSize = size;
    shape.Bold = g.Bold;
    shape.Italic = g.Italic;
    shape.HorizontalAlignment = fw::StringShape::Align::Left;
    return shape;
}

fw::Graphics& scratchGraphics() {
    static fw::PicturePtr pic = fw::Picture::create(10, 10, 32);
    return pic->graphics();
}

// The text pictures' units over the drawing's: blur_qr / theScale, 1 with the
// start-up values (and before start-up has set them).
double pictRatio() {
    const double q = double(qrModuleTKD::blur_qr), s = SettingsModule::theScale;
    return (q > 0 && s > 0) ? q / s : 1.0;
}

// Width over initial-width of a two-width symbol; 1 when either is not a
// positive, finite number (no X dimension or magnification yet).
double ratioOf(double a, double b) {
    if (!(b > 0) || !std::isfinite(a) || !std::isfinite(b)) return 1.0;
    return a / b;
}
}  // namespace

int64_t workingPieceSlots(const std::string& record) {
    if (record.empty()) return 17;
    const int64_t fields = fw::CountFieldsB(record, kTab);
    return std::max<int64_t>(17, (fields - 13) / 9);
}

namespace {

// Field n (from 1) of a text record, as NthFieldB at tabs reads it. A drawing
// asks its record for its pieces' fields one by one: the record's fields are
// found once, where its tabs are.
std::string recordField(const std::string& record, int64_t n) {
    static std::string known;
    static std::vector<size_t> tabs;  // the tabs' places, then the record's end
    if (tabs.empty() || record != known) {
        known = record;
        tabs.clear();
        for (size_t at = known.find('\t'); at != std::string::npos; at = known.find('\t', at + 1)) tabs.push_back(at);
        tabs.push_back(known.size());
    }
    if (n < 1 || known.empty() || size_t(n) > tabs.size()) return {};
    const size_t from = n == 1 ? 0 : tabs[size_t(n - 2)] + 1;
    return known.substr(from, tabs[size_t(n - 1)] - from);
}

}  // namespace

std::string pieceField(const std::string& record, int64_t piece, int64_t j) {
    return recordField(record, 13 + 9 * piece + j);
}

bool myAddonDigitsUnder(const Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    if (!family::addonSubType(design.code.CodeTypeNumber, design.code.SubTypeNumber)) return false;
    // Drawn alone (its row has no add-on of its own), or in the add-on pass of
    // a main symbol, where the add-on's row and text record stand in.
    if (design.row.AddonMinChars >= 0 && pass.theAddonState == 0) return false;
    // A code type without a text record has no digits to place.
    const std::string field = pieceField(pass.inputs().hrcInfo, 0, 4);
    if (field.empty()) return false;
    const int64_t origin = int64_t(fw::Val(field));
    return origin == 0 || origin == 1;
}

// ---------------------------------------------------------------------------
// Tracking factor.
// ---------------------------------------------------------------------------
double myHRCtrack(const Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    return fw::guard<double>(
        "HRCModule", "myHRCtrack",
        [&]() -> double {
            const int64_t fam = design.code.CodeTypeNumber;
            const double N = design.size.ratio, N0 = design.row.InitialWNRatio;
            const double X = pass.layout.xDimension;
            const double m = design.size.mag / 100.0 * SettingsModule::theScale;
            const family::Row* row = family::rowOf(fam);
            switch (row == nullptr ? family::Tracking::None : row->tracking) {
                case family::Tracking::ITF: {
                    const double L = double(fw::Len(pass.data));
                    auto W = [&](double n) { return (L * (3 * X + 2 * X * n) + (6 * X + X * n)) * m; };
                    return ratioOf(W(N), W(N0));
                }
                case family::Tracking::Code39: {
                    const double L = double(fw::Len(pass.data));
                    auto W = [&](double n) { return ((L + 2) * (7 * X + 3 * X * n) - X) * m; };
                    return ratioOf(W(N), W(N0));
                }
                case family::Tracking::Codabar: {
                    const std::string& data = pass.layout.codeData;
                    const int64_t C = fw::Len(data);
                    int64_t w = 0;
                    for (int64_t i = 1; i <= C; ++i)
                        if (fw::InStr(pass.validChars, fw::Mid(data, i, 1)) >= 13) ++w;
                    if (C >= 2) {
                        auto W = [&](double n) {
                            return fw::Round(((5 * X + 2 * X * n) * double(C - w) + (4 * X + 3 * X * n) * double(w) +
                                              X * double(C - 1)) *
                                             m);
                        };
                        return ratioOf(W(N), W(N0));
                    }
                    auto S = [&](double n) { return ((2 * n + 5) * 2 + (n - 1) * 2) * X + 1; };
                    return ratioOf(S(N), S(N0));
                }
                case family::Tracking::Fixed:
                    return 1.0;
                case family::Tracking::None:
                    return 0.0;
            }
            return 0.0;
        },
        0.0);
}

// ---------------------------------------------------------------------------
// Stacked DataBar rows.
// ---------------------------------------------------------------------------
std::string myHRCStack(const AI_Module::Profile& profile, int64_t rowWidth) {
    const auto& d = profile.theData_s;
    std::vector<std::string> rows;
    std::string pending;
    int64_t room = rowWidth;
    auto finish = [&] {
        if (!pending.empty()) rows.push_back(pending);
        pending.clear();
        room = rowWidth;
    };
    const int64_t count = d.Ubound2() >= 2 ? d.Ubound1() : 0;
    for (int64_t e = 1; e <= count; ++e) {
        const std::string A = "(" + d.at(e, 1) + ")";
        const std::string& D = d.at(e, 2);
        const int64_t la = fw::Len(A), ld = fw::Len(D);
        if (rowWidth > 0 && la + ld <= room) {
            pending += A + D;
            room -= la + ld;
            if (room == 0) finish();
            continue;
        }
        if (!pending.empty()) {
            finish();
            if (rowWidth > 0 && la + ld <= room) {
                pending += A + D;
                room -= la + ld;
                if (room == 0) finish();
                continue;
            }
        }
        if (la > rowWidth || rowWidth <= 0) continue;  // the AI alone does not fit a row
        const int64_t c = rowWidth - la;
        rows.push_back(A + fw::Left(D, c));
        int64_t pos = c + 1;
        while (pos <= ld) {
            rows.push_back(fw::Mid(D, pos, rowWidth));
            pos += rowWidth;
        }
        pending.clear();
        room = rowWidth;
    }
    finish();
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? kCR : "") + rows.at(i);
    return out;
}

std::string myStackHack(const std::string& name, const std::string& record, int64_t topRowSegments,
                        const AI_Module::Profile& profile, bool hideText, const std::string& couponText) {
    return fw::guard<std::string>(
        "HRCModule", "myStackHack",
        [&]() -> std::string {
            auto field = [&](int64_t n) { return fw::NthFieldB(record, kTab, n); };
            std::vector<std::string> header, piece1;
            for (int64_t i = 1; i <= 13; ++i) header.push_back(field(i));
            for (int64_t i = 14; i <= 22; ++i) piece1.push_back(field(i));
            const int64_t total = record.empty() ? 0 : fw::CountFieldsB(record, kTab);
            auto join = [](const std::vector<std::string>& v) {
                std::string s;
                for (size_t i = 0; i < v.size(); ++i) s += (i ? "\t" : "") + v.at(i);
                return s;
            };
            auto rowPiece = [&](const std::string& text, const std::string& yoff) {
                std::vector<std::string> p = piece1;
                p.at(0) = "1";
                p.at(1) = "0";
                p.at(2) = text;
                p.at(5) = yoff;
                return join(p);
            };
            const std::string blank = "1\t\t\t\t\t\t\t\t";
            const bool coupon = state::variantOf(name) == state::Variant::DataBarCoupon;
            const bool stacked = state::variantOf(name) == state::Variant::DataBarExpandedStacked;
            if (!coupon && !stacked) return std::string();
            std::vector<std::string> out;
            if (coupon) {
                const std::string& t = couponText;
                const std::string line1 = fw::NthFieldB(t, "-", 1);
                const std::string line2 = "-" + fw::NthFieldB(t, "-", 2);
                header.at(8) = "2";
                out.push_back(join(header));
                // Both lines stand under the symbol, one line pitch apart as the
                // stacked text's lines are: raised beside the short last row the
                // first line lay over its bars, and a symbol with text on its
                // bars does not scan.
                const double y1 = fw::Val(piece1.at(5));
                out.push_back(rowPiece(line1, fw::Str(y1)));
                out.push_back(rowPiece(line2, fw::Str(2.0 * y1)));
                for (int i = 0; i < 15; ++i) out.push_back(blank);
                return join(out);
            }
            if (hideText) {
                std::vector<std::string> p = piece1;
                p.at(3) = "5";
                p.at(8) = "0";
                std::string tail;
                for (int64_t i = 23; i <= std::max<int64_t>(total, 23); ++i) tail += (i > 23 ? "\t" : "") + field(i);
                return join(header) + "\t" + join(p) + "\t" + tail;
            }
            const int64_t width = int64_t(18.0 * (double(topRowSegments) / 2.0));
            const std::string text = myHRCStack(profile, width);
            const int64_t n = text.empty() ? 0 : fw::CountFieldsB(text, kCR);
            const double y1 = fw::Val(piece1.at(5));
            header.at(8) = fw::StrInteger(n);
            out.push_back(join(header));
            for (int64_t r = 1; r <= n; ++r)
                out.push_back(rowPiece(fw::NthFieldB(text, kCR, r), fw::Str(double(r) * y1)));
            for (int64_t i = n; i < 16; ++i) out.push_back(blank);
            out.push_back(blank);
            return join(out);
        },
        std::string());
}

// ---------------------------------------------------------------------------
// Text margins.
// ---------------------------------------------------------------------------
namespace {
struct Extents {
    std::vector<double> left, right, topAbove, bottomAbove, topBelow, bottomBelow;
};
double minOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

float lmiSizeFor(int64_t fam, const std::string& name, double mag) {
    const double m = mag / 100.0;
    // The variants with an indicator of their own size.
    const state::Variant v = state::variantOf(name);
    if (v == state::Variant::EAN13v2) return float(17 * m);
    if (v == state::Variant::EAN8v2) return float(16 * m);
    if (v == state::Variant::ITFVariablev2) return float(mag < 62.5 ? 33.5 * mag / 62.5 : 33.5);
    if (v == state::Variant::ISBN13v2) return float(12 * m);
    if (v == state::Variant::ISSNPlus5v2) return float(16 * m);
    const family::Row* row = family::rowOf(fam);
    return float((row == nullptr ? 14.0 : row->lmiSize) * m);
}
// How far an extra text turned by quarter turns reaches from the start of its
// upright line and its baseline, in the units of W, H and A: the document moves
// on from that point by the offset of the turn and sets the text turned there
// (W its width, H its line height, A its ascent). Turned by one or three
// quarters the text stands across its upright line, half its width above and
// half below; turned by two it hangs upside down from its ascent. The offset
// is worked out from the width the layout gives the text (W), but the turned
// text is set at the width of its own glyphs (N): where the layout's width is
// the narrower (it follows the spread of the symbol's digits, which a ratio or
// size of the family changes), the text runs on past it, and the room goes as
// far as the glyphs do.
struct TurnedReach {
    double left, right, up, down;  // left and right from the line's start; up and down from its baseline
};
bool turnedReach(int64_t quarters, bool firstLine, double W, double N, double H, double A, TurnedReach* out) {
    const double D = H - A;
    const double run = std::max(W, N);
    switch (quarters) {
        case 1:
            *out = firstLine ? TurnedReach{H - D, H + A, W / 2, run - W / 2}
                             : TurnedReach{(W - A) / 2 - D, (W + A) / 2, (W + A) / 2, run - (W + A) / 2};
            return true;
        case 2:
            *out = {W - run, W, H, 0};
            return true;
        case 3:
            *out = {2 * H - A, 2 * H + D, run - W / 2, W / 2};
            return true;
        default:
            return false;
    }
}
// How far an extra text's ink reaches from the point the layout starts its
// line at (its pen on the baseline): x to the right, y downward, in drawing
// units. The document moves on from that point by the offset of the text's
// quarter turns, worked out from the sizes of the text's picture (W, H, A; all
// 0 when no picture is made), and sets the glyphs there, turned, one after
// another at their own advances. `glyphs` is the upright line from its pen, y
// downward: its line box and its ink together, for the ink of a glyph may
// reach before its advance or past it (an italic's overhang, a capital's
// negative side bearing) and above the ascent or below the descent.
struct Reach {
    double left, right, top, bottom;
};
Reach extraTextReach(int64_t quarters, bool firstLine, double W, double H, double A, const fw::Rect2D& glyphs) {
    double ox = 0, oy = 0;
    if (!extraTextTurnOffset(quarters, firstLine, W, H, A, ox, oy)) quarters = 0;
    Reach r{0, 0, 0, 0};
    bool first = true;
    // The corners of the line, u along it and v upward from its baseline.
    for (const double u : {glyphs.left, glyphs.right()})
        for (const double v : {-glyphs.bottom(), -glyphs.top}) {
            // Turned clockwise by the quarters about the pen; y upward.
            const double x = ox + (quarters == 1 ? v : quarters == 2 ? -u : quarters == 3 ? -v : u);
            const double y = oy + (quarters == 1 ? -u : quarters == 2 ? -v : quarters == 3 ? u : v);
            r = first ? Reach{x, x, -y, -y}
                      : Reach{std::min(r.left, x), std::max(r.right, x), std::min(r.top, -y), std::max(r.bottom, -y)};
            first = false;
        }
    return r;
}
}  // namespace

double addonTextMargin(double mag) { return mag / 100.0 * 3.41; }

double fullAsciiFactor(const Drawing::Pass& pass, int64_t textLength) {
    if (!(state::fullASCII(state::variantOf(pass.given().code.CodeTypeName)))) return 1.0;
    if (textLength <= 0) return 1.0;  // nothing to widen
    return double(fw::Len(pass.inputs().c39FullASCII)) / double(textLength);
}

FullASCIIText fullASCIIText(const Drawing::Pass& pass, const std::string& data) {
    const std::string& name = pass.given().code.CodeTypeName;
    FullASCIIText t;
    t.textLength = fw::Len(data);
    const int64_t conversion = state::fullASCIIConversion(state::variantOf(name));
    if (conversion == 0) return t;
    std::string shown;
    const std::string encoded = FullASCIIModule::myC39FullASCIIOf(conversion, data, pass.inputs().c39DelPair, &shown);
    if (conversion == 2) t.textLength = fw::Len(shown);
    if (t.textLength > 0) t.factor = double(fw::Len(encoded)) / double(t.textLength);
    return t;
}

void myHRCsize(Drawing::Pass& pass, double barWidth, double qzLeft, double qzRight, double qzTop, double qzBottom,
               double heightMM, const std::string& data) {
    const state::Design& design = pass.given();
    fw::guard("HRCModule", "myHRCsize", [&] {
        const double k = myHRCtrack(pass);
        if (barWidth == 0) barWidth = 1;
        if (heightMM == 0) heightMM = 1;
        const double S = SettingsModule::theScale, f = SettingsModule::thePointFac, mag = design.size.mag;
        const int64_t fam = design.code.CodeTypeNumber;
        const std::string& name = design.code.CodeTypeName;
        pass.layout.lmiSize = lmiSizeFor(fam, name, mag);
        // The extra texts' sizes are those of their pictures, which the
        // renderer measures when it draws them in this pass: none is left from
        // the pass before.
        pass.extraText = {};
        // The characters of the text the maker draws, which the layout counts
        // the pieces and widens Full ASCII's text by: a code list of "Code 39
        // - Full ASCII N" ("65,66,67") shows the characters it stands for
        // ("ABC"), and counted as typed it measured an extra text's picture,
        // which a turned text is moved on by, at three eighths of its width.
        // Both come from the data measured: the conversion the last
        // verification kept may be another design's (the height controls
        // measure a design being loaded before it is verified).
        const std::string& hrcInfo = pass.inputs().hrcInfo;
        const FullASCIIText ascii = fullASCIIText(pass, data);
        const int64_t D = ascii.textLength;
        const bool stackedVariant = state::stackedExpanded(state::variantOf(name));
        std::string R = stackedVariant ? myStackHack(name, hrcInfo, pass.rows.GlobalTopRowSegs, pass.profile,
                                                     design.options.theHideHRC, pass.layout.couponText)
                                       : hrcInfo;
        // The stacked variants are measured with the rows the layout will draw.
        int64_t n = int64_t(fw::Val(fw::NthFieldB(stackedVariant ? R : hrcInfo, kTab, 9)));
        const int64_t slots = workingPieceSlots(R);
        bool et1 = false;
        if (!family::of(fam).postal) {
            auto append = [&](const std::string& rec) {
                const int64_t nf = fw::CountFieldsB(rec, kTab);
                for (int64_t i = 1; i <= nf - 1; ++i) R += kTab + fw::NthFieldB(rec, kTab, i);
            };
            if (design.texts.ET1CheckFlag == "1" && pass.theAddonState == 0 && design.texts.ET1flag) {
                et1 = true;
                n = slots;
                append(design.texts.ET1String);
                n += 1;
            }
            if (design.texts.ET2CheckFlag == "1" && pass.theAddonState == 0 && design.texts.ET2flag) {
                if (!et1) n = slots;
                append(design.texts.ET2String);
                n += 1;
            }
        }
        const bool importedFont = fw::eq(fw::NthFieldB(R, kTab, 13), "Yes");
        // The option flags of the record measured, as the layout of the same
        // record reads them.
        const int64_t optionFlags = int64_t(fw::Val(fw::NthFieldB(R, kTab, 8)));
        const family::Row* row = family::rowOf(fam);
        const family::TextKind text = row == nullptr ? family::TextKind::Plain : row->text;
        // A record aligned "1" has its pieces centred as one block on the bars
        // when they are laid out; a block wider than the bars reaches out on
        // both sides, so the margins take the same shift or the text would
        // stand outside the symbol's box.
        // Only DataBar measures here the very text it draws (the stacked
        // variants line by line, as laid out); the other families keep the
        // room they always had.
        const bool centred = family::of(fam).textAsDrawn && fw::NthFieldB(R, kTab, 7) == "1";
        std::vector<size_t> centredAt;
        // The other families' records aligned "1" are centred as one block
        // too, at the width of the characters the maker draws (Code 128 draws
        // its data without FNC1). A block that fits the bars keeps the room
        // it always had; one wider than the bars (Code 128's digits packed
        // two to a codeword) reaches out on both sides by the same amount,
        // and the room on each side is what it reaches there: the text had
        // room on the right only and stood out of the box on the left.
        const bool centredWide = !centred && fw::NthFieldB(R, kTab, 7) == "1";
        struct WidePiece {
            size_t at;
            double start, width;  // from the bars' left end, drawing units
        };
        std::vector<WidePiece> wide;
        double wideLeft = 0, wideRight = 0, lastSize = 0;
        const int64_t shownD = family::of(fam).fnc1 ? fw::Len(c128::shownText(data)) : D;
        int64_t shownC = 0;
        // An EAN add-on drawn alone lowers its bars under the room its digits
        // stand in, by the document's CH and two modules (3.41 mm at 100 %;
        // nothing for digits aligned "2"), and a text above it stands on the
        // lowered bars: its room is measured from there, in drawing units.
        const bool addonMargin = family::addonSubType(fam, design.code.SubTypeNumber) && !myAddonDigitsUnder(pass);
        const double lowered = addonMargin && pass.theAddonState == 0 && fw::NthFieldB(R, kTab, 7) != "2"
                                   ? (2.75 * f + 2 * pass.layout.xDimension) * mag / 100.0 * S
                                   : 0.0;
        // "ITF-Addon 6 Wide" starts a text at origin 0 at its bearer room, left
        // of its quiet zone: the room such a text needs is measured from there.
        const bool wideOrigin = pass.variant() == state::Variant::ITFAddon6Wide;
        std::vector<size_t> extraAt;
        double blockLeft = 0, blockRight = 0;
        // The ink of the symbol's own text pieces: the piece, how far left and
        // right it reaches, and whether the centring moves it.
        struct TextInk {
            size_t at;
            double left, right;
            bool centred;
        };
        std::vector<TextInk> textInk;
        // The digits under the bars of a family whose add-on sets them from
        // the document's foot: the least room between the bars and their top.
        const bool digitsFromFoot = family::of(fam).addonOwnPlace;
        std::optional<double> digitsGap;
        int64_t C = 0, T = 0;
        Extents ex;
        fw::Graphics& g = scratchGraphics();
        for (int64_t p = 1; p <= n; ++p) {
            auto pf = [&](int64_t i) { return recordField(R, 9 * p + 4 + i); };
            int64_t len = int64_t(fw::Val(pf(2)));
            std::string lit;
            if (len == 0) {
                lit = pf(3);
                len = fw::Len(lit);
                T += len;
            }
            C += len;
            shownC += len;
            const int64_t o = int64_t(fw::Val(pf(4)));
            int64_t s = 3;
            double h, l, gfac;
            const bool extra = p > slots;
            if (extra) {
                h = fw::Val(pf(6)) * S * 7.2;
                l = fw::Val(pf(9)) * S * 2.54;
                gfac = 1;
                s = et1 && p == slots + 1 ? 1 : 2;
            } else {
                double m = mag / 100.0;
                gfac = mag / 100.0;
                if (text == family::TextKind::ITF && optionFlags == 1) m = mag < 62.5 ? mag / 62.5 : 1.0;
                if (text == family::TextKind::ISSN && (p == 1 || p == 2)) {
                    m = 1;
                    gfac = 1;
                }
                h = fw::Val(pf(6)) * S * 7.2 * m;
                l = fw::Val(pf(9)) * S * 2.54 * m;
                if (text == family::TextKind::ISSN && (p == 1 || p == 2) && design.options.ShowLabel == 0) h = l = 0;
            }
            lastSize = l;  // the size of the last piece, which the layout nudges "Stavely" by
            const std::string style = pass.inputs().fontStyles.at(0, s);
            // A piece takes the characters the data has left, as the text
            // layout counts them: a piece not drawn (the human-readable text
            // hidden) takes its share too, or an extra text after it was
            // measured short of the width the document sets it at, and its
            // room turned with it fell on the wrong side of its line.
            int64_t count = len;
            if (double(D + T) < double(C)) {
                count = len - (C - (D + T));
                C = D + T;
            }
            int64_t shownCount = len;
            if (double(shownD + T) < double(shownC)) {
                shownCount = len - (shownC - (shownD + T));
                shownC = shownD + T;
            }
            double e = 0, w = 0, a = 0, t = 0, glyphs = 0;
            // An extra text as the document draws it: the glyphs of the face it
            // sets the text in, which may be another than the line's font.
            std::string drawn = lit;
            if (l != 0) {
                e = fw::Val(pf(5)) * S * 7.2 * gfac;
                const double P = fw::Val(pf(7)) * S;
                // The drawing spreads every piece by the tracking factor, so the
                // margins do too.
                w = P * double(count) * gfac * k;
                if (!extra) w *= ascii.factor;
                const std::string font = (importedFont || extra) ? pf(8) : design.options.CodeFont;
                DocumentFace face{font, style == "1" || style == "3", style == "2" || style == "3"};
                if (extra) {
                    face = extraTextFace(pass, s, font);
                    drawn = EPSModule::myGlyphsShown(extraTextGlyphs(pass, lit, face, font));
                }
                g.TextFont = face.name;
                g.TextSize = float(l);
                g.Bold = face.bold;
                g.Italic = face.italic;
                a = g.TextAscent();
                t = g.TextHeight();
                if (extra) glyphs = lit.empty() ? w : g.StringWidth(drawn);
            }
            const double bw = barWidth;
            // An upright extra text is set at the width of its glyphs too, from
            // the start of its line.
            const int64_t quarters = s == 1 ? design.texts.rotation1 : design.texts.rotation2;
            const double upright = extra && quarters == 0 ? std::max(w, glyphs) : w;
            if (centredWide && !extra && l != 0 && o >= 0 && o <= 4) {
                const double shownW = count > 0 ? w * double(shownCount) / double(count) : 0.0;
                wideLeft = wide.empty() ? e : std::min(wideLeft, e);
                wideRight = wide.empty() ? e + shownW : std::max(wideRight, e + shownW);
                wide.push_back({ex.left.size(), o == 1 || o == 3 ? bw + e : e, shownW});
            }
            if (centred && !extra && l != 0 && (o == 0 || o == 2 || o == 4)) {
                blockLeft = centredAt.empty() ? e : std::min(blockLeft, e);
                blockRight = centredAt.empty() ? e + w : std::max(blockRight, e + w);
                centredAt.push_back(ex.left.size());
            }
            if (digitsFromFoot && !extra && l != 0 && (o == 0 || o == 1))
                digitsGap = std::min(digitsGap.value_or(h - a), h - a);
            switch (o) {
                case 0:
                case 1:
                    ex.left.push_back(o == 0 ? e : bw + e);
                    ex.right.push_back(o == 0 ? (l == 0 ? 0 : e + upright - bw) : e + upright);
                    ex.topAbove.push_back(0);
                    ex.bottomAbove.push_back(0);
                    ex.topBelow.push_back(h - a);
                    ex.bottomBelow.push_back(std::max(l, t) + h - a);
                    break;
                case 2:
                case 3:
                case 4:
                    ex.left.push_back(o == 3 ? bw + e : e);
                    ex.right.push_back(o == 3 ? e + upright : (l == 0 ? 0 : e + upright - bw));
                    ex.topAbove.push_back(h - l);
                    ex.bottomAbove.push_back(h + l - a);
                    ex.topBelow.push_back(0);
                    ex.bottomBelow.push_back(0);
                    break;
                default:
                    for (auto* v : {&ex.left, &ex.right, &ex.topAbove, &ex.bottomAbove, &ex.topBelow, &ex.bottomBelow})
                        v->push_back(0);
            }
            // The symbol's own text where the family measures the text it
            // draws: the document spreads each piece's characters over its
            // width, each centred in its share, and the first and the last
            // may reach past the piece's ends (a glyph wider than its share,
            // an italic's overhang). The room goes as far as their ink, where
            // the piece stands once its block is centred (below).
            if (family::of(fam).textAsDrawn && !extra && l != 0 && o >= 0 && o <= 4 && w > 0) {
                const std::string piece = lit.empty() ? fw::Mid(data, int64_t(fw::Val(pf(1))), count) : lit;
                const int64_t chars = fw::Len(piece);
                if (chars > 0) {
                    const double share = w / double(chars);
                    // Where a character's ink reaches, set in the share that starts at `at`.
                    auto inkOf = [&](const std::string& ch, double at) {
                        const fw::Rect2D b = fw::inkOf(leftSetShape(g, ch, l));
                        const double x = at + (share - g.StringWidth(ch)) / 2;
                        if (b.empty()) return std::pair<double, double>{x, x};
                        return std::pair<double, double>{x + b.left, x + b.right()};
                    };
                    const double start = o == 1 || o == 3 ? bw + e : e;
                    const bool moved = !centredAt.empty() && centredAt.back() == ex.left.size() - 1;
                    textInk.push_back({ex.left.size() - 1, start + inkOf(fw::Left(piece, 1), 0).first,
                                       start + inkOf(fw::Right(piece, 1), w - share).second - bw, moved});
                }
            }
            // A turned extra text takes the room it reaches where it stands out
            // of its upright line's: a box cut to the upright text cut the
            // turned one off, half its width above or below the symbol. Its
            // baseline stands h from the edge of the bars it is measured from
            // (their top for a text above them, their bottom below); an
            // upright text keeps its room as it was.
            TurnedReach turned;
            if (extra && l != 0 && o >= 0 && o <= 4 && turnedReach(quarters, s == 1, w, glyphs, t, a, &turned)) {
                const bool above = o >= 2;
                double& top = above ? ex.topAbove.back() : ex.topBelow.back();
                double& bottom = above ? ex.bottomAbove.back() : ex.bottomBelow.back();
                top = std::min(top, h - turned.up);
                bottom = std::max(bottom, h + turned.down);
                ex.left.back() = std::min(ex.left.back(), ex.left.back() + turned.left);
                ex.right.back() = std::max(ex.right.back(), ex.right.back() + turned.right - w);
            }
            // Where its ink reaches beyond that, upright or turned, the text
            // takes that room too: a box cut to the line's advances cut off an
            // italic's overhang, and one worked out from the font's measures
            // missed what the picture's whole pixels and the tracked offset
            // move the text by. The layout starts the line the tracked offset
            // from the end of the bars its origin names; the text's picture,
            // whose sizes the document turns the text by, is made in picture
            // units from the layout's width and the font at the layout's size.
            if (extra && l != 0 && o >= 0 && o <= 4 && !lit.empty()) {
                const double P = thePictScale > 0 ? double(thePictScale) : 1.0;
                const double pictSize = fw::Val(pf(9)) * S * P * 1 * 2.54 * pictRatio();
                const double pictWidth = w * P * pictRatio() * ascii.factor;
                double W = 0, H = 0, A = 0;
                if (pictWidth > 0 && pictSize > 0) {
                    g.TextSize = float(pictSize);
                    W = double(std::max<int64_t>(int64_t(std::floor(pictWidth)), 1)) / P;
                    H = double(std::max<int64_t>(int64_t(g.TextHeight()), 1)) / P;
                    A = double(int64_t(g.TextAscent())) / P;
                    g.TextSize = float(l);
                }
                const Reach ink = extraTextReach(quarters, s == 1, W, H, A, fw::boundsOf(leftSetShape(g, drawn, l)));
                const double pen = k * e + (o == 1 || o == 3 ? bw : 0);
                const bool above = o >= 2;
                double& top = above ? ex.topAbove.back() : ex.topBelow.back();
                double& bottom = above ? ex.bottomAbove.back() : ex.bottomBelow.back();
                top = std::min(top, h + ink.top);
                bottom = std::max(bottom, h + ink.bottom);
                ex.left.back() = std::min(ex.left.back(), pen + ink.left);
                ex.right.back() = std::max(ex.right.back(), pen + ink.right - bw);
            }
            if (o >= 2 && o <= 4) {
                ex.topAbove.back() += lowered;
                ex.bottomAbove.back() += lowered;
            }
            if (extra && wideOrigin && o == 0) {
                ex.left.back() -= qzLeft;
                ex.right.back() -= qzLeft;
            }
            if (extra) extraAt.push_back(ex.left.size() - 1);
            fw::YieldWhenDue();
        }
        bool widerThanBars = false;
        double nudge = 0;
        if (!centredAt.empty()) {
            widerThanBars = blockRight - blockLeft > barWidth;
            nudge = barWidth / 2 - (blockRight + blockLeft) / 2;
            // Only a block wider than the bars moves the margins: a narrower
            // one stays within them wherever it is centred. The box only ever
            // grows: the room measured for the text unshifted stays.
            if (blockRight - blockLeft > barWidth)
                for (size_t at : centredAt) {
                    ex.left.at(at) = std::min(ex.left.at(at), ex.left.at(at) + nudge);
                    // The stacked lines were measured from the bars' left edge,
                    // so their room on the right takes the shift too: the box
                    // ends where the widest line does.
                    if (stackedVariant) ex.right.at(at) += nudge;
                }
        }
        if (!wide.empty() && wideRight - wideLeft > barWidth) {
            // Where the layout moves the block: centred on the bars, "Code 39
            // - Stavely" a third of its size further on.
            double by = barWidth / 2 - (wideRight + wideLeft) / 2;
            if (pass.variant() == state::Variant::Code39Stavely) by += 0.35 * lastSize;
            for (const WidePiece& piece : wide) {
                ex.left.at(piece.at) = piece.start + by;
                ex.right.at(piece.at) = piece.start + piece.width - barWidth + by;
            }
        }
        // The text's ink stands where the drawing sets it: a centred block is
        // centred whatever its width.
        for (const TextInk& t : textInk) {
            const double by = t.centred ? nudge : 0.0;
            ex.left.at(t.at) = std::min(ex.left.at(t.at), t.left + by);
            ex.right.at(t.at) = std::max(ex.right.at(t.at), t.right + by);
        }
        using namespace BarPatternModule;
        pass.layout.xtraLeft = -std::min(0.0, minOf(ex.left));
        pass.layout.xtraRight = std::max(0.0, maxOf(ex.right));
        pass.layout.qzLeft = std::max(qzLeft, pass.layout.xtraLeft);
        pass.layout.qzRight = std::max(qzRight, pass.layout.xtraRight);
        if (stackedVariant && widerThanBars) {
            // The preview draws the symbol centred in its box, and its modules
            // are not whole pixels: the bars stay readable only where they sat
            // before the box grew to the left. So the left margin is a whole
            // number of pixels and the box's width keeps its fraction; the
            // right margin gives back what the left one took, rounded up.
            const double needLeft = pass.layout.qzLeft, unshiftedRight = pass.layout.qzRight + needLeft;
            pass.layout.qzLeft = std::ceil(needLeft / S) * S;
            pass.layout.qzRight = unshiftedRight - pass.layout.qzLeft + (pass.layout.qzLeft > needLeft ? S : 0.0);
        }
        double H;
        if (family::of(fam).height == family::Height::Overall) {
            pass.layout.height.recommended = true;
            H = heightMM * f * S;
        } else if (!design.size.BarHeightSelected && !pass.layout.measuringNominal) {
            H = (heightMM - mag / 100.0 * pass.layout.heightRoom) * f * S;
        } else {
            H = heightMM * f * S;
        }
        if (n > 0) {
            pass.layout.xtraTop = -std::min(minOf(ex.topAbove), minOf(ex.topBelow) + H);
            pass.layout.xtraBottom = std::max(maxOf(ex.bottomBelow), maxOf(ex.bottomAbove) - H);
        } else {
            pass.layout.xtraTop = 0;
            pass.layout.xtraBottom = 0;
        }
        pass.layout.qzTop = std::max(qzTop, pass.layout.xtraTop);
        pass.layout.qzBottom = std::max(qzBottom, pass.layout.xtraBottom);
        // ITF's add-on digits stand where the add-on's own room under its bars
        // puts them, counted from the document's foot, and the main digits
        // under the main bars. Where the add-on's reach higher (they are
        // larger than the main digits below 100 %) they reached up into the
        // bars and the bearer bar: the main room grows until the main digits
        // reach as high, and the add-on's are as clear of the bars as they.
        const double reach = pass.layout.qzBottom - digitsGap.value_or(0.0);
        if (pass.theAddonState != 0) {
            if (digitsGap) pass.addonDigitsReach = reach;
        } else if (pass.addonDigitsReach && *pass.addonDigitsReach > reach) {
            pass.layout.qzBottom += *pass.addonDigitsReach - reach;
        }
        // The height gauges are 7 mm high, centred on the bars: beside bars
        // lower than that they reach over the bars' top and bottom, and a
        // symbol of fixed low rows (the stacked DataBar forms) always has them
        // do so. The margins take what the bearer bars leave of it.
        if (design.options.Hguages == 1 && pass.theAddonState == 0) {
            const double reach = 3.5 * f * S - H / 2;
            if (reach > 0) {
                pass.layout.qzTop = std::max(pass.layout.qzTop, reach - pass.layout.bbTop);
                pass.layout.qzBottom = std::max(pass.layout.qzBottom, reach - pass.layout.bbBottom);
            }
        }
        pass.layout.barBoxHeight = H / S;
        // The EAN sub-types 5 and 6 (the add-ons) keep a fixed top margin of
        // 3.41 x mag/100. Their digits stand in the 3.41 mm text room the maker
        // lowers the add-on bars by, and the text step reads this margin as
        // millimetres to place them there: so the preview, JPEG and TIFF put
        // the add-on where the EPS document does. An extra text that reaches
        // higher takes the margin it needs.
        if (addonMargin) {
            double extraTop = 0;
            for (size_t at : extraAt)
                extraTop = std::max(extraTop, -std::min(ex.topAbove.at(at), ex.topBelow.at(at) + H));
            pass.layout.qzTop = std::max(addonTextMargin(mag), extraTop);
        }
        const double room = (pass.layout.qzTop + pass.layout.qzBottom + pass.layout.bbTop + pass.layout.bbBottom) / S;
        pass.layout.codeBoxHeight = pass.layout.barBoxHeight + room;
        // The room itself, not the box less the bars: that difference kept a
        // trace of the bar height the run was given in its last digits, and
        // runs at two roundings of one height gave a stacked DataBar two least
        // heights a hair apart.
        if (pass.layout.measuringNominal && pass.theAddonState == 0 && mag != 0 && f != 0)
            pass.layout.heightRoom = room / f / (mag / 100.0);
    });
}

}  // namespace HRCModule
