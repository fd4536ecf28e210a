#pragma once
// The postal symbols: the bar painters of POSTNET and PLANET (two heights), of
// the 4-state customer code and of Intelligent Mail (four states), the makers of
// the three symbols and the character filters the layout and the makers share.

#include <cstdint>
#include <string>

namespace fw {
class Graphics;
}

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// The characters "0" to "9" and "A" to "Z" of s, in order (lower case dropped).
std::string myBase36Filter(const std::string& s);
// The digits of s, in order.
std::string myBase10Filter(const std::string& s);

// The painters: fields 2 to `count` of a TAB line as bars at a pitch of
// 1.15454 mm, from the left edge x (drawing units). drawBars_3: heights in
// millimetres standing on the bottom line y; drawBars_4 and drawBars_5: the
// bar-state letters "h", "a", "d", "t" hanging from the top line y (drawBars_5
// paints `count` bars of the one letter `pattern`, with the Intelligent Mail
// sizes). Bitmap bars in g's colour, vector bars into VectorModule's groups,
// two PostScript lines per bar appended to psText. The x after the last bar.
double drawBars_3(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  std::string& psText);
double drawBars_4(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  std::string& psText);
double drawBars_5(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  std::string& psText);

// The makers, each into the pass's theOSpict, the vector groups and
// the pass's postScript.bars, presented in g. makeIM4SCC encodes the pass's data
// itself (the bars always belong to the data drawn) and is False, with
// the pass's dataError, for data the encoder refuses. makeIntelligentMail draws POSTNET
// bars for the code types "Intelligent Mail" and "POSTNET", PLANET bars for
// "PLANET".
bool makeIM4SCC(fw::Graphics& g, Drawing::Pass& pass);
bool make4SCC(fw::Graphics& g, Drawing::Pass& pass);
bool makeIntelligentMail(fw::Graphics& g, Drawing::Pass& pass);

}  // namespace BarPatternModule
