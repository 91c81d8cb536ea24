/*
 * Appends a line to one shared list per callback, so a test can check which ran and in what order;
 * nothing here empties the list between tests.
 */
#include "QuestionCalls.h"

#include "RecordingMenu.h"

namespace QuestionCalls
{
std::vector<std::string> Calls;

namespace
{
void Note(const char* callback, NGameMenu* menu)
{
	const RecordingMenu* recording = dynamic_cast<RecordingMenu*>(menu);
	Calls.push_back(std::string(callback) + " " + (recording ? recording->tag : "?"));
}
} // namespace

void Confirmed(NGameMenu* menu)
{
	Note("confirmed", menu);
}

void Rejected(NGameMenu* menu)
{
	Note("rejected", menu);
}

void Closed(NGameMenu* menu)
{
	Note("closed", menu);
}
} // namespace QuestionCalls
