#pragma once
// The scripting interface. Scripts reach the running program through the
// per-user local socket: `vrx --send EVENT [ARGS...]` turns its words into one
// event (class, ID and parameters, the references flattened as the parser
// expects them), the program reads the message, the dispatcher checks the
// event's guards and calls the document command or the property get or set,
// and the reply (a value, True or False, or the reason of a refusal) goes back.
//
// APP: the dispatcher and the descriptor parser. EventModule: the property
// table's get and set. AEModule: the commands and setters, their redraw, and
// the message transport.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/appleevent.h"
#include "framework/files.h"
#include "framework/localmessage.h"

namespace APP {

// Every event goes to the dispatcher.
bool Event_HandleAppleEvent(fw::AppleEvent& event, const std::string& eventClass, const std::string& eventID);
// True when the event was handled; a reply a case set stays on the event.
bool myHandleEvent(fw::AppleEvent& event, const std::string& eventClass, const std::string& eventID);
// The file path, window name or property code cut out of a flattened
// reference ("NameOfFileToProcess", "NameOfWindowToClose", "NameOfPropertyToGet",
// "NameOfPropertyToSet"); every position is checked against the text's length.
std::string myAEStringParse(const std::string& raw, const std::string& request);
// A start-up hook; the program makes no single-instance check here (the
// script server refuses a socket another program serves).
void myCheckMutex();

}  // namespace APP

namespace EventModule {

// The script properties, in the order the get and the set look for them: the
// code, the form of the value a set takes (ReadOnly: none), and for a word
// property the words it takes, as the setter hands them on.
struct Property {
    enum class Form { Text, Number, WholeNumber, Flag, Units, Words, ReadOnly };
    const char* code;
    Form form;
    std::vector<std::string> words;
};
const std::vector<Property>& theProperties();

// The window that scripts address, named at start-up.
inline std::string aeDocument;
void setAEdefaults();
// The property get: sets the event's reply; False for an unknown code and for
// the rows that answer False.
bool myAEGetProp(const std::string& code, fw::AppleEvent& event);
// The property set: the value arrives in double quotes.
bool myAESetProp(const std::string& code, const std::string& value);
// The run of non-zero bytes from the first non-zero byte at or after `start`
// (counted from 1), up to the next zero byte or the end of the text.
std::string myStripNull(const std::string& text, int64_t start);

}  // namespace EventModule

