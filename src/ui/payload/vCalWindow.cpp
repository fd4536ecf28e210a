#include "ui/payload/vCalWindow.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFrame.h"

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void fill(fw::PopupMenu& m, int from, int to) {
    for (int v = from; v <= to; ++v) m.addRow(twoDigits(v));
    m.setListIndex(0);
}

// A restored part selects its row only when the menu has one; anything else
// leaves the menu without a selection, to be chosen before OK.
void select(fw::PopupMenu& m, int64_t index) { m.setListIndex(index >= 0 && index < m.rowCount() ? index : -1); }

}  // namespace

vCalWindow::vCalWindow() : fw::Window("vCalWindow", fw::WindowKind::MovableModal) {
    setTitle("vCalendar");
    setWidth(645);
    setHeight(233);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    auto label = [](fw::StaticText& t, const char* text, int l, int top, int w, int align) {
        t.setBounds(l, top, w, 20);
        t.setTextSize(11);
        t.setAlignment(align);
        t.setText(text);
    };
    label(StaticText1, "Event Title", 10, 14, 120, 3);
    label(StaticText2, "Event Description", 10, 44, 120, 3);
    label(StaticText3, "Location", 10, 74, 120, 3);
    for (fw::TextField* f : {&Titlef, &DescF, &Locf}) f->setTextSize(11);
    Titlef.setBounds(140, 13, 485, 22);
    DescF.setBounds(140, 43, 485, 22);
    Locf.setBounds(140, 73, 485, 22);
    Titlef.KeyDown = [this](int key) { return Titlef_KeyDown(key); };
    DescF.KeyDown = [this](int key) { return DescF_KeyDown(key); };
    label(StaticText17, "Month", 80, 104, 110, 2);
    label(StaticText18, "Day", 195, 104, 60, 2);
    label(StaticText19, "Year (yyyy)", 260, 104, 80, 2);
    label(StaticText21, "Hour", 345, 104, 60, 2);
    label(StaticText22, "Minutes", 410, 104, 60, 2);
    label(StaticText20, "Time Zone", 490, 126, 100, 2);
    label(StaticText4, "Start", 10, 128, 65, 3);
    label(StaticText5, "End", 10, 158, 65, 3);
    const int rowTop[2] = {126, 156};
    fw::PopupMenu* months[2] = {&StartMonth, &EndMonth};
    fw::PopupMenu* days[2] = {&StartDay, &EndDay};
    fw::TextField* years[2] = {&StartYear, &EndYear};
    fw::PopupMenu* hours[2] = {&starthour, &endhour};
    fw::PopupMenu* mins[2] = {&startmins, &endmins};
    for (int r = 0; r < 2; ++r) {
        months[r]->setBounds(80, rowTop[r], 110, 20);
        for (const char* m : kMonths) months[r]->addRow(m);
        months[r]->setListIndex(0);
        days[r]->setBounds(195, rowTop[r], 60, 20);
        fill(*days[r], 1, 31);
        years[r]->setBounds(260, rowTop[r] - 1, 80, 22);
        years[r]->setMask("####");
        hours[r]->setBounds(345, rowTop[r], 60, 20);
        fill(*hours[r], 0, 23);
        mins[r]->setBounds(410, rowTop[r], 60, 20);
        fill(*mins[r], 0, 59);
        for (fw::Control* c : std::initializer_list<fw::Control*>{months[r], days[r], years[r], hours[r], mins[r]})
            c->setTextSize(11);
    }
    TimeZone.setBounds(490, 144, 100, 20);
    TimeZone.setTextSize(11);
    TimeZone.addRow("Local");
    TimeZone.addRow("UTC");
    TimeZone.setListIndex(0);
    PushButton2.setBounds(445, 196, 80, 20);
    PushButton2.setCaption("Cancel");
    PushButton2.setCancel(true);
    PushButton2.Action = [this] { PushButton2_Action(); };
    PushButton1.setBounds(545, 196, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.Action = [this] { PushButton1_Action(); };
}

bool vCalWindow::Titlef_KeyDown(int key) {
    return fw::guard<bool>("vCalWindow", "Titlef.KeyDown", [key] { return payload::frame::refuseChars(key, ":;"); },
                           false);
}

bool vCalWindow::DescF_KeyDown(int key) {
    return fw::guard<bool>("vCalWindow", "DescF.KeyDown", [key] { return payload::frame::refuseChars(key, ":;"); },
                           false);
}

payload::CalEvent vCalWindow::event() const {
    payload::CalEvent e;
    e.summary = Titlef.text();
    e.description = DescF.text();
    e.location = Locf.text();
    auto when = [](const fw::PopupMenu& month, const fw::PopupMenu& day, const fw::TextField& year,
                   const fw::PopupMenu& hour, const fw::PopupMenu& minute) {
        // A year field left empty stays empty: it is refused as no date, never
        // written as the year 0.
        return payload::CalDateTime{fw::Trim(year.text()), int(month.listIndex() + 1), int(day.listIndex() + 1),
                                    int(hour.listIndex()), int(minute.listIndex())};
    };
    e.start = when(StartMonth, StartDay, StartYear, starthour, startmins);
    e.end = when(EndMonth, EndDay, EndYear, endhour, endmins);
    e.utc = TimeZone.listIndex() == 1;
    return e;
}

void vCalWindow::PushButton1_Action() {
    fw::guard("vCalWindow", "PushButton1.Action", [this] {
        const payload::CalEvent e = event();
        const std::string problem = payload::checkEvent(e);
        if (!problem.empty()) {
            fw::MsgBox(problem);
            return;
        }
        // The data field keeps the program's line end, CR; the symbol carries each
        // as CR LF.
        const std::string data = fw::ReplaceLineEndings(payload::composeEvent(e), "\r");
        if (!payload::frame::takes(data)) return;
        CodeWindow::instance().DataField.setText(data);
        Close();
    });
}

void vCalWindow::PushButton2_Action() {
    fw::guard("vCalWindow", "PushButton2.Action", [this] { Hide(); });
}

bool vCalWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>("vCalWindow", "Repopulate", [&] {
        const std::optional<payload::CalEvent> e = payload::parseEvent(data);
        if (!e) return false;
        Titlef.setText(e->summary);
        DescF.setText(e->description);
        Locf.setText(e->location);
        StartYear.setText(e->start.year);
        EndYear.setText(e->end.year);
        select(StartMonth, e->start.month - 1);
        select(EndMonth, e->end.month - 1);
        select(StartDay, e->start.day - 1);
        select(EndDay, e->end.day - 1);
        select(starthour, e->start.hour);
        select(endhour, e->end.hour);
        select(startmins, e->start.minute);
        select(endmins, e->end.minute);
        TimeZone.setListIndex(e->utc ? 1 : 0);
        return true;
    }, false);
}

std::string vCalWindow::DateVerifier(const std::string& date, const std::string& separator, int64_t order) {
    return fw::guard<std::string>("vCalWindow", "DateVerifier",
                                  [&] { return payload::dateVerifier(date, separator, order); }, std::string());
}
