#pragma once
// UpdateModule, the readers of the two update documents: the application
// update document (releases on offer, and whether the user is told) and the
// ISBN range-list document. Both are read by tag search, never parsed as XML:
// a value is the text between the first start tag of its name and the first end
// tag after it, names matched ignoring letter case.

#include <cstdint>
#include <string>
#include <vector>

#include "state/Array2D.h"

namespace UpdateModule {

// Parts of element names: 0 the platform part ("mac"), 1 to 4 the options
// "Current", "Free", "Paid", "Both" (the range-list reader: 1 "978Range", 2 "979Range").
extern std::vector<std::string> theXMLprefix;
// (component, column): component 0 a version text, 1 to 3 its numbers; column 1
// the newest release offered, 2 the newest of the running minor series, 3 the
// running version.
extern state::Array2D<std::string> theXMLversion;
// (row, option): row 1 window title, 2 message, 3 description of options 1 to 4.
extern state::Array2D<std::string> theXMLoptions;

// The most release columns a document may ask for: beyond it the document is
// refused rather than sizing the tables after it.
constexpr int64_t kMaxVersionCount = 8;

std::string startTag(const std::string& name);
std::string endTag(const std::string& name);
// The element's value; "" when the start tag or the end tag after it is missing.
std::string returnValue(const std::string& document, const std::string& name);

// Reads the application update document into the tables and decides whether the
// user is told (after theCheckOne, theCheckTwo and the reference version
// theCheckVersionOld, which it updates). A document without a usable
// VersionCount (missing, not a number, below 1 or above the maximum) is refused:
// False, and the reference version is left alone.
bool myParseXML(const std::string& document);
// True when the document carries the five known release-history entries.
bool myCheckXMLstructure(const std::string& document);

// Reads the range-list document into theXMLlist and fills the range-list window.
// A document that does not offer exactly the two lists is damaged: a message,
// and the window is neither made nor changed. True when the window was filled.
bool myParseISBNXML(const std::string& document);

// Versions: three numbers joined by "."; a missing or non-numeric part counts 0.
// Negative, zero or positive as a is older, equal or newer than b.
int compareVersions(const std::string& a, const std::string& b, int parts = 3);

}  // namespace UpdateModule
