#pragma once

#include <string>
#include <vector>

#include "NMSTune.h"

// A tune as text, one instruction per line ("#" starts a comment):
//   voice <0-3> volume <0-15> duty <0-3> <on|off>    a voice's settings; by default 15, 2, on
//   loop <index>                                     the event a loop jumps to; -1, the start, by
//                                                    default
//   <time> <voice> <note> <velocity> [bend <semitones>] [end | loop | control <0xNN>]
//                                                    one event, in order of time
// The words of each field are those of TuneWords: voices 0, 1, 2, drum and noise; notes C-1 to G9
// or 0 to 127; "-" for no note or velocity. Duty 0 to 3 is 12.5 %, 25 %, 50 % and 75 %.
class TuneSource
{
public:
	// False, with a message naming the line, at the first line that cannot be read.
	static bool Parse(const std::string& text, NMSTune& tune, std::string& error);
	// The tune's text, which Parse reads back into the same tune.
	static std::string Write(const NMSTune& tune);

private:
	using Words = std::vector<std::string>;

	explicit TuneSource(NMSTune& tune) : tune(tune) {}

	// Each answers the problem with the line, or an empty text.
	std::string ReadLine(const Words& words);
	std::string ReadVoice(const Words& words);
	std::string ReadLoop(const Words& words);
	std::string ReadEvent(const Words& words);
	static std::string ReadEventOptions(const Words& words, NMSEvent& event);
	static std::string EventLine(const NMSEvent& event);

	NMSTune& tune;
	bool voiceGiven[NMSTune::VOICES] = {};
	bool loopGiven = false;
};
