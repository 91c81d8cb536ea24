// libFuzzer target: any text given to the INI parser and the INI file object must
// parse without fault and never be read past its length.

#include "NINIFile.h"
#include "NINIFileParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const char* text = reinterpret_cast<const char*>(data);
	NINITextMap map;
	NINIFileParser parser;
	parser.ParseINIFileTextToMap(text, (int)size, map);
	NINIFile file;
	file.BuildINIFile(text, (int)size, true, false);
	return 0;
}
