/*
 * Turns a script's text into a list of checked events, so that the player of the script need not
 * check them again. Read goes line by line: it checks the frame number and its order, splits off
 * the words after the kind, and lets ReadEvent fill in the event by the command table. The first
 * refused line stops the reading, and its message is kept for Error(). Key and button names are
 * resolved to their codes here, before the game plays any of them.
 */
#include "PlaytestScript.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <climits>
#include <filesystem>

#include "NFileHelpers.h"
#include "SourceLines.h"
#include "SourceWords.h"

namespace
{
using Kind = PlaytestScript::Event::Kind;

struct Command
{
	const char* name;
	Kind kind;
	// The words after the kind; -1: the rest of the line, at least one word.
	int words;
};

// ReadEvent checks the word count against this table before its cases index the words, so a case
// must not read more words than its entry asks for.
const Command COMMANDS[] = {
    {"key", Kind::Key, 2},   {"click", Kind::Click, 2}, {"pad", Kind::Pad, 2},   {"type", Kind::Type, -1},
    {"play", Kind::Play, 1}, {"shot", Kind::Shot, 1},   {"quit", Kind::Quit, 0},
};

// Any word but "down" leaves down false; the result tells "up" from a word that is neither.
bool ReadDirection(const std::string& word, bool& down)
{
	down = word == "down";
	return down || word == "up";
}

// A shot's name becomes a file name: letters, digits, "-" and "_" only.
bool PlainName(const std::string& name)
{
	// With no slash or dot allowed, a name such as "a/b" is refused and a shot stays directly in
	// the shots folder.
	for (char c : name)
		if (!(std::isalnum((unsigned char)c) || c == '-' || c == '_'))
			return false;
	return !name.empty();
}

// The text after the first two words of the line, as written.
std::string RestAfterTwoWords(const std::string& text)
{
	// For "12 type Hello  you" the position goes to 2, after the frame, then to 7, after the kind;
	// the rest is "Hello  you" with its inner double space kept. For "12 quit" the second search
	// finds nothing, npos, and the rest is empty.
	size_t at = 0;
	for (int word = 0; word < 2; ++word)
	{
		at = text.find_first_not_of(" \t", at);
		at = text.find_first_of(" \t", at);
	}
	return SourceWords::Trim(at == std::string::npos ? "" : text.substr(at));
}
} // namespace

bool PlaytestScript::Read(const std::string& path)
{
	// A second Read starts afresh. After a failure the events of the lines before the refused one
	// remain, so the result must be checked before Events() is used.
	events.clear();
	folder = std::filesystem::path(path).parent_path().string();
	SourceLines source;
	bool read = source.Read(path);
	SourceLines::Line line;
	while (read && source.Next(line))
	{
		const std::vector<std::string> words = SourceWords::Split(line.text);
		long frame = 0;
		if (!SourceWords::ReadInteger(words[0], 0, INT_MAX, frame))
			read = source.Fail(line.number, "\"" + words[0] + "\" is no frame number");
		else if (!events.empty() && frame < events.back().frame)
			read = source.Fail(line.number, "frame " + words[0] + " comes before frame " +
			                                    std::to_string(events.back().frame) + " of an earlier line");
		else if (words.size() < 2)
			read = source.Fail(line.number, "an event needs a kind after its frame");
		else
		{
			Event event;
			event.frame = (int)frame;
			const std::string typed = RestAfterTwoWords(line.text);
			// A typed text is passed on as one word, because joining the split words would lose
			// its spacing. An empty one gives no words at all, which the count check then refuses.
			const std::vector<std::string> rest =
			    words[1] != "type" ? std::vector<std::string>(words.begin() + 2, words.end())
			    : typed.empty()    ? std::vector<std::string>()
			                       : std::vector<std::string>{typed};
			read = ReadEvent(source, line.number, words[1], rest, event);
			if (read)
				events.push_back(event);
		}
	}
	error = source.Error();
	return read;
}

bool PlaytestScript::ReadEvent(SourceLines& source, int line, const std::string& kind,
                               const std::vector<std::string>& words, Event& event) const
{
	const Command* command = SourceWords::Named(COMMANDS, kind);
	if (!command)
		return source.Fail(line, "\"" + kind + "\" is no event (key, click, pad, type, play, shot or quit)");
	if ((command->words >= 0 && (int)words.size() != command->words) || (command->words < 0 && words.empty()))
		return source.Fail(line, "\"" + kind + "\" takes " +
		                             (command->words < 0 ? std::string("a text") : std::to_string(command->words) +
		                                                                               " word(s)") +
		                             " after it");
	event.kind = command->kind;
	switch (command->kind)
	{
	case Kind::Key:
		event.code = XStringToKeysym(words[0].c_str());
		if (event.code == NoSymbol)
			return source.Fail(line, "\"" + words[0] + "\" is no key");
		if (!ReadDirection(words[1], event.down))
			return source.Fail(line, "a key goes \"down\" or \"up\", not \"" + words[1] + "\"");
		return true;
	case Kind::Pad:
	{
		const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(words[0].c_str());
		if (button == SDL_CONTROLLER_BUTTON_INVALID)
			return source.Fail(line, "\"" + words[0] + "\" is no pad button");
		// The invalid button is refused above, before the cast to an unsigned type; PlaytestGame
		// casts the code back to int for the pad.
		event.code = (unsigned long)button;
		if (!ReadDirection(words[1], event.down))
			return source.Fail(line, "a pad button goes \"down\" or \"up\", not \"" + words[1] + "\"");
		return true;
	}
	case Kind::Click:
		if (!SourceWords::ReadFloat(words[0], event.x) || !SourceWords::ReadFloat(words[1], event.y))
			return source.Fail(line, "a click needs two numbers");
		// The far edges are outside: x 1023.5 is taken, 1024 is refused.
		if (event.x < 0.0f || event.x >= MENU_WIDTH || event.y < 0.0f || event.y >= MENU_HEIGHT)
			return source.Fail(line, "the click at " + words[0] + ", " + words[1] +
			                             " lies outside the menu space of 1024 x 768");
		return true;
	case Kind::Play:
		// Joining paths this way means that an absolute route name replaces the folder instead of
		// being added to it.
		event.text = (std::filesystem::path(folder) / words[0]).string();
		if (!FileExists(event.text.c_str()))
			return source.Fail(line, "the route \"" + words[0] + "\" is not beside the script");
		return true;
	case Kind::Shot:
		if (!PlainName(words[0]))
			return source.Fail(line, "a shot's name is letters, digits, \"-\" and \"_\", not \"" + words[0] + "\"");
		event.text = words[0];
		return true;
	case Kind::Type:
		event.text = words[0];
		return true;
	case Kind::Quit:
		return true;
	}
	return true;
}
