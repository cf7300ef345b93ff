#pragma once
// The optional class code of the send form: what the game asks the ranking server about a
// typed code, what it makes of the answer, and the two fields a result then carries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/class_settings.h"
#include "platform/services/http.h"

namespace rankings {

// What the form knows about the typed code.
enum class ClassState {
    None,       // the field is empty: the result goes without a class, as it always did
    Partial,    // fewer than six characters so far, all of them possible
    Malformed,  // not a class code at all
    Checking,   // asked the server, no answer yet
    Known,      // an open class
    Closed,     // a class that takes no more results
    Unknown,    // the server has no class with this code
    Unchecked,  // the server could not be asked; the result is sent and the server decides
};

// Whether a result may be sent with the code in this state.
bool sendable(ClassState state);

// What the state means for a code typed so far; Checking when it is a whole code.
ClassState typedState(const std::string& typed);

platform::HttpRequest classCheckRequest(const std::string& baseAddress, const std::string& code);

struct ClassAnswer {
    ClassState state = ClassState::Unchecked;
    std::string name;  // the class's name when the server knows it
    // What the class fixes, when the server says (an older server's class JSON has none).
    std::optional<core::ClassSettings> settings;
};
ClassAnswer readClassCheck(const platform::HttpResponse& reply);

// What a student types to join a class: the code alone, or the short address the class board
// shows, "http(s)://HOST[:PORT]/play/?class=CODE" (also without the scheme, then http). The
// server is "scheme://HOST[:PORT]", empty for a code alone.
struct ClassAddress {
    std::string code;
    std::string server;
};
std::optional<ClassAddress> parseClassAddress(std::string_view typed);

// What a result carries besides its seven fields; empty texts are left out of the form.
struct ResultExtras {
    std::string classCode;
    std::string topics;
    // A match played in a class: the settings' revision and the answer to each question.
    std::string classRevision;
    std::string answers;
};

}  // namespace rankings
