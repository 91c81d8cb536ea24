/*
 * Writes control bindings to a binary file and reads them back from bytes in memory: a header,
 * then groups, their controls and each control's inputs, with lengths and counts in front as
 * little-endian words. Check and ApplyTo make the same walk over the bytes, the first without a
 * registry, and a null result means nothing was refused. ApplyTo changes the registry while it
 * reads and drops any refusal, so Check has to come first if a damaged file is to change nothing.
 */
#include "NBindingsFile.h"

#include <cstring>

#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NDefinedInput.h"
#include "NFileHelpers.h"
#include "NNamedControl.h"
#include "NStringMgr.h"

namespace
{
const char TAG[4] = {'x', 'b', 'n', 'd'};
// The tag of the first version, which held no version word.
const char FIRST_VERSION_TAG[4] = {'.', 'b', 'n', 'd'};
const char ENGINE_TAG[4] = {'q', 'e', 'l', 't'};
// A file of another version is not refused; it is passed over as holding no bindings.
const int32_t VERSION = 3;
// A group or control record holds at least its name length, one NUL and its count.
const long LEAST_RECORD_SIZE = 9;
// Three words of 4 bytes: kind, source and code.
const long INPUT_SIZE = 12;

bool WriteName(FILE* file, NHashedString name)
{
	const char* text = name.getString();
	// The NUL is counted and written too, so "Jump" is stored as length 5 and 5 bytes, which
	// ReadName checks.
	const size_t length = strlen(text) + 1;
	return WriteLittleU32(file, (uint32_t)length) && fwrite(text, 1, length, file) == length;
}

bool WriteInput(FILE* file, const NDefinedInput& input)
{
	uint32_t code = (uint32_t)input.code;
	if (input.kind == NDefinedInput::Kind_Axis)
	{
		// An axis stores the bits of its direction in place of a code; +1 becomes 3f800000.
		memcpy(&code, &input.direction, sizeof(code));
	}
	return WriteLittleU32(file, (uint32_t)input.kind) && WriteLittleU32(file, (uint32_t)input.source) &&
	       WriteLittleU32(file, code);
}
} // namespace

// The bytes are not copied, so they must outlive this object and the names read from it. Null
// bytes or a size of 0 or less count as size 0, which ReadHeader refuses.
NBindingsFile::NBindingsFile(const char* bytes, long size)
    : bytes((const unsigned char*)bytes), size(bytes && size > 0 ? size : 0)
{
}

const char* NBindingsFile::Check()
{
	return Walk(nullptr);
}

void NBindingsFile::ApplyTo(NControlConfig& registry)
{
	Walk(&registry);
}

bool NBindingsFile::Write(FILE* file, const NControlConfig& registry)
{
	// Once a write fails, && skips the writes that follow while the loops run out, and what was
	// written so far stays in the file.
	bool written = fwrite(TAG, 1, sizeof(TAG), file) == sizeof(TAG) &&
	               WriteLittleU32(file, (uint32_t)VERSION) &&
	               fwrite(ENGINE_TAG, 1, sizeof(ENGINE_TAG), file) == sizeof(ENGINE_TAG) &&
	               WriteLittleU32(file, registry.groups.count);
	for (const NControlGroup* group : registry.groups)
	{
		written = written && WriteName(file, group->name) && WriteLittleU32(file, group->controls.count);
		for (const NNamedControl* control : group->controls)
		{
			written = written && WriteName(file, control->name) && WriteLittleU32(file, control->input.count);
			for (const NDefinedInput& input : control->input)
			{
				written = written && WriteInput(file, input);
			}
		}
	}
	return written;
}

const char* NBindingsFile::Walk(NControlConfig* registry)
{
	// Reset here so that one object can be checked and then applied.
	at = 0;
	holdsBindings = false;
	const char* refusal = ReadHeader();
	if (refusal || !holdsBindings)
	{
		return refusal;
	}
	int32_t groups = 0;
	if ((refusal = ReadCount(groups, LEAST_RECORD_SIZE, "groups")))
	{
		return refusal;
	}
	for (int32_t g = 0; g < groups; ++g)
	{
		const char* group = nullptr;
		int32_t controls = 0;
		if ((refusal = ReadName(group)) || (refusal = ReadCount(controls, LEAST_RECORD_SIZE, "controls")))
		{
			return Text("group %d of %d: %s", g + 1, groups, refusal);
		}
		for (int32_t c = 0; c < controls; ++c)
		{
			if ((refusal = ReadControl(group, registry)))
			{
				return Text("group %d of %d, control %d of %d: %s", g + 1, groups, c + 1, controls, refusal);
			}
		}
	}
	// Bytes after the last group are ignored.
	return nullptr;
}

