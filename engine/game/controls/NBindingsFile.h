#pragma once

#include <cstdint>
#include <cstdio>

class NControlConfig;
class NDefinedInput;

// The player's bindings as "ControlBindings.bnd" holds them: every group of the registry and
// every control of a group in order, each control with its bound inputs. Words are 32-bit
// little-endian; a name is counted with the NUL that ends it; an input is its kind, its source
// and its code, or for an axis the bits of its direction. The file is outside input: reading
// checks every count and length against the bytes left and refuses a damaged file whole,
// before anything of it is applied.
class NBindingsFile
{
public:
	// The bytes stay the caller's and must outlive the reader.
	NBindingsFile(const char* bytes, long size);

	// Null when the file reads whole, or stops at a header of another version or engine;
	// otherwise why it is refused, as scratch text.
	const char* Check();
	// Whether the header is this engine's current one, so that there are bindings to apply.
	bool HoldsBindings() const { return holdsBindings; }
	// Gives every control the file names exactly the file's inputs; for a checked file only.
	void ApplyTo(NControlConfig& registry);

	static bool Write(FILE* file, const NControlConfig& registry);

private:
	const unsigned char* bytes;
	long size;
	long at = 0;
	bool holdsBindings = false;

	// Reads the whole file, applying each control record as it is read when a registry is given.
	const char* Walk(NControlConfig* registry);
	const char* ReadHeader();
	const char* ReadControl(const char* group, NControlConfig* registry);
	bool ReadWord(uint32_t& word);
	const char* ReadName(const char*& name);
	// A count of records of at least leastSize bytes each, which must fit in the bytes left.
	const char* ReadCount(int32_t& count, long leastSize, const char* what);
	const char* ReadInput(NDefinedInput& input);
};
