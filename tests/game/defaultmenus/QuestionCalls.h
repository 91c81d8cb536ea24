#pragma once

#include <string>
#include <vector>

class NGameMenu;

// The callbacks of questions, noting each call with the menu given, as "<callback> <tag>" for a
// RecordingMenu and "<callback> ?" for any other.
namespace QuestionCalls
{
extern std::vector<std::string> Calls;
void Confirmed(NGameMenu* menu);
void Rejected(NGameMenu* menu);
void Closed(NGameMenu* menu);
} // namespace QuestionCalls
