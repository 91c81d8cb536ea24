#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "NPackFile.h"
#include "TestFiles.h"

// Packs for tests: built by the engine's own writer, or byte by byte for malformed ones.
namespace PackFixtures
{
using Entries = std::vector<std::pair<std::string, std::string>>;

inline bool BuildPack(const std::string& path, const Entries& entries)
{
	NPackFile pack;
	bool ok = pack.OpenForWrite(path.c_str());
	for (const auto& [name, bytes] : entries)
	{
		ok = ok && pack.AddEntryFromData(name.c_str(), bytes.data(), (int)bytes.size());
	}
	return pack.Close() && ok;
}

inline std::string U16(uint16_t value)
{
	return std::string{(char)(value & 0xFF), (char)(value >> 8)};
}

inline std::string U32(uint32_t value)
{
	return U16((uint16_t)value) + U16((uint16_t)(value >> 16));
}

inline uint32_t U32At(const std::string& bytes, size_t at)
{
	uint32_t value = 0;
	for (int i = 3; i >= 0; --i)
	{
		value = (value << 8) | (unsigned char)bytes[at + i];
	}
	return value;
}

// The 16-byte header of the current form.
inline std::string Header(uint32_t directoryOffset, uint32_t directorySize)
{
	return std::string(".npk") + U16(2) + U16(0) + U32(directoryOffset) + U32(directorySize);
}

// One 256-byte directory entry; the name is padded with NULs to 248 bytes.
inline std::string DirEntry(const std::string& name, uint32_t offset, uint32_t size)
{
	std::string entry = name;
	entry.resize(248, '\0');
	return entry + U32(offset) + U32(size);
}
} // namespace PackFixtures
