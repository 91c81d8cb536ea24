#pragma once

// An interned name: a 32-bit id, position << 10 | bucket, into the process-wide
// NHashedStringTable. Equal names have equal ids; names order by the signed id,
// not alphabetically. Ids are valid within one run only.
class NHashedString
{
public:
	int id;

	// The null name.
	NHashedString();

	// Interns a text, ignoring ASCII case unless asked; a null text gives the null name.
	NHashedString(char const* text, bool caseSensitive = false);

	~NHashedString() {}

	// The stored text of the id, or null when no entry has it.
	char* getString() const;

	bool operator==(NHashedString const& other) const { return id == other.id; }

	bool operator!=(NHashedString const& other) const { return id != other.id; }

	bool operator<(NHashedString const& other) const { return id < other.id; }
};

// "NULL", interned before any other name; its id is 320.
extern NHashedString const gNullStr;
