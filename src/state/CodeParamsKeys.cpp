// The key filter of the palettes' number fields.

#include "framework/control.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/CodeParams.h"

namespace Module1 {

bool myKeydownFilter(fw::TextControl& field, const std::string& key, const std::string& mode) {
    return fw::guard<bool>("Module1", "myKeydownFilter", [&] {
        const int64_t c = fw::Asc(key);
        if (mode == "-" && c == 45) return false;
        if (c == 44) {
            // A decimal comma typed on any keyboard becomes the point, over the selection.
            const int64_t s = field.selStart();
            const int64_t n = field.selLength();
            const std::string& t = field.text();
            field.setText(fw::Left(t, s) + "." + fw::Mid(t, s + n + 1));
            field.setSelStart(s + 1);
            field.setSelLength(0);
            return true;
        }
        if (c == 46) return false;
        if (c >= 48 && c <= 57) return false;
        return !myEditingKey(c);
        },
        false);
}

bool myEditingKey(int64_t key) {
    namespace k = fw::keys;
    switch (key) {
        case k::Enter:
        case k::Backspace:
        case k::Tab:
        case k::Return:
        case k::Escape:
        case k::Left:
        case k::Right:
        case k::Delete:
            return true;
        default:
            return false;
    }
}

}  // namespace Module1
