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
        switch (c) {
            case 3:
            case 8:
            case 9:
            case 13:
            case 27:
            case 28:
            case 29:
            case 127:
                return false;
            default:
                return true;
        }
        },
        false);
}

}  // namespace Module1
