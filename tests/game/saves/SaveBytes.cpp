/*
 * Builds save-file bytes without the store's writer, so tests can state wrong versions, counts and
 * lengths; numbers are written low byte first whatever the machine.
 */
#include "SaveBytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DefinitionXml.h"
#include "NDefFile.h"

std::string U16(uint16_t value)
{
	return std::string{(char)(value & 0xFF), (char)(value >> 8)};
}

std::string U32(uint32_t value)
{
	return U16((uint16_t)value) + U16((uint16_t)(value >> 16));
}

std::string SaveHeader(int major, int minor, int32_t count)
{
	return ".nsd" + U16((uint16_t)major) + U16((uint16_t)minor) + U32((uint32_t)count);
}

std::string CookedNode(const NDefFileNode& node)
{
	char* bytes = nullptr;
	size_t size = 0;
	FILE* stream = open_memstream(&bytes, &size);
	NDefFile::SaveCooked_Node(stream, node);
	// Closing the stream is what makes the buffer and its size final; the buffer must then be
	// freed.
	fclose(stream);
	std::string cooked(bytes, size);
	free(bytes);
	return cooked;
}

NDefFileNode SavedNode(const char* childrenXml)
{
	const std::string xml = std::string("<Saved>") + childrenXml + "</Saved>";
	NDefFileNode node = DefinitionXml(xml.c_str());
	// The wrapper element exists for parsing only; stored nodes carry the null name.
	node.Name = NHashedString();
	return node;
}