namespace AEModule {

inline std::vector<fw::FolderItem> items_f;
inline int64_t theSwitches = 0;
// The reason the last command or property setter gave for a refusal, in words
// ("" when it gave none); the reply of the refused event carries it after False.
inline std::string theFailureText;
// The events served so far, and the one whose data change drew the design last
// (0: none). Without a display nothing else changes a design between two
// events, so a save right after that event writes what its pass drew. With
// windows the user may have changed it in between: the drawing is still the
// design's when nothing from outside (fw::outsideEventsSeen) reached the
// program since that pass began.
inline uint64_t theEventsServed = 0;
inline uint64_t theDataDrawnAtEvent = 0;
inline uint64_t theOutsideEventsAtDrawing = 0;

// A script asked the program to quit: no further event is taken.
inline bool theQuitRequested = false;
// A row of the code table carries this name (letter case ignored).
bool codeTypeExists(const std::string& name);

// ---- redraw and documents
bool ChangeDraw();
// The verification and drawing of the design as a script's event leaves it,
// done before the event answers: the design is complete then, whether or not a
// display ever paints it.
void DrawNow();
// How many passes DrawNow has run.
uint64_t PassesDrawn();
// The new document's window title, or nothing after a failure.
std::optional<std::string> ChangeNewDoc();
bool ChangeClose();
bool ChangeSave(const std::string& path);
bool ChangePDFExport(const std::string& path);
// Ends the Ghostscript a script's `pdf` events keep (once the script is idle).
void EndKeptPdfRun();
bool ChangeExport(const std::string& path);
bool ChangeJPEGexport(const std::string& path);
bool ChangeTIFFexport(const std::string& path);
bool ChangeOpen(fw::AppleEvent& event, const std::string& path);
// The order-file window's open of a constants document: the checks and restore of
// ChangeOpen, without a reply; the window tells the user of a False result.
bool LindqvelOpen(const std::string& path);
// Bearer bar type 0 to 3 (the text palette's rows); size of extra text one in points.
bool ChangeBearer(int64_t type);
bool ChangeSizeETOne(double size);

// ---- export settings
bool ChangeJPEGresolution(int64_t resolution);
bool ChangeTIFFresolution(int64_t resolution);
bool ChangeTIFFcompression(const std::string& value);

// ---- dimensions and adjustments
bool ChangeMag(double m);
bool ChangeNarrowBar(double w);
bool ChangeRatio(double r);
bool ChangeCodeHeight(double h);
bool ChangeBarHeight(double h);
bool ChangeRecHeight(const std::string& value);
bool ChangeUnits(const std::string& value);
float AskHeight(const std::string& which);
bool ChangeComp(double v);
bool ChangeBWA(double v);

// ---- data, add-on, check digit, code type, options
// Why data is refused for the code type loaded now before it is drawn ("" when
// it is taken): the rules the window's verification applies to typed data,
// its length and characters, an element string's structure, Intelligent
// Mail's fields.
std::string dataRefusal(const std::string& datum);
// After a drawing: what the window's verification refused of the design now (a
// wrong check digit, an element string's value), which a save would refuse
// too; "" when the symbol was drawn or no pass since `passesBefore` checked the data.
std::string refusedByTheDrawing(uint64_t passesBefore);
bool ChangeCodeData(const std::string& datum);
bool ChangeAddonData(const std::string& addon);
bool ChangeCheckDigit(const std::string& word);
std::string askCheckDigit(int64_t type);
bool ChangeCodeType(const std::string& name);
bool ChangeLMI(const std::string& value);
bool ChangeETone(const std::string& text);
bool ChangeETtwo(const std::string& text);
bool ChangeMapData(const std::string& map);
bool ChangeQuality(const std::string& level);
bool ChangeSegments(double value);
bool ChangeShape(const std::string& shape);
bool ChangeSize(const std::string& size);
// Flips debug switch n (1 to 30) of the value's whole part; other values change nothing.
bool ChangeSwitches(double value);

// ---- the transport
// An event as a message: "VRXE", class, ID, a 16-bit parameter count, then per
// parameter a four-byte keyword, a 32-bit length and the bytes (big-endian).
std::string myWriteMessage(const fw::AppleEvent& event);
// The event of a message; nothing (with the reason) when a length or count
// does not fit the message.
std::optional<fw::AppleEvent> myReadMessage(const std::string& message, std::string* why = nullptr);
// A name or property code as the parser's slice requests read it, and a file
// path as a "TEXT" file reference.
std::string myFlattenName(const std::string& name);
std::string myFlattenFile(const std::string& path);
// The events `vrx --send` takes, by their first word.
const std::vector<std::string>& theEventWords();
// The event that the command-line words ask for ("set pMag 120", "save a.eps");
// relative paths are taken from `workingFolder`.
std::optional<fw::AppleEvent> myEventFromWords(const std::vector<std::string>& words, const std::string& workingFolder,
                                               std::string* why = nullptr);
// A line of words: blanks separate, double quotes group; inside quotes \" is a
// quote, \\ a backslash, \n, \r and \t a line feed, carriage return and TAB.
// An unclosed quote gives no words and the reason.
std::vector<std::string> mySplitLine(const std::string& line, std::string* why = nullptr);
// Reads, dispatches and answers one message.
fw::LocalReply myServeMessage(const std::string& message);
// The reply line of an event: a value, "True", or for a refusal "False" and the
// reason in parentheses ("False (The magnification must be ...)"), so "True" or
// "False" stays the first word of every reply that is not a value. The
// messages the event raised are said too: beside a refusal's reason, and
// after a True in parentheses.
std::string myReplyText(const fw::AppleEvent& event, bool handled, const std::vector<std::string>& messages = {});
// A refusal's reply line from its reason (one line; "False" alone without one).
std::string myRefusalText(const std::string& reason);
// A value as one reply line: a backslash is written \\, a line feed \n and a
// carriage return \r, as a quoted value is written in an event line.
std::string myReplyLine(const std::string& text);

// Serves scripts on the user's socket for the rest of the run.
bool StartScriptServer(std::string* error = nullptr);
void StopScriptServer();
// `vrx --send ...`: sends the events and prints their replies; the exit status.
int RunSend(const std::vector<std::string>& args, const std::string& executable);

}  // namespace AEModule
