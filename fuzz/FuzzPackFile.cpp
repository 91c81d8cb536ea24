// libFuzzer target: any bytes opened as a content pack must be refused or give every entry and the
// listing without fault.

#include "FuzzFiles.h"
#include "NPackFile.h"
#include "NString.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("input.npk", data, size);
	NPackFile pack;
	if (!pack.OpenForRead(path.c_str()))
		return 0;
	for (int index = 0; index < pack.GetNumEntries(); ++index)
	{
		char* name = nullptr;
		int length = 0;
		pack.GetEntryDetails(index, name, length);
		void* bytes = nullptr;
		if (name && pack.GetEntry(name, bytes, length))
			delete[] static_cast<char*>(bytes);
		delete[] name;
		pack.GetEntry(index, bytes, length);
		delete[] static_cast<char*>(bytes);
	}
	NUtilVector<NString> names;
	pack.ListFiles(names, "*");
	pack.ListFiles(names, "*.xml");
	return 0;
}
