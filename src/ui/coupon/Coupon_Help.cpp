// The help wells of the coupon editor: while the pointer is over a well, the well
// shows its pointer-over picture and the help box of its tab, moved and sized
// for the well, explains the row's field; leaving the well puts both back. Each
// tab has one help box, shared by its wells.
#include <map>
#include <string>

#include "framework/core.h"
#include "resources/Pictures.h"
#include "ui/coupon/Coupon.h"

namespace {

struct Help {
    bool secondTab;
    int top, height;
    std::string text;
};

std::string lines(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) {
        if (!out.empty()) out += '\r';
        out += p;
    }
    return out;
}

const std::map<std::string, Help>& helpTable() {
    static const std::map<std::string, Help> table{
        {"QMPrimaryPrefix",
         {false, 86, 70,
          lines({"The Primary GS1 Company Prefix denotes the 6 to 12 digits that are assigned by",
                 "a GS1 Member Organization.", "The Primary GS1 Company Prefix indicates the manufacturer that is",
                 "funding the offer."})}},
        {"QMoc",
         {false, 126, 52,
          lines({"The Offer Code is a 6-digit number (assigned by the owner of the Primary Prefix)",
                 "that identifies this offer."})}},
        {"QMsv",
         {false, 155, 52,
          lines({"The Save Value is defined by the Save Value Code.", "The default value is number of cents off"})}},
        {"QMppr",
         {false, 181, 52,
          lines({"The value of Primary Purchase Requirement is defined by", "the Primary Purchase Requirment Code.",
                 "The Primary Purchase Requirement must be 1-5 digits."})}},
        {"QMppr1",
         {false, 209, 52,
          lines({"The Primary Purchase Requirement Code defines", "the format of the contents of",
                 "The Primary Purchase Requirement."})}},
        {"QMppfc",
         {false, 237, 55,
          lines({"The 3-digit Primary Purchase Family Code is assigned by",
                 "the owner of the Primary GS1 Company Prefix and",
                 "used for validation of the qualifying purchase items."})}},
        {"QM2and3",
         {false, 265, 38,
          lines({"If you wish to include data for 2nd and/or 3rd Purchase Requirments,",
                 "click the appropriate box(es)."})}},
        {"QMexp",
         {false, 303, 52,
          lines({"The expiration date of the offer, using the format: YYMMDD",
                 "This field is also known as Data Field 3."})}},
        {"QMstart",
         {false, 331, 50,
          lines(
              {"The start date of the offer, using the format: YYMMDD", "This field is also known as Data Field 4."})}},
        {"QMserno",
         {false, 358, 76,
          lines({"The serial number is a 6-15 digit field that can be used ",
                 "to identify any region, group of individual household selected",
                 "by the owner of the Primary GS1 Company Prefix.", "This field is also known as Data Field 5."})}},
        {"QMret",
         {false, 386, 49,
          lines({"This element is the GS1 Company Prefix assigned to a retailer ",
                 "or the GLN of a specific location."})}},
        {"QMsvc", {false, 413, 22, "The Save Value Code defines the meaning of the data in the Save Value Field."}},
        {"QMsvatwi",
         {false, 437, 22, "This data element only applies when multiple purchase requirements are present."}},
        {"QMsvatwi1",
         {false, 460, 46,
          lines({"If the coupon is defined as a Store Coupon, it is possible",
                 "to set a limit on the number of items the offer appllies to."})}},
        // The last row's box stands over the row above it as well: below its own
        // row there is no room left on the tab.
        {"QMsvatwi11",
         {false, 460, 46,
          lines(
              {"The Don't Multiply Flag determines whether the offer can be multiplied.", "Set to Off by default."})}},
        {"QMaprc",
         {true, 86, 56,
          lines({"The Additional Purchase Rules Code indicates ", "which items must be purchased to qualify."})}},
        {"QMaprc1",
         {true, 143, 56,
          lines({"The 2nd Purchase Requirement can be 1-5 digits.",
                 "It's contents are defined by the 2nd Purchase Requirement Code"})}},
        {"QMaprc11",
         {true, 172, 56,
          lines({"The 2nd Purchase Requirement Code defines the meaning of ",
                 "the value in the 2nd Purchase Requirement Field"})}},
        {"QMpfc2",
         {true, 199, 56,
          lines({"The 2nd Purchase Family Code is used for the validation of ",
                 "the offer as defined in the Additional Purchase Rules Code."})}},
        {"QMpfc21",
         {true, 226, 48,
          lines({"The 2nd GS1 Company Prefix use is based upon the value of ",
                 "the Additional Purchase Rules Code. This element is optional."})}},
        {"QMaprc112",
         {true, 364, 56,
          lines({"The 3rd Purchase Requirement can be 1-5 digits.",
                 "It's contents are defined by the 3rd Purchase Requirement Code"})}},
        {"QMaprc113",
         {true, 394, 54,
          lines({"The 3rd Purchase Requirement Code defines the meaning of ",
                 "the value in the 3rd Purchase Requirement Field"})}},
        {"QMaprc1111",
         {true, 420, 56,
          lines({"The 3rd Purchase Family Code is used for the validation of ",
                 "the offer as defined in the Additional Purchase Rules Code."})}},
        {"QMpfc211",
         {true, 447, 48,
          lines({"The 3rd GS1 Company Prefix use is based upon the value of ",
                 "the Additional Purchase Rules Code. This element is optional."})}},
    };
    return table;
}

}  // namespace

void Coupon::Well_MouseEnter(fw::ImageWell& well) {
    fw::guard("Coupon", well.name() + ".MouseEnter", [&] {
        const Help& help = helpTable().at(well.name());
        well.setImage(res::_x_QMbuttonDk::QMbuttonDk());
        fw::TextArea& box = help.secondTab ? HelpField2 : HelpField1;
        box.setTop(help.top);
        box.setHeight(help.height);
        box.setText(help.text);
        box.setVisible(true);
    });
}

void Coupon::Well_MouseExit(fw::ImageWell& well) {
    fw::guard("Coupon", well.name() + ".MouseExit", [&] {
        const Help& help = helpTable().at(well.name());
        well.setImage(res::_x_QMbutton::QMbutton());
        (help.secondTab ? HelpField2 : HelpField1).setVisible(false);
    });
}
