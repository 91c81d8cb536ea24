#pragma once

#include "NUtilVector.h"

class NHashedString;

// The engine's text: an owned, NUL-terminated UTF-8 byte string that caches its
// byte length, its perceived length (characters a reader sees, an inline-image
// marker counting as one) and whether it is plain ASCII. A text short enough lives
// inside the string itself, so most names and values never reach the heap; a longer
// one has a buffer of its own. Changes build the new text before the old one goes;
// derived texts come back as new strings. Moving a string moves a long text's buffer
// with it, while a short text is copied into the string moved to; so a string is
// never moved as raw bytes (QuickSort swaps so: sort pointers to strings instead).
class NString
{
public:
	NString() { init_empty(); }
	NString(NString const& other);
	NString(NString&& other) noexcept;
	NString(NHashedString const& name);
	NString(char const* source, int count = -1);
	virtual ~NString();

	void free();
	void init_empty()
	{
		text = text_null;
		byteLength = 0;
		charCount = 0;
		asciiState = 0;
	}
	int Copy(char*& destination) const;
	static void SafeStringDelete(char const* buffer);

	// Never null, also for a freed string.
	char const* GetText() const { return text ? text : text_null; }

	NString operator=(NString const& other);
	NString& operator=(NString&& other) noexcept;
	NString operator=(NHashedString const& name);
	NString operator=(char const* source);
	NString operator+=(NString const& other);
	NString operator+=(NHashedString const& name);
	NString operator+=(char const* source);

	NString operator+(NString const& other) const;
	NString operator+(NHashedString const& name) const;
	NString operator+(char const* source) const;

	bool operator==(NString const& other) const;
	bool operator==(NHashedString const& name) const;
	bool operator==(char const* other) const;
	bool operator^(NString const& other) const;
	bool operator^(NHashedString const& name) const;
	bool operator^(char const* other) const;
	bool operator!=(NString const& other) const;
	bool operator!=(NHashedString const& name) const;
	bool operator!=(char const* other) const;
	// Byte order, so that strings can key the engine's ordered maps.
	bool operator<(NString const& other) const;

	NString Left(int count) const;
	NString Right(int count) const;
	NString Mid(unsigned int start, unsigned int count) const;
	NString Trimmed() const;

	int Find(NString const& searched, unsigned int start) const;
	int Split(NString const& separator, NUtilVector<NString>& parts) const;
	NString Replace(NString const& searched, NString const& replacement) const;
	NString GetStripped(NString unwanted) const;
	NString GetStrippedNonalphanumeric() const;
	NString GetUpper() const;
	NString GetLower() const;
	NString StripBlockComments() const;
	NString StripLineComments() const;
	static NString ResolveEscapeChars(NString const& source);
	static NString ResolveMarkup(NString const& source);

	int GetInt() const;
	float GetFloat() const;
	bool GetBool() const;

	int CalcPercLen(int bytes) const;
	int PercToRealLen(int characters) const;
	void ResolveAll();

	// Tokenizer of the logic language.
	int Tokenize(NUtilVector<NString>& tokens) const;
	void HandleTokenChunk(NUtilVector<NString>& tokens) const;
	static void HandleTokenWord(char*& cursor, NUtilVector<NString>& tokens);
	static void HandleTokenNumber(char*& cursor, NUtilVector<NString>& tokens);
	static void HandleTokenSymbol(char*& cursor, NUtilVector<NString>& tokens);
	static void HandleTokenString(char*& cursor, NUtilVector<NString>& tokens);
	static void HandleTokenEntity(char*& cursor, NUtilVector<NString>& tokens);
	static void SeedSymbols(NUtilVector<NString> symbols);
	static void SeedStandardSymbols();
	static int SortSymbols(NString const* first, NString const* second, void* context);

	static char* const text_null;
	static NUtilVector<NString> Symbols;

	char* text;
	int byteLength;
	int charCount;
	int asciiState;

private:
	// Bytes of text kept inside the string, its NUL included.
	static constexpr int INLINE_BYTES = 20;

	enum class Counting
	{
		Count,
		Skip
	};
	static NString FromBytes(char const* bytes, int count, Counting counting);
	void CopyIn(char const* bytes, int count, Counting counting = Counting::Count);
	char* RoomFor(int count);
	void TakeText(char* room, int count, Counting counting = Counting::Count);
	void ReleaseText();
	void TakeOver(NString& other);
	void AssignBytes(char const* bytes, int count);
	void AppendBytes(char const* bytes, int count);
	NString JoinedAsCText(char const* right) const;
	NString NumberText() const;
	NString StrippedComments(char const* open, char const* close, bool keepClose) const;
	template <class Step> NString Transformed(Step step) const;
	void AppendMarker(NString const& span);
	int ByteLength() const { return byteLength > 0 ? byteLength : 0; }

	char local[INLINE_BYTES];
};
