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

	NHashedStringEntry(NHashedStringEntry const&) = delete;
	NHashedStringEntry& operator=(NHashedStringEntry const&) = delete;
};
