#pragma once

#include <string>
#include <vector>

class SourceLines;

// A playtest script: one event a line, "<frame> <what> ...", frames of the engine counted from the
// program's first, never going backwards. Keys are X key names ("Return", "Escape", "a"), pad
// buttons SDL's controller names ("a", "start", "dpdown"), clicks points of the 1024 x 768 menu
// space, routes recordings beside the script, shots plain names.
class PlaytestScript
{
public:
	struct Event
	{
		enum class Kind
		{
			Key,
			Click,
			Pad,
			Type,
			Play,
			Shot,
			Quit,
		};
		int frame = 0;
		Kind kind = Kind::Quit;
		// The X key symbol or the SDL controller button.
		unsigned long code = 0;
		bool down = false;
		float x = 0.0f;
		float y = 0.0f;
		// The text typed, the route's path or the shot's name.
		std::string text;
	};

	static constexpr float MENU_WIDTH = 1024.0f;
	static constexpr float MENU_HEIGHT = 768.0f;

	// False, with the error "path:line: why", for a file that cannot be read or a line refused.
	bool Read(const std::string& path);
	const std::string& Error() const { return error; }
	const std::vector<Event>& Events() const { return events; }
	// The frame of the last event; -1 for a script without any.
	int LastFrame() const { return events.empty() ? -1 : events.back().frame; }

private:
	// The event of the kind from its own words, those after the frame and the kind; a typed text is
	// one word, as written.
	bool ReadEvent(SourceLines& source, int line, const std::string& kind, const std::vector<std::string>& words,
	               Event& event) const;

	std::vector<Event> events;
	std::string error;
	// Routes are named relative to the script's folder.
	std::string folder;
};
