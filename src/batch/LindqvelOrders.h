#pragma once
// Order files of the order-file window: one order line per symbol, TAB-separated
// fields. The reader takes text straight from the orders folder, so everything a
// line names is checked here before any setter, document or file sees it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"

namespace LindqvelOrders {

// The folders of a run. The orders folder is "Production HD:ORDERS" to the user:
// $VRX_ORDERS when set, else the folder ORDERS in the documents folder. The
// constants documents lie in the folder Constants beside the application
// ($VRX_CONSTANTS when set). Tests set both.
inline fw::FolderItem theOrdersFolder;
inline fw::FolderItem theConstantsFolder;
fw::FolderItem OrdersFolder();
fw::FolderItem ConstantsFolder();

// The order lines of a file's text. A line ends at CR, CR LF or LF alike (files
// edited on other systems keep working); empty lines are passed over and the last
// line counts also without a line end. Each line keeps its number (from 1).
struct OrderLine {
    int64_t number = 0;
    std::vector<std::string> fields;  // field 1 is fields[0]
};
std::vector<OrderLine> myOrderLines(const std::string& text);

// A code kind names a constants document: two to eight letters and digits, so it
// never carries a path into the document's name.
bool myCodeKindIsValid(const std::string& kind);
// The constants document's name for a code kind and a font entry ("O" Dellimar,
// anything else Helvetica).
std::string myConstantName(const std::string& kind, const std::string& font);
// The output name of a line as a bare file name within the orders folder; nothing
// when it would name another folder (a path, a colon path, "..") or is unusable.
std::optional<std::string> myOutputName(const std::string& field);

// The fields of one line, checked and read into their meanings; the error text
// when the line cannot be taken.
struct OrderValues {
    std::string kind;  // after "ER"/"UA" became "E2"/"U2"
    bool interleaved = false;
    double ratio = 0, narrowBar = 0, mag = 0, height = 0, reduction = 0;
    std::string data, addon, output, extraText;
    bool bearer = false, lmi = false;
};
// `lastExtraText` is the extra text of the last general line of the same file:
// an "I5" line carries none of its own.
std::optional<OrderValues> myReadLine(const OrderLine& line, const std::string& lastExtraText, std::string* error);

// The size of extra text 1 for ISBN and ISSN texts, by magnification.
double myISBNTextSize(double mag);

}  // namespace LindqvelOrders
