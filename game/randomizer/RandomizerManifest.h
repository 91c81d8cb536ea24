#pragma once

#include <cstdint>

#include "NINIFile.h"
#include "NString.h"

// "KRV_RndMnfst.txt": for each item location, named by its eight hexadecimal digits, what reaching
// it takes and where it lies. A location without a section never receives a key item.
class RandomizerManifest
{
public:
	static constexpr const char* FILE_NAME = "KRV_RndMnfst.txt";

	// One location's section; a key the section lacks reads as empty text (Reqs as 0).
	struct Entry
	{
		uint32_t reqs = 0;
		NString location;
		NString minimapName;
	};

	// Through the content sources; a missing file leaves the manifest empty.
	void Load();
	// The same from text in memory.
	void Build(const char* text, int length);
	// False when the manifest has no section for the digits.
	bool Find(const char* digits, Entry& entry) const;

	// What of a Location value follows the region name in a critical path line: from the character
	// before its first "{" on, so "Ledge {X=3,Y=5}" gives " {X=3,Y=5}". A value that begins with "{"
	// is kept whole, and one without "{" follows a blank whole.
	static NString LocationTail(const NString& location);

private:
	NINIFile file;
};
