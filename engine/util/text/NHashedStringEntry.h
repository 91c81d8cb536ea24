#pragma once

// One interned name in a bucket's chain.
class NHashedStringEntry
{
public:
	// Longest text stored; longer names are cut to it.
	static constexpr unsigned int MaxLength = 255;

	NHashedStringEntry* next = nullptr;
	char* text = nullptr;

	explicit NHashedStringEntry(char const* source)
	{
		unsigned int length = 0;
		while (length < MaxLength && source[length])
			++length;
		text = new char[length + 1];
		for (unsigned int i = 0; i < length; ++i)
			text[i] = source[i];
		text[length] = '\0';
	}

	~NHashedStringEntry() { delete[] text; }

	// The text as it would be stored: the text itself, or its first MaxLength bytes copied into cut.
	static char const* StoredForm(char const* text, char (&cut)[MaxLength + 1])
	{
		unsigned int length = 0;
		while (length < MaxLength && text[length])
			++length;
		if (!text[length])
			return text;
		for (unsigned int i = 0; i < length; ++i)
			cut[i] = text[i];
		cut[length] = '\0';
		return cut;
	}

	NHashedStringEntry(NHashedStringEntry const&) = delete;
	NHashedStringEntry& operator=(NHashedStringEntry const&) = delete;
};
