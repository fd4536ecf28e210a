#include "ui/payload/BookmarkWindow.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/PayloadFrame.h"

namespace {
const char* const kTitleKeys =
    " 0123456789ABCDEFGHIHJLKMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_,./*&?\\][}{=+!\xC2\xA3$@()`~";
const char* const kURLKeys =
    " 0123456789ABCDEFGHIHJLKMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-:_,./*&?\\][}{=+!\xC2\xA3$@()`~";
}  // namespace

BookmarkWindow::BookmarkWindow() : fw::Window("BookmarkWindow", fw::WindowKind::MovableModal) {
    setTitle("");
    setAccessibleName("Bookmark");  // the format menu's row it edits
    setWidth(329);
    setHeight(164);
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    TitleField.setBounds(62, 29, 247, 22);
    TitleField.KeyDown = [this](int key) { return TitleField_KeyDown(key); };
    URLField.setBounds(62, 82, 247, 22);
    URLField.KeyDown = [this](int key) { return URLField_KeyDown(key); };
    StaticText1.setBounds(62, 6, 75, 21);
    StaticText1.setText("Title:");
    StaticText2.setBounds(62, 57, 78, 20);
    StaticText2.setText("URL:");
    StaticText3.setBounds(2, 83, 52, 20);
    StaticText3.setAlignment(3);
    StaticText3.setTextSize(10);
    StaticText3.setText("http://");
    PushButton1.setBounds(229, 124, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.setBounds(89, 124, 80, 20);
    PushButton2.setCaption("Cancel");
    PushButton2.setCancel(true);
    PushButton2.Action = [this] { PushButton2_Action(); };
}

bool BookmarkWindow::TitleField_KeyDown(int key) {
    return fw::guard<bool>("BookmarkWindow.TitleField", "KeyDown",
                           [key] { return payload::frame::allowOnly(key, kTitleKeys); }, false);
}

bool BookmarkWindow::URLField_KeyDown(int key) {
    return fw::guard<bool>("BookmarkWindow.URLField", "KeyDown",
                           [key] { return payload::frame::allowOnly(key, kURLKeys); }, false);
}

void BookmarkWindow::PushButton1_Action() {
    fw::guard("BookmarkWindow.PushButton1", "Action", [this] {
        // The scheme "http://" is the editor's to add; another scheme is kept.
        if (fw::InStr(URLField.text(), "http://") == 1) {
            fw::MsgBox("Do not enter 'http://' It is added automatically");
            return;
        }
        if (URLField.text().empty() || TitleField.text().empty()) {
            fw::MsgBox("Both fields must contain data");
            return;
        }
        if (payload::frame::formatIs("Bookmark")) {
            const std::string data = payload::composeBookmark({TitleField.text(), URLField.text()});
            if (!payload::frame::takes(data)) return;
            CodeWindow::instance().DataField.setText(data);
        }
        payload::frame::completeOK(*this, payload::frame::Rule::ByCodeType);
    });
}

void BookmarkWindow::PushButton2_Action() {
    fw::guard("BookmarkWindow.PushButton2", "Action", [this] { Hide(); });
}

bool BookmarkWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>("BookmarkWindow", "Repopulate", [&] {
        if (!payload::frame::formatIs("Bookmark")) return false;
        const std::optional<payload::Bookmark> b = payload::parseBookmark(data);
        if (!b) return false;
        TitleField.setText(b->title);
        URLField.setText(b->url);
        return true;
    }, false);
}
