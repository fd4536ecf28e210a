#include "ui/payload/MeCardWindow.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/PayloadFrame.h"

MeCardWindow::MeCardWindow() : fw::Window("MeCardWindow", fw::WindowKind::MovableModal) {
    setTitle("");
    setAccessibleName("MeCard");  // the format menu's row it edits
    setWidth(516);
    setHeight(408);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    const int tops[11] = {20, 49, 81, 113, 144, 172, 206, 235, 264, 293, 323};
    const auto f = fields();
    for (int n = 0; n < 11; ++n) {
        f.at(size_t(n))->setBounds(n == 6 || n == 7 || n == 8 ? 124 : 123, tops[n], 366, 22);
        f.at(size_t(n))->setTextSize(11);
        f.at(size_t(n))->KeyDown = [this, n](int key) { return Data_KeyDown(n + 1, key); };
    }
    const int menuTops[9] = {84, 116, 146, 176, 210, 239, 268, 296, 327};
    const auto k = kinds();
    for (int n = 0; n < 9; ++n) {
        k.at(size_t(n))->setBounds(20, menuTops[n], 100, 20);
        k.at(size_t(n))->setTextSize(10);
        for (const char* text : payload::kMeCardKindTexts) k.at(size_t(n))->addRow(text);
        k.at(size_t(n))->setListIndex(0);
        // No label says which item a row holds; its field reads this and the
        // kind chosen ("Item 1 Tel").
        k.at(size_t(n))->setAccessibleName("Item " + std::to_string(n + 1));
    }
    StaticText2.setBounds(21, 21, 92, 20);
    StaticText2.setAlignment(3);
    StaticText2.setTextSize(10);
    StaticText2.setText("First Name");
    StaticText1.setBounds(20, 49, 91, 20);
    StaticText1.setAlignment(3);
    StaticText1.setTextSize(10);
    StaticText1.setText("Last Name");
    PushButton1.setBounds(407, 371, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.setBounds(195, 371, 80, 20);
    PushButton2.setCaption("Cancel");
    PushButton2.setCancel(true);
    PushButton2.Action = [this] { PushButton2_Action(); };
}

std::array<fw::TextField*, 11> MeCardWindow::fields() {
    return {&Data1, &Data2, &Data3, &Data4, &Data5, &Data6, &Data7, &Data8, &Data9, &Data10, &Data11};
}

std::array<fw::PopupMenu*, 9> MeCardWindow::kinds() {
    return {&PopupMenu3, &PopupMenu4, &PopupMenu5,  &PopupMenu6, &PopupMenu7,
            &PopupMenu8, &PopupMenu9, &PopupMenu10, &PopupMenu11};
}

bool MeCardWindow::Data_KeyDown(int n, int key) {
    return fw::guard<bool>(
        "MeCardWindow.Data" + fw::StrInteger(n), "KeyDown",
        [n, key] { return payload::frame::refuseChars(key, n == 8 ? ";" : ":;"); }, false);
}

void MeCardWindow::ClearMeCard() {
    for (fw::TextField* f : fields()) f->setText("");
}

void MeCardWindow::PushButton1_Action() {
    fw::guard("MeCardWindow.PushButton1", "Action", [this] {
        if (Data1.text().empty() && Data2.text().empty()) {
            fw::MsgBox("First Name and/or Last Name must contain data");
            return;
        }
        payload::MeCard card{Data1.text(), Data2.text(), {}};
        const auto f = fields();
        const auto k = kinds();
        for (size_t row = 0; row < 9; ++row) {
            const int64_t kind = k.at(row)->listIndex();
            card.items.push_back({int(kind < 0 ? 0 : kind), f.at(row + 2)->text()});
        }
        const std::string data = payload::composeMeCard(card);
        if (!payload::frame::takes(data)) return;
        CodeWindow::instance().DataField.setText(data);
        payload::frame::completeOK(*this, payload::frame::Rule::DrawButton);
    });
}

void MeCardWindow::PushButton2_Action() {
    fw::guard("MeCardWindow.PushButton2", "Action", [this] { Hide(); });
}

bool MeCardWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>("MeCardWindow", "Repopulate", [&] {
        const std::optional<payload::MeCardReading> r = payload::parseMeCard(data);
        if (!r) {
            Show();
            return false;
        }
        ClearMeCard();
        if (r->hasName) {
            Data1.setText(r->first);
            Data2.setText(r->last);
        }
        const auto f = fields();
        const auto k = kinds();
        for (size_t row = 0; row < 9; ++row) {
            if (!r->rows.at(row)) continue;
            f.at(row + 2)->setText(r->rows.at(row)->text);
            k.at(row)->setListIndex(r->rows.at(row)->kind);
        }
        Show();
        return true;
    }, false);
}
