/*
 * Turns a tune's text into an NMSTune and back. Parse splits each line into words and passes them
 * to the reader for a voice, a loop or an event; a reader answers with an empty string or with the
 * problem, to which Parse adds the line number. The readers store into the tune as they go, while
 * flags in the TuneSource catch settings given twice. Write prints the same forms the readers
 * take, so a change to one side needs the other.
 */
#include "TuneSource.h"

#include <climits>
#include <sstream>

#include "SourceWords.h"
#include "TuneWords.h"

namespace
{
// The line's words up to a word that opens a comment; "#" inside a word is a sharp.
std::vector<std::string> WordsOf(const std::string& line)
{
	std::istringstream split(line);
	std::vector<std::string> words;
	// A word that was read has at least one character, so word[0] exists. "0 1 C#4 100 # lead"
	// gives four words.
	for (std::string word; split >> word && word[0] != '#';)
		words.push_back(word);
	return words;
}
} // namespace

bool TuneSource::Parse(const std::string& text, NMSTune& tune, std::string& error)
{
	// Starting afresh gives settings the text leaves out NMSTune's defaults, not the caller's old
	// values. After a failure the tune holds what was read up to then.
	tune = NMSTune();
	TuneSource source(tune);
	std::istringstream lines(text);
	std::string line;
	for (int number = 1; std::getline(lines, line); ++number)
	{
		Words const words = WordsOf(line);
		std::string const problem = words.empty() ? std::string() : source.ReadLine(words);
		if (!problem.empty())
		{
			error = "line " + std::to_string(number) + ": " + problem;
			return false;
		}
	}
	// Checked only here because the loop line may stand before the events, as Write puts it. With
	// 3 events, -1 to 2 pass and 3 is refused. The signed cast keeps -1 from comparing as a huge
	// number.
	if (tune.loopEvent >= (int32_t)tune.events.count)
	{
		error = "the loop event " + std::to_string(tune.loopEvent) + " is past the last event";
		return false;
	}
	return true;
}

std::string TuneSource::ReadLine(const Words& words)
{
	if (words[0] == "voice")
		return ReadVoice(words);
	if (words[0] == "loop")
		return ReadLoop(words);
	// Events have no keyword, so a misspelt "voice" or "loop" lands here and is answered with the
	// form of an event.
	return ReadEvent(words);
}

std::string TuneSource::ReadVoice(const Words& words)
{
	long voice = 0;
	long volume = 0;
	long duty = 0;
	// The size is tested first, so every word used after it exists. The range on the voice also
	// makes it fit as an array index and as a shift below.
	if (words.size() != 7 || words[2] != "volume" || words[4] != "duty" ||
	    (words[6] != "on" && words[6] != "off") ||
	    !SourceWords::ReadInteger(words[1], 0, NMSTune::VOICES - 1, voice) ||
	    !SourceWords::ReadInteger(words[3], 0, NMSTune::MAX_VOLUME, volume) ||
	    !SourceWords::ReadInteger(words[5], 0, NMSTune::MAX_DUTY, duty))
		return "expected \"voice <0-3> volume <0-15> duty <0-3> <on|off>\"";
	if (voiceGiven[voice])
		return "voice " + words[1] + " is set twice";
	voiceGiven[voice] = true;
	tune.volume[voice] = (uint32_t)volume;
	tune.duty[voice] = (uint32_t)duty;
	uint8_t const bit = (uint8_t)(1u << voice);
	// Changes this voice's bit alone: for voice 2 the bit is 4, and "off" turns a mask of 0xFF
	// into 0xFB.
	tune.voiceMask = (uint8_t)(words[6] == "on" ? tune.voiceMask | bit : tune.voiceMask & ~bit);
	return std::string();
}

std::string TuneSource::ReadLoop(const Words& words)
{
	long index = 0;
	// The upper bound keeps the cast to 32 bits exact where long is wider; Parse compares the
	// index with the number of events later.
	if (words.size() != 2 || !SourceWords::ReadInteger(words[1], -1, INT32_MAX, index))
		return "expected \"loop <event index, or -1 for the start>\"";
	if (loopGiven)
		return "the loop event is set twice";
	loopGiven = true;
	tune.loopEvent = (int32_t)index;
	return std::string();
}

