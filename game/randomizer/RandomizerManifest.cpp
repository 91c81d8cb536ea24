/*
 * Reads the location manifest as an INI file and copies single sections out of it. Load or Build
 * must come before Find, which leaves the caller's entry untouched when it returns false.
 */
#include "RandomizerManifest.h"

#include <cstring>

#include "NMath.h"

void RandomizerManifest::Load()
{
	file.LoadINIFile(FILE_NAME, false, false, false);
}

void RandomizerManifest::Build(const char* text, int length)
{
	file.BuildINIFile(text, length, false, false);
}

bool RandomizerManifest::Find(const char* digits, Entry& entry) const
{
	static const NHashedString ReqsKey("Reqs"), LocationKey("Location"), MinimapKey("MinimapName");
	const auto* section = file.Entries.find(NHashedString(digits));
	if (!section)
		return false;
	const auto& keys = section->entry.value;
	entry.reqs = static_cast<uint32_t>(atox(keys[ReqsKey].GetText()));
	entry.location = keys[LocationKey];
	entry.minimapName = keys[MinimapKey];
	return true;
}

NString RandomizerManifest::LocationTail(const NString& location)
{
	const int length = static_cast<int>(std::strlen(location.GetText()));
	const int brace = location.Find("{", 0);
	if (brace < 0)
		return length > 0 ? NString(" ") + location : NString();
	if (brace == 0)
		return location;
	// For "Ledge {X=3,Y=5}" the length is 15 and the brace is at 6, so 10 characters are taken
	// from index 5. A brace at 0 was handled above, as the start would be -1.
	return location.Mid(brace - 1, length - brace + 1);
}
