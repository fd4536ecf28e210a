// Colour names: every name can stand in a document.
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "state/Module1.h"

namespace Module1 {

std::string myColourNameProblem(const std::string& name) {
    if (fw::Len(name) > kMaxColourName)
        return "A color name may be at most " + fw::StrInteger(kMaxColourName) + " characters long.";
    for (unsigned char ch : name)
        if (ch == '\r' || ch == '\n' || ch == '\t' || ch == '(' || ch == ')' || ch < 32 || ch == 127)
            return "A color name cannot contain line breaks, tabs or parentheses.";
    return "";
}

}  // namespace Module1