std::string TuneSource::ReadEvent(const Words& words)
{
	NMSEvent event;
	if (words.size() < 4 || !TuneWords::ReadTime(words[0], event.time))
		return "expected \"<time> <voice> <note> <velocity> [bend <semitones>] [end|loop]\"";
	if (!TuneWords::ReadStatus(words[1], event.status))
		return "\"" + words[1] + "\" is no voice (0, 1, 2, drum, noise)";
	if (!TuneWords::ReadNote(words[2], event.note))
		return "\"" + words[2] + "\" is no note (C-1 to G9, 0 to 127, -)";
	if (!TuneWords::ReadVelocity(words[3], event.velocity))
		return "\"" + words[3] + "\" is no velocity (0 to 127, -)";
	std::string const problem = ReadEventOptions(words, event);
	if (!problem.empty())
		return problem;
	// Equal times pass, so several voices can start together. The event is stored only after this
	// test, which keeps the list in order of time.
	if (tune.events.count > 0 && event.time < tune.events[tune.events.count - 1].time)
		return "the event is earlier than the one before";
	tune.events.push(event);
	return std::string();
}

std::string TuneSource::ReadEventOptions(const Words& words, NMSEvent& event)
{
	bool bendGiven = false;
	bool controlGiven = false;
	for (size_t i = 4; i < words.size(); ++i)
	{
		const std::string& word = words[i];
		// Whether another word follows, asked before ++i steps onto it. In "bend 0.5 loop" the
		// value is taken at word 5 and the loop goes on with word 6.
		bool const valued = i + 1 < words.size();
		if (word == "bend")
		{
			if (bendGiven || !valued || !TuneWords::ReadBend(words[++i], event.bend))
				return "expected one \"bend <semitones>\", -2 to 1.96875 in steps of 1/32";
			bendGiven = true;
			continue;
		}
		if (controlGiven)
			return "an event has one of end, loop and control";
		controlGiven = true;
		if (word == "end")
			event.control = NMSEvent::CONTROL_END;
		else if (word == "loop")
			event.control = NMSEvent::CONTROL_LOOP;
		else if (word != "control" || !valued || !TuneWords::ReadByte(words[++i], event.control))
			return "cannot read \"" + word + "\"";
	}
	return std::string();
}

std::string TuneSource::EventLine(const NMSEvent& event)
{
	std::string line = SourceWords::FloatText(event.time) + " " + TuneWords::Status(event.status) + " " +
	                   TuneWords::Note(event.note, event.status == NMSEvent::STATUS_DRUM) + " " +
	                   TuneWords::Velocity(event.velocity);
	if (event.bend != 0)
		line += " bend " + TuneWords::Bend(event.bend);
	// Control values without a word of their own are printed as "control" and a number, which
	// ReadEventOptions takes back; 0 is left out, like a bend of 0.
	if (event.control == NMSEvent::CONTROL_END)
		line += " end";
	else if (event.control == NMSEvent::CONTROL_LOOP)
		line += " loop";
	else if (event.control != 0)
		line += " control " + TuneWords::Byte(event.control);
	return line + "\n";
}

std::string TuneSource::Write(const NMSTune& tune)
{
	std::string text;
	for (int v = 0; v < NMSTune::VOICES; ++v)
		text += "voice " + std::to_string(v) + " volume " + std::to_string(tune.volume[v]) + " duty " +
		        std::to_string(tune.duty[v]) + ((tune.voiceMask >> v) & 1 ? " on\n" : " off\n");
	text += "loop " + std::to_string(tune.loopEvent) + "\n";
	// WordsOf finds no words in this line, so Parse passes over it when a printed tune is read
	// again.
	text += "# time voice note velocity [bend <semitones>] [end|loop]\n";
	for (const NMSEvent& event : tune.events)
		text += EventLine(event);
	return text;
}
