#include "state/Windows.h"

#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

namespace state {

namespace {

CodeWindow& cw() { return CodeWindow::instance(); }

void setUnits(int64_t i) {
    fw::PopupMenu& m = Module1::Window2().MeasUnits;
    // Only the menu's own rows: anything else would leave the palette in no unit.
    if (i >= 0 && i < m.rowCount()) m.setListIndex(i);
}

}  // namespace

StandInWindows::StandInWindows()
    : CodeWindow{
          {[] { return cw().DataField.text(); }, [](const std::string& t) { cw().DataField.setText(t); }},
          {[] { return cw().AddonField.text(); }, [](const std::string& t) { cw().AddonField.setText(t); }},
          {[] { return cw().title(); }, [](const std::string& t) { cw().setTitle(t); }},
      },
      Window2{
          {[] { return Module1::Window2().HeightField.text(); },
           [](const std::string& t) { Module1::Window2().HeightField.setText(t); }},
          {[] { return Module1::Window2().MeasUnits.listIndex(); }, setUnits},
      } {}

StandInWindows& Windows() {
    static StandInWindows w;
    return w;
}

}  // namespace state
