// GS1 steps of the pass: FNC1 spacing, the leading-FNC1 notice and the first
// finding of the element-string profile.

#include <algorithm>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/CodeVariants.h"
#include "state/SettingsModule.h"

namespace Module1 {

void CheckGS1Data(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out) {
    fw::guard("Module1", "VCDa", [&] {
        const state::Design& design = verify::designOf(in);
        const int64_t CodeTypeNumber = design.code.CodeTypeNumber, SubTypeNumber = design.code.SubTypeNumber;
        const std::string& typed = design.shown.DataField_prf;
        const state::VariantRow& variant = state::rowOf(state::variantOf(design.code.CodeTypeName));
        const bool spacing = family::of(CodeTypeNumber).fnc1 || variant.fnc1Spacing;
        const bool leading = variant.leadingFNC1;
        const bool elements = variant.elementStrings;

        // The spacing is a rule of the data being checked: during a batch the
        // record's, not the data of when the run began.
        const std::string data = verify::checkedData(in);
        if (spacing && verify::FNC1Check(data))
            verify::drawErrorLine(g, "2 FNC1 characters have less than 3 characers between them.");
        if (leading && verify::EANFNCcheck(data))
            verify::drawErrorLine(
                g, "There is no need to enter a FNC1 character at the start of the data as it is included by default.");
        // A variant that starts with FNC1 but does not read AI brackets would
        // encode them as data after the FNC1: a symbol that looks right and that
        // no GS1 system accepts. Refuse them and say how the data is entered;
        // the data itself stays as it was typed or stored.
        if (family::of(CodeTypeNumber).bracketsSubType == SubTypeNumber && SubTypeNumber != 0 && !elements &&
            (typed.find('(') != std::string::npos || typed.find(')') != std::string::npos)) {
            verify::drawErrorLine(g, "Brackets cannot be encoded in this GS1-128 symbol.");
            verify::drawErrorLine(g, "Enter the data without them, with FNC1 between fields,");
            verify::drawErrorLine(g, "or choose \"GS1-128 Freeform\".");
        }
        if (!elements) return;

        vcdAIcheck_b = true;
        AI_Module::Profile& profile = verify::profileOf(in);
        VCDfree_s = AI_Module::myAIProfile(profile, design.code, 1, typed);
        // The profiler only reports a failed value check, which leaves no
        // symbol drawn for the data; an interactive pass acts on it.
        if (profile.theValueCheckFailed_b) CodeDrawn = 0;
        if (profile.theValueCheckFailed_b && !in.batchProcessing) out.drawOff = true;
        VCDc_i = fw::CountFieldsB(VCDfree_s, "\r");
        BarPatternModule::theFree128String = fw::NthFieldB(VCDfree_s, "\r", 1);
        // One column per profile line, however many findings the profile holds.
        VCDerror_s.Redim(7, std::max<int64_t>(9, VCDc_i));
        const std::string sp = "|";
        for (int64_t d = 2; d <= VCDc_i; ++d) {
            VCDd_i = d;
            const std::string line = fw::NthFieldB(VCDfree_s, "\r", d);
            const std::string finding = fw::NthFieldB(line, "\t", 2);
            const std::string message = fw::NthFieldB(finding, sp, 1);
            const int64_t markAt = fw::Len(message) - 2;
            VCDerror_s.at(1, d) = line;
            VCDerror_s.at(2, d) = fw::NthFieldB(line, "\t", 1);
            VCDerror_s.at(3, d) = finding;
            VCDerror_s.at(4, d) = message;
            VCDerror_s.at(5, d) = markAt >= 1 ? fw::Mid(message, markAt, 1) : std::string();
            VCDerror_s.at(6, d) = fw::NthFieldB(finding, sp, 2);
            VCDerror_s.at(7, d) = fw::NthFieldB(finding, sp, 3);
            if (!fw::eq(VCDerror_s.at(5, d), VCDerror_s.at(7, d))) vcdAIcheck_b = false;
            if (MyBadCharCount == 0 && fw::eq(VCDerror_s.at(2, d), "error")) {
                const std::string& correct = VCDerror_s.at(7, d);
                verify::drawErrorLine(g,
                                      correct.empty() ? message : message + " You must change it to '" + correct + "'");
            }
            fw::YieldWhenDue();
        }
    });
}

}  // namespace Module1

namespace verify {

namespace {
const std::string kFNC1 = fw::Chr(185);
}  // namespace

std::string checkedData(const Inputs& in) {
    return in.batchProcessing ? in.batchBCdata : designOf(in).shown.DataField_prf;
}

bool FNC1Check(const std::string& data) {
    int64_t last = 0;
    const int64_t n = fw::Len(data);
    for (int64_t p = 1; p <= n; ++p) {
        if (fw::Mid(data, p, 1) != kFNC1) continue;
        if (last > 0 && p - last < 4) return true;
        last = p;
    }
    return false;
}

bool EANFNCcheck(const std::string& data) {
    for (int64_t p = 1; p <= 3; ++p)
        if (fw::Mid(data, p, 1) == kFNC1) return true;
    return false;
}

}  // namespace verify
