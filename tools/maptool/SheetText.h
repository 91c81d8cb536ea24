#pragma once

#include <string>

struct PerPaletteDatum;

// A tile sheet's data as its canonical text (see SheetSource), which builds the same three files
// again: the collision grid, a line per animated tile, then each custom tile with its states.
// What the files hold but the build refuses (a tile without frames, a period of 0) is written
// as it is, for the build to name.
class SheetText
{
public:
	// False, with the reason, when some part of the sheet has no text form.
	static bool Write(const PerPaletteDatum& sheet, std::string& text, std::string& error);

private:
	static bool PutCollision(const PerPaletteDatum& sheet, std::string& text, std::string& error);
	static bool PutName(const char* what, const char* name, std::string& text, std::string& error);
	static bool PutProperties(const char* what, const char* properties, std::string& text,
	                          std::string& error);
};
