// The rows of DataBar Expanded Stacked for the palettes and the text layout:
// the segments per row in force, the fitting of a symbol and its split, kept
// in the rows record each is handed.

#include <cmath>

#include "state/BatchWindowSnapshot.h"
#include "framework/core.h"
#include "framework/text.h"
#include "symbols/gs1/DataBarEncoder.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace DatabarModule {

namespace {

const char* kLoc = "DatabarModule";

std::string lineOf(const std::string& record, int64_t n) { return fw::NthFieldB(record, "\r", n); }

}  // namespace

int64_t SegmentsPerRow(const Rows& rows, const BatchWindowSnapshot::Snapshot& batch) {
    const std::string text = batch.BatchProcessing ? batch.GlobalWindow2DBExpSkdRowsFieldtext : rows.GlobalSegsAcross;
    return databar::segmentsPerRow(int64_t(std::trunc(fw::Val(text))));
}

int64_t HowManySegs(const std::string& modules) { return databar::expandedSegments(modules); }

std::string CanWeFitThis(Rows& into, const BatchWindowSnapshot::Snapshot& batch, int64_t segments, int64_t /*rows*/,
                         const std::string& data) {
    return fw::guard(
        kLoc, "CanWeFitThis",
        [&]() -> std::string {
            const int64_t w = SegmentsPerRow(into, batch);
            into.GlobalTopRowSegs = w;
            // No width, or no Expanded symbol: no layout, and the caller's row count stays.
            databar::RowFit fit;
            if (!databar::fitRows(segments, w, &fit)) return "no match";
            const int64_t rows = fit.rows, last = fit.lastRowSegments;
            into.GlobalNoOfRows = rows;
            into.GlobalBotRowSegs = last;
            if (into.myGlobalSegs < (rows - 1) * w + last) {
                const std::string padded = lineOf(databar::expandedRecord(data), 4);
                if (HowManySegs(padded) == (rows - 1) * w + last) into.myGlobalSource = padded;
            }
            return std::to_string(rows) + "," + std::to_string(last);
        },
        std::string());
}

int64_t NoOfSegsPerRow(Rows& into, const BatchWindowSnapshot::Snapshot& batch, const std::string& modules, int64_t rows,
                       const std::string& data) {
    return fw::guard(
        kLoc, "NoOfSegsPerRow",
        [&]() -> int64_t {
            std::string source = modules;
            int64_t n = HowManySegs(source);
            if (n == 1 || n == 2 || n == 3 || n == 5) {
                source = lineOf(databar::expandedRecord(data), 4);
                n = HowManySegs(source);
            }
            into.myGlobalSegs = n;
            into.myGlobalSource = source;
            if (n == 0) return 0;
            if (n == 1 || n == 2 || n == 3 || n == 5) return -1;
            if (fw::eq(CanWeFitThis(into, batch, n, rows, data), "no match")) return -2;
            mySplitter(into, batch, into.myGlobalSource, into.GlobalNoOfRows);
            return 1;
        },
        int64_t(0));
}

bool mySplitter(Rows& into, const BatchWindowSnapshot::Snapshot& batch, const std::string& modules, int64_t rows) {
    const int64_t w = SegmentsPerRow(into, batch);
    into.GlobalTopRowSegs = w;
    databar::StackedRows split;
    const bool ok = databar::splitExpandedRows(modules, into.myGlobalSegs, w, rows, into.GlobalBotRowSegs, &split);
    into.FinalExpStkBinString.clear();
    into.FinalExpStkDecString.clear();
    for (const std::string& line : split.lines) {
        into.FinalExpStkBinString += line + "\r";
        into.FinalExpStkDecString += databar::runLengths(line) + "\r";
    }
    into.FinalExpStkDecString += std::to_string(split.lines.empty() ? 0 : split.lines.front().size());
    return ok;
}

}  // namespace DatabarModule
