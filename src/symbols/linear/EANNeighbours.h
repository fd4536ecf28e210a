#pragma once
// What the layouts and the EAN maker need of modules whose own code is not here
// yet: their properties, under their own names and types. When a module's header
// arrives it takes these declarations over and this file shrinks.
//
// The code window's and the batch window's values are held in small records of
// BarPatternModule until those windows exist; the integrator points them at the
// windows' own controls.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "framework/shapes.h"
#include "output/EPSModule.h"     // drawing buffers, myEPSCon, myEPSlmi, myEF; HRCModule.theLMISize
#include "output/TiffPreview.h"   // TIFFModule.theTIFFscreenW / H
#include "render/HRCModule.h"     // theHRCtext, theValidChars, thePictScale, myHRCsize, myHRCplotter

// The start-up record (state/Neighbours.h) is not included here: it holds
// stand-ins of the text module's properties that render/HRCModule.h now
// declares. The few values of it that the layouts read are reached through
// the accessors at the end of this file.

#if __has_include("render/VectorModule.h")
#include "render/VectorModule.h"
#else
// TODO(vector marks and groups)
namespace VectorModule {
// Created on first use by the makers when start-up has not made them.
inline std::shared_ptr<fw::Group2D> grp_v;
inline std::shared_ptr<fw::Group2D> mask_v;
inline std::shared_ptr<fw::Group2D> Agrp_v;
inline std::shared_ptr<fw::Group2D> Amask_v;
inline std::shared_ptr<fw::RectShape> back_v;
// The bar shapes of the symbol and their mask copies, from index 1; they grow
// with the symbol (no fixed bar count).
inline std::vector<std::shared_ptr<fw::RectShape>> bars_v;
inline std::vector<std::shared_ptr<fw::RectShape>> lbars_v;
inline int64_t barcount_v = 0;
inline int64_t hrcCount_v = 0;
inline double theVQZLeft = 0.0;
inline double theVQZRight = 0.0;
}  // namespace VectorModule
#endif

// TODO(application shell and start-up, data verification pipeline, symbol rendering dispatcher)
namespace GraphicsModule {
inline fw::PicturePtr theOSpict;        // the off-screen bitmap of the symbol being drawn
inline fw::PicturePtr theADDONpict;     // the add-on picture of the add-on pass
inline int64_t theAddonState = 0;       // 1 while the add-on is painted
inline std::array<double, 8> theAddonProps{};   // (1) top of the symbol, (2) its height
}  // namespace GraphicsModule

// TODO(bitmap export and TIFF preview)
namespace TIFFModule {
inline int64_t theTIFFscreenX = 0, theTIFFscreenY = 0;   // W and H: output/TiffPreview.h
inline double vAddonOffsetY = 0.0;
}  // namespace TIFFModule

namespace BarPatternModule {

// TODO(code window): CodeWindow.hScrollBar / vScrollBar, AddonGlobal, AddonHDef.
struct ScrollRange {
    int64_t Maximum = 0, Minimum = 0, PageStep = 0, Value = 0;
    // The value stays within Minimum to Maximum, as the scroll bar keeps it.
    void clampValue() {
        if (Value > Maximum) Value = Maximum;
        if (Value < Minimum) Value = Minimum;
    }
};
struct CodeWindowLink {
    ScrollRange hScrollBar, vScrollBar;
    bool AddonGlobal = false;
    fw::PicturePtr AddonHDef;
};
inline CodeWindowLink theCodeWindow;

// TODO(batch processing): BatchWindow.BatchProcessing, GlobalIncRB, GlobalhScrollBarValue.
struct BatchWindowLink {
    bool BatchProcessing = false;
    bool GlobalIncRB = false;
    int64_t GlobalhScrollBarValue = 0;
};
inline BatchWindowLink theBatchWindow;

// TODO(application shell and start-up): the size of the main screen.
inline int64_t theMainScreenWidth = 1920;
inline int64_t theMainScreenHeight = 1080;

// The human-readable text hand-off (EANTextHandOff.cpp). The text layout and its
// sizing are being written in the rendering area; until they are wired these
// keep the layout and the maker sound without placing any text.
void callTextSizer(double barWidth, double qzLeft, double qzRight, double qzTop, double qzBottom,
                   double heightMM, const std::string& text);
fw::PicturePtr callTextPlotter(const std::string& part, const std::string& text, fw::Color colour,
                               float width, float height);
// The vector light-margin chevron of VectorModule.myVectorLMI.
std::shared_ptr<fw::FigureShape> callVectorLMI(const std::string& side, const std::string& mode, double x,
                                               double y);

// Makes the vector groups when start-up has not.
void ensureVectorGroups();

// The start-up record's values that the layouts and makers read
// (APP.XtraQZ, APP.BearAdj, GraphicsModule.theUvSB), by reference.
int64_t& appXtraQZ();
double& appBearAdj();
bool& graphicsUvSB();

}  // namespace BarPatternModule
