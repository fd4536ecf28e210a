// The DataBar element tables: the rows of each variant, their heights and colours.

#include "symbols/gs1/DatabarGrid.h"

#include <algorithm>
#include <string_view>

#include "framework/text.h"
#include "framework/timer.h"

namespace BarPatternModule {

namespace {

int64_t fieldCount(const std::string& widths) { return widths.empty() ? 0 : fw::CountFieldsB(widths, ","); }

// A width as ValInt reads it: the encoder's widths are a digit or two.
int64_t widthValue(std::string_view field) {
    if (field.empty() || field.size() > 9) return fw::ValInt(field);
    int64_t v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return fw::ValInt(field);
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

DatabarGrid myDatabarRows(const std::vector<DatabarRow>& rows) {
    DatabarGrid g;
    g.rows = int64_t(rows.size());
    g.tableRows = 5 * g.rows;
    int64_t n = 0;
    for (const DatabarRow& r : rows) n = std::max(n, fieldCount(r.widths));
    g.table.Redim(std::max<int64_t>(n, 2), g.tableRows);  // the header needs two columns
    for (int64_t r = 1; r <= g.rows; ++r) {
        const DatabarRow& row = rows.at(size_t(r - 1));
        const int64_t base = 5 * r - 4;
        float sum = 0;
        const int64_t count = fieldCount(row.widths);
        // The fields in turn: looking each up from the start took time growing
        // with the square of a row's length.
        fw::FieldsB fields(row.widths, ',');
        for (int64_t i = 1; i <= count; ++i) {
            const float w = float(widthValue(fields.next()));
            const bool odd = i % 2 == 1;
            g.table.at(i, base) = w;
            sum += w;
            g.table.at(i, base + 1) = row.height;
            g.table.at(i, base + 2) = (odd == row.firstIsBar) ? 1.0f : 0.0f;
            fw::YieldWhenDue();
        }
        g.width = std::max(g.width, sum);
        g.height += row.height;
        g.table.at(1, 0) = g.width;
        g.table.at(2, 0) = g.height;
    }
    return g;
}

float myDatabarSingleRowHeight(double barBoxPt, double pointFac, double narrowBarMM) {
    return float(barBoxPt / pointFac / narrowBarMM);
}

DatabarGrid myDatabarStackedGrid(const std::string& top, const std::string& separator, const std::string& bottom,
                                 double barBoxPt, double pointFac, double moduleMM) {
    const double H = barBoxPt / pointFac;
    const double u = (H - moduleMM) / 12;
    return myDatabarRows(
        {{top, false, float(5 * u / moduleMM)}, {separator, false, 1.0f}, {bottom, true, float(7 * u / moduleMM)}});
}

DatabarGrid myDatabarStackedOmniGrid(const std::string& top, const std::string& sep1, const std::string& sep2,
                                     const std::string& sep3, const std::string& bottom, double barBoxPt,
                                     double pointFac, double moduleMM) {
    const double H = barBoxPt / pointFac;
    const float row = float((H - 3 * moduleMM) / 2 / moduleMM);
    return myDatabarRows(
        {{top, false, row}, {sep1, false, 1.0f}, {sep2, false, 1.0f}, {sep3, false, 1.0f}, {bottom, true, row}});
}

DatabarGrid myDatabarExpandedGrid(const std::string& widths, double barBoxPt, double pointFac, double narrowBarMM) {
    return myDatabarRows({{widths, false, myDatabarSingleRowHeight(barBoxPt, pointFac, narrowBarMM)}});
}

DatabarGrid myDatabarExpandedStackedGrid(const std::string& decRows, const std::string& binRows, double barBoxPt,
                                         double pointFac, double moduleMM) {
    const std::string cr(1, '\r');
    const int64_t L = fw::CountFieldsB(decRows, cr) - 1;
    if (L < 1) return DatabarGrid{};
    const int64_t R = (L - 1) / 4 + 1;
    const int64_t S = 3 * (R - 1);
    const float x = float(moduleMM);
    const double hr = (barBoxPt / pointFac - double(S) * x) / double(R);
    std::vector<DatabarRow> rows;
    for (int64_t k = 1; k <= L; ++k) {
        const bool dataRow = (k - 1) % 4 == 0;
        rows.push_back({fw::NthFieldB(decRows, cr, k), fw::Left(fw::NthFieldB(binRows, cr, k), 1) == "1",
                        dataRow ? float(hr / x) : 1.0f});
    }
    return myDatabarRows(rows);
}

}  // namespace BarPatternModule
