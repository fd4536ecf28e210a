#pragma once
// A scripting event as the program's scripting layer sees it: its class and
// ID (four-character codes), its parameters by keyword as raw bytes, the list
// of files of an open-documents event, and the reply that the handling sets.
// The events arrive as messages on the per-user local socket (localmessage.h).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fw {

struct AppleEvent {
    std::string eventClass;
    std::string eventID;
    std::map<std::string, std::string> params;  // keyword -> bytes
    std::vector<std::string> files;             // the direct parameter as a list of file paths
    bool hasFileList = false;

    enum class ReplyKind { None, Text, Single, Integer, Boolean, ObjectSpecifier };
    ReplyKind replyKind = ReplyKind::None;
    std::string replyText;   // text, or the name of an object specifier
    std::string replyClass;  // class of an object specifier ("cwin")
    double replyNumber = 0;
    bool replyBoolean = false;
    // The reply tells of a refusal (a guard's answer), whatever the handled result.
    bool replyIsError = false;

    // The parameter as text; "" when the event has none.
    std::string StringParam(const std::string& keyword) const {
        const auto it = params.find(keyword);
        return it == params.end() ? std::string() : it->second;
    }
    bool HasParam(const std::string& keyword) const { return params.count(keyword) != 0; }

    void ReplyString(const std::string& text) {
        replyKind = ReplyKind::Text;
        replyText = text;
    }
    void ReplySingle(float v) {
        replyKind = ReplyKind::Single;
        replyNumber = double(v);
    }
    void ReplyInteger(int64_t v) {
        replyKind = ReplyKind::Integer;
        replyNumber = double(v);
    }
    void ReplyBoolean(bool v) {
        replyKind = ReplyKind::Boolean;
        replyBoolean = v;
    }
    void ReplyObjectSpecifier(const std::string& cls, const std::string& name) {
        replyKind = ReplyKind::ObjectSpecifier;
        replyClass = cls;
        replyText = name;
    }
};

}  // namespace fw
