#pragma once
// The entry point for the Android plug-in's answers: decodes one JSON text and reports it
// through the bridge's callback receiver. What cannot be decoded is logged and dropped, so it
// never reaches a callback.
//
// How the answers map onto the callbacks: onResult carries a rewarded video's code,
// OnSelectResult a blocked-words answer {"reqSuccess": bool, "isContain": bool}, and Exit asks
// the game to quit; LoginSuccess carries the user id.

#include <string_view>

namespace game {

// True when the message was accepted.
bool ReceiveAndroidMessage(std::string_view text);

}  // namespace game