// The version and engine tag are read only as far as the tag asks; the tag itself is not
// compared with this engine's.
const char* NBindingsFile::ReadHeader()
{
	if (size < (long)sizeof(TAG))
	{
		return Text("its %ld bytes are too few for its tag", size);
	}
	at = sizeof(TAG);
	if (memcmp(bytes, FIRST_VERSION_TAG, sizeof(FIRST_VERSION_TAG)) == 0)
	{
		return nullptr;
	}
	uint32_t version = 0;
	if (!ReadWord(version))
	{
		return "it ends inside its version";
	}
	if ((int32_t)version != VERSION)
	{
		return nullptr;
	}
	if (size - at < (long)sizeof(ENGINE_TAG))
	{
		return "it ends inside its engine tag";
	}
	// Another engine's tag is no refusal either; Walk then stops without reading groups.
	holdsBindings = memcmp(bytes + at, ENGINE_TAG, sizeof(ENGINE_TAG)) == 0;
	at += sizeof(ENGINE_TAG);
	return nullptr;
}

// The control's bindings are replaced only when the registry has the group and the control.
const char* NBindingsFile::ReadControl(const char* group, NControlConfig* registry)
{
	const char* control = nullptr;
	int32_t inputs = 0;
	const char* refusal = nullptr;
	if ((refusal = ReadName(control)) || (refusal = ReadCount(inputs, INPUT_SIZE, "inputs")))
	{
		return refusal;
	}
	if (registry)
	{
		// Clearing comes before the inputs are read, so a count of 0 leaves the control unbound
		// and a refusal midway leaves only the inputs added so far.
		registry->RemoveAllInputsFromControlInGroup(NHashedString(group), NHashedString(control));
	}
	for (int32_t i = 0; i < inputs; ++i)
	{
		NDefinedInput input;
		if ((refusal = ReadInput(input)))
		{
			return Text("input %d of %d: %s", i + 1, inputs, refusal);
		}
		if (registry)
		{
			registry->AddInputForControl(NHashedString(group), NHashedString(control), input);
		}
	}
	return nullptr;
}

bool NBindingsFile::ReadWord(uint32_t& word)
{
	// The position never passes size, so the difference cannot be negative; a failed read moves
	// nothing.
	if (size - at < 4)
	{
		return false;
	}
	word = LoadLittleU32(bytes + at);
	at += 4;
	return true;
}

const char* NBindingsFile::ReadName(const char*& name)
{
	const long start = at;
	uint32_t word = 0;
	if (!ReadWord(word))
	{
		return Text("it ends inside the name length at byte %ld", start);
	}
	const int32_t length = (int32_t)word;
	// A stored length of 80000000 hex or more turns negative and is refused here, before it can be
	// used as an offset.
	if (length <= 0)
	{
		return Text("the name length %d at byte %ld is 0 or less", length, start);
	}
	if (length > size - at)
	{
		return Text("the name of %d bytes at byte %ld runs past the end of the file", length, start);
	}
	if (bytes[at + length - 1] != 0)
	{
		return Text("the name of %d bytes at byte %ld does not end with its NUL", length, start);
	}
	name = (const char*)bytes + at;
	at += length;
	return nullptr;
}

const char* NBindingsFile::ReadCount(int32_t& count, long leastSize, const char* what)
{
	const long start = at;
	uint32_t word = 0;
	if (!ReadWord(word))
	{
		return Text("it ends inside the count of %s at byte %ld", what, start);
	}
	count = (int32_t)word;
	// Dividing avoids the overflow a product could have, and bounds the caller's loop: with 90
	// bytes left and 9 a record, a count of 10 passes and 11 is refused.
	if (count < 0 || count > (size - at) / leastSize)
	{
		return Text("its %d %s at byte %ld cannot fit in the %ld bytes left", count, what, start, size - at);
	}
	return nullptr;
}

const char* NBindingsFile::ReadInput(NDefinedInput& input)
{
	const long start = at;
	uint32_t kind = 0;
	uint32_t source = 0;
	uint32_t code = 0;
	if (!ReadWord(kind) || !ReadWord(source) || !ReadWord(code))
	{
		return Text("it ends inside the input at byte %ld", start);
	}
	input.kind = (int32_t)kind;
	input.source = (int32_t)source;
	input.code = (int32_t)code;
	if (input.kind != NDefinedInput::Kind_Button && input.kind != NDefinedInput::Kind_Axis)
	{
		return Text("the input at byte %ld is of kind %d, neither a button (1) nor an axis (2)", start,
		            input.kind);
	}
	if (!input.HasKnownSource())
	{
		return Text("the %s input at byte %ld comes from source %d, which no device has",
		            input.kind == NDefinedInput::Kind_Button ? "button" : "axis", start, input.source);
	}
	if (input.kind == NDefinedInput::Kind_Button)
	{
		return nullptr;
	}
	float direction = 0.0f;
	memcpy(&direction, &code, sizeof(direction));
	// A NaN differs from both values, so it is refused as well.
	if (direction != 1.0f && direction != -1.0f)
	{
		return Text("the axis input at byte %ld points %g (bits %08x), neither +1 nor -1", start,
		            (double)direction, code);
	}
	input.direction = direction;
	return nullptr;
}
