// libFuzzer target: any text given to the XML parser and the definition builder must
// parse without fault and never be read past its length.

#include "NDefFile.h"
#include "NXMLFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	NXMLFile file;
	NXMLFile::ParseTreesFromText(file.Trees, reinterpret_cast<const char*>(data), (int)size, nullptr);
	NDefFileNode root;
	NDefFile::BuildFromXMLFile_TreeArray(root, file.Trees);
	return 0;
}
