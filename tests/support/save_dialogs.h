#pragma once
// The save dialog answered without showing anything: tests that save a document
// or an export say which file the user would choose.

#include <functional>
#include <optional>
#include <string>

#include "framework/dialogs.h"
#include "framework/files.h"

namespace vrxtest {

// Answers every save dialog with answer(fileType, offeredName); nullopt is a
// Cancel. Open and folder dialogs count as cancelled.
inline void answerSaveDialogs(
    std::function<std::optional<fw::FolderItem>(const std::string& fileType, const std::string& offered)> answer) {
    fw::setFileChooser([answer = std::move(answer)](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
        if (r.kind != fw::FileDialogRequest::Kind::Save) return std::nullopt;
        return answer(r.fileTypes.empty() ? std::string() : r.fileTypes.front(), r.suggestedName);
    });
}

}  // namespace vrxtest
