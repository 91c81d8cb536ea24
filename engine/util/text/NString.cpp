/*
 * Holds text in the object's local array or in a heap buffer; an empty string points at one shared
 * byte. Code that builds text asks RoomFor for space, fills it and passes it to TakeText, which
 * releases the old text, terminates the new one and sets the lengths. Slices, splits, replacements
 * and transforms return new strings made that way. Tokenize cuts the text at white space and
 * passes each chunk to the HandleToken methods, which find symbols only once Symbols has been
 * seeded.
 */
#include "NString.h"

#include "NHashedString.h"
#include "NTextHelpers.h"
#include "QuickSort.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
// Shared by many strings, so it must not be written to, and SafeStringDelete has to skip it.
char sharedEmptyText[1] = {0};

unsigned char const ImageMarker = 0x7F;
// One marker byte, four bytes of set id and four of glyph id, as AppendMarker writes them.
int const ImageMarkerLength = 9;

bool IsWhiteSpace(unsigned char c)
{
	return c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsWordChar(char c)
{
	return IsLetter(c) || IsDigit(c) || c == '_';
}

char ToUpper(char c)
{
	return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

// Position after the character at pos: an inline-image marker spans 9 bytes, a
// UTF-8 sequence its lead byte and every continuation byte after it.
int NextCharacter(char const* bytes, int pos, int count)
{
	unsigned char const lead = static_cast<unsigned char>(bytes[pos]);
	if (lead == ImageMarker)
	{
		// May lie past count when a marker is cut short, so callers must not use the result as an
		// index unchecked.
		return pos + ImageMarkerLength;
	}
	++pos;
	if (lead >= 0x80)
	{
		while (pos < count && (static_cast<unsigned char>(bytes[pos]) & 0xC0) == 0x80)
		{
			++pos;
		}
	}
	return pos;
}

// Whether the eight bytes at bytes are each below 0x7F, so each is a character of its own.
bool EightPlainBytes(char const* bytes)
{
	// memcpy reads the word from any alignment. 0x7E + 1 = 0x7F leaves the top bit clear, while
	// 0x7F + 1 = 0x80 sets it. A carry out of 0xFF can disturb the next byte, but such a word is
	// rejected anyway by its own top bit.
	uint64_t word;
	std::memcpy(&word, bytes, sizeof word);
	// A byte of 0x7F reaches the top bit when one is added; one of 0x80 or above has it already.
	return (((word + 0x0101010101010101ull) | word) & 0x8080808080808080ull) == 0;
}

int CountCharacters(char const* bytes, int count)
{
	int characters = 0;
	int pos = 0;
	while (pos < count)
	{
		// pos is at a character boundary here, so eight plain bytes are eight characters. Ten
		// letters take one step of eight and two single ones.
		if (pos + 8 <= count && EightPlainBytes(bytes + pos))
		{
			characters += 8;
			pos += 8;
			continue;
		}
		pos = static_cast<unsigned char>(bytes[pos]) < ImageMarker ? pos + 1 : NextCharacter(bytes, pos, count);
		++characters;
	}
	return characters;
}

char* NewBuffer(int count)
{
	char* buffer = new char[count + 1];
	buffer[count] = 0;
	return buffer;
}

char* CopyBytes(char const* bytes, int count)
{
	char* buffer = NewBuffer(count);
	std::memcpy(buffer, bytes, count);
	return buffer;
}

int Clamp(int value, int low, int high)
{
	return value < low ? low : (value > high ? high : value);
}

// The id 320 becomes 0x40 0x01 0x00 0x00. Ids can thus put NUL bytes inside a text, and whatever
// reads such a text as C text stops there.
void WriteLittleEndian(char* destination, int value)
{
	unsigned int const bits = static_cast<unsigned int>(value);
	for (int i = 0; i < 4; ++i)
	{
		destination[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
	}
}

// "-.5" and ".5" start numbers; "-x" and a lone "." do not. A later byte is read only after the
// one before it matched, so the test stops at the terminator.
bool StartsNumber(char const* cursor)
{
	switch (cursor[0])
	{
	case '-':
		return IsDigit(cursor[1]) || (cursor[1] == '.' && IsDigit(cursor[2]));
	case '.':
		return IsDigit(cursor[1]);
	default:
		return IsDigit(cursor[0]);
	}
}

// Stops at the chunk's terminator, so nothing past it is read.
bool SymbolAt(char const* cursor, NString const& symbol)
{
	for (int i = 0; i < symbol.byteLength; ++i)
	{
		if (cursor[i] == 0 || cursor[i] != symbol.text[i])
		{
			return false;
		}
	}
	// An empty symbol must not match: HandleTokenSymbol would move the cursor by 0 and the chunk
	// would never end.
	return symbol.byteLength > 0;
}

// The next white-space byte outside quotes at or after p, or the terminator.
char const* ChunkEnd(char const* p, char& quote)
{
	// quote holds the open quote character, or 0, and is carried from call to call. Only the same
	// character closes it, so an apostrophe inside double quotes is plain text; an unclosed quote
	// runs to the terminator.
	for (; *p; ++p)
	{
		if (quote)
		{
			quote = (*p == quote) ? 0 : quote;
		}
		else if (*p == '"' || *p == '\'')
		{
			quote = *p;
		}
		else if (IsWhiteSpace(static_cast<unsigned char>(*p)))
		{
			break;
		}
	}
	return p;
}

// A token from the cursor through the next terminator byte, or through the end
// of the chunk when there is none.
void PushTokenThrough(char*& cursor, char terminator, NUtilVector<NString>& tokens)
{
	// Searching from the second byte keeps an opening quote from being found as its own end.
	char* end = std::strchr(cursor + 1, terminator);
	end = end ? end + 1 : cursor + std::strlen(cursor);
	tokens.push(NString(cursor, static_cast<int>(end - cursor)));
	cursor = end;
}

char const* const StandardSymbols[] = {
    ";",  "(",  ")",   "{",   "}",  "[",  "]",   "?",  ":",  "=", ",",  ".",  "+",  "-",  "*",  "/",  "%",
    "**", "+=", "-=",  "*=",  "/=", "%=", "**=", "++", "--", "&", "|",  "^",  "~",  "<<", ">>", "&=", "|=",
    "^=", "~=", "<<=", ">>=", "&&", "||", "^^",  "!",  "<",  ">", "!=", "<=", ">=", "==", "#"};
} // namespace

char* const NString::text_null = sharedEmptyText;
NUtilVector<NString> NString::Symbols;

NString::NString(NString const& other)
{
	// Must come first, as TakeText looks at text to decide what to release.
	init_empty();
	CopyIn(other.GetText(), other.ByteLength());
	asciiState = other.asciiState;
}

NString::NString(NString&& other) noexcept
    : byteLength(other.byteLength), charCount(other.charCount), asciiState(other.asciiState)
{
	// The lengths above are read before this call empties the source.
	TakeOver(other);
}

// An id without an entry gives a null source and so an empty string.
NString::NString(NHashedString const& name) : NString(name.getString()) {}

// A negative count takes the whole C text. Otherwise at most count bytes are taken, stopping at a
// NUL, whereas FromBytes takes exactly count bytes, NULs included.
NString::NString(char const* source, int count)
{
	init_empty();
	if (source)
	{
		CopyIn(source, static_cast<int>(count < 0 ? std::strlen(source) : strnlen(source, count)));
	}
}

NString::~NString()
{
	free();
}

void NString::free()
{
	ReleaseText();
	// Null text with lengths of -1 marks a freed string, which differs from an empty one; the
	// slicing methods test for it.
	text = nullptr;
	byteLength = -1;
	charCount = -1;
}

// Replaces the caller's buffer, which must be null, text_null or from new[]. It is deleted only
// after the copy is made; the caller owns the new one.
int NString::Copy(char*& destination) const
{
	char* const old = destination;
	destination = CopyBytes(GetText(), ByteLength());
	SafeStringDelete(old);
	return ByteLength();
}

void NString::SafeStringDelete(char const* buffer)
{
	if (buffer && buffer != text_null)
	{
		delete[] buffer;
	}
}

NString NString::FromBytes(char const* bytes, int count, Counting counting)
{
	NString result;
	result.CopyIn(bytes, count, counting);
	return result;
}

// Copies the bytes in as the text of a string that holds none yet.
void NString::CopyIn(char const* bytes, int count, Counting counting)
{
	char* const room = RoomFor(count);
	if (count > 0)
	{
		std::memcpy(room, bytes, count);
	}
	TakeText(room, count, counting);
}

// Room for count bytes and their NUL: inside this string when they fit, else a buffer of its own.
char* NString::RoomFor(int count)
{
	// Strictly less, because the NUL needs a byte too: INLINE_BYTES - 1 is the longest text kept
	// inside.
	return count < INLINE_BYTES ? local : NewBuffer(count);
}

// Makes the first count bytes of room, taken from RoomFor and filled, the text in place of the
// old one, which goes only now: the room may have been filled from it. Room larger than what was
// kept in it (a transform that dropped bytes) is let go when nothing was kept.
void NString::TakeText(char* room, int count, Counting counting)
{
	// They are the same when text already inside the object was extended in place; there is
	// nothing to release then.
	if (room != text)
	{
		ReleaseText();
	}
	if (count > 0)
	{
		room[count] = 0;
		text = room;
	}
	else
	{
		if (room != local)
		{
			delete[] room;
		}
		text = text_null;
	}
	byteLength = count > 0 ? count : 0;
	// A charCount of -1 means the characters were not counted.
	charCount = counting == Counting::Count ? CountCharacters(text, byteLength) : -1;
}

void NString::ReleaseText()
{
	// local is part of the object and cannot be deleted. text is left as it was, so the caller
	// must set it next.
	if (text != local)
	{
		SafeStringDelete(text);
	}
}

// Takes the other string's text, the buffer itself when it has one, and leaves it empty.
void NString::TakeOver(NString& other)
{
	// Inline text has to be copied, since a pointer to other.local would depend on the other
	// object. Lengths and the release of any old text are left to the callers.
	if (other.text == other.local)
	{
		std::memcpy(local, other.local, INLINE_BYTES);
		text = local;
	}
	else
	{
		text = other.text;
	}
	// The source must let go of the buffer, or both destructors would delete it.
	other.init_empty();
}

// A string may be assigned itself or its own bytes.
void NString::AssignBytes(char const* bytes, int count)
{
	char* const room = RoomFor(count);
	// memmove, because room may be local while bytes points into local as well.
	std::memmove(room, bytes, count);
	TakeText(room, count);
}

void NString::AppendBytes(char const* bytes, int count)
{
	int const oldLength = ByteLength();
	// No spare capacity is kept: once the text outgrows the object, each append allocates a new
	// buffer and copies everything.
	char* const room = RoomFor(oldLength + count);
	if (room != text)
	{
		std::memcpy(room, GetText(), oldLength);
	}
	std::memmove(room + oldLength, bytes, count);
	TakeText(room, oldLength + count);
}

NString NString::operator=(NString const& other)
{
	int const ascii = other.asciiState;
	AssignBytes(other.GetText(), other.ByteLength());
	asciiState = ascii;
	return *this;
}

NString& NString::operator=(NString&& other) noexcept
{
	// Without this test, assigning a string to itself would release the very text it is about to
	// take.
	if (this != &other)
	{
		ReleaseText();
		byteLength = other.ByteLength();
		asciiState = other.asciiState;
		TakeOver(other);
		// A freed source hands over null, which becomes the shared empty text.
		text = text ? text : text_null;
		// Counted like a copy would be.
		charCount = CountCharacters(text, byteLength);
	}
	return *this;
}

NString NString::operator=(NHashedString const& name)
{
	return *this = name.getString();
}

NString NString::operator=(char const* source)
{
	AssignBytes(source ? source : text_null, source ? static_cast<int>(std::strlen(source)) : 0);
	// The new bytes have not been scanned yet; ResolveAll sets 1 or 2.
	asciiState = 0;
	return *this;
}

// Returns a copy, like the copying assignments: in (a += b) += c the c goes into the copy, and a
// gains only b.
NString NString::operator+=(NString const& other)
{
	AppendBytes(other.GetText(), other.ByteLength());
	return *this;
}

NString NString::operator+=(NHashedString const& name)
{
	return *this += name.getString();
}

NString NString::operator+=(char const* source)
{
	if (source)
	{
		AppendBytes(source, static_cast<int>(std::strlen(source)));
	}
	return *this;
}

// Joins the bytes and reads the result as C text: a NUL inside this string ends it.
NString NString::JoinedAsCText(char const* right) const
{
	int const leftLength = static_cast<int>(strnlen(GetText(), ByteLength()));
	// A NUL in the left text drops the right one: the four bytes "ab\0c" plus "d" give "ab".
	// operator+= joins by byte length and keeps everything on the left.
	int const rightLength = leftLength < ByteLength() ? 0 : static_cast<int>(std::strlen(right));
	NString joined;
	char* const room = joined.RoomFor(leftLength + rightLength);
	std::memcpy(room, GetText(), leftLength);
	std::memcpy(room + leftLength, right, rightLength);
	joined.TakeText(room, leftLength + rightLength);
	return joined;
}

NString NString::operator+(NString const& other) const
{
	return JoinedAsCText(other.GetText());
}

NString NString::operator+(NHashedString const& name) const
{
	return *this + name.getString();
}

NString NString::operator+(char const* source) const
{
	// Adding null returns a full copy, including bytes after a NUL that JoinedAsCText would cut.
	return source ? JoinedAsCText(source) : *this;
}

bool NString::operator==(NString const& other) const
{
	return *this == other.GetText();
}

bool NString::operator==(NHashedString const& name) const
{
	return *this == name.getString();
}

bool NString::operator==(char const* other) const
{
	// strcmp stops at the first NUL, so bytes after one do not count; null equals only a string of
	// length 0.
	return other ? std::strcmp(GetText(), other) == 0 : byteLength == 0;
}

// Equality ignoring case. ^ binds more loosely than == and !=, so mixed expressions need
// parentheses.
bool NString::operator^(NString const& other) const
{
	return *this ^ other.GetText();
}

bool NString::operator^(NHashedString const& name) const
{
	return *this ^ name.getString();
}

bool NString::operator^(char const* other) const
{
	return other ? strcasecmp(GetText(), other) == 0 : byteLength == 0;
}

bool NString::operator!=(NString const& other) const
{
	return !(*this == other);
}

bool NString::operator!=(NHashedString const& name) const
{
	return !(*this == name);
}

bool NString::operator!=(char const* other) const
{
	return !(*this == other);
}

bool NString::operator<(NString const& other) const
{
	return std::strcmp(GetText(), other.GetText()) < 0;
}

NString NString::Left(int count) const
{
	if (!text)
	{
		return NString();
	}
	// A negative count leaves that many bytes off the end: for "hello", -2 gives 5 - 2 = 3, "hel",
	// and -9 is clamped to 0. Counts are bytes, not characters, so a cut can fall inside a UTF-8
	// sequence.
	int const taken = Clamp(count < 0 ? byteLength + count : count, 0, byteLength);
	return FromBytes(text, taken, Counting::Skip);
}

NString NString::Right(int count) const
{
	if (!text)
	{
		return NString();
	}
	// Here a negative count drops bytes from the front: -2 on "hello" gives "llo".
	int const taken = Clamp(count < 0 ? byteLength + count : count, 0, byteLength);
	return FromBytes(text + byteLength - taken, taken, Counting::Skip);
}

NString NString::Mid(unsigned int start, unsigned int count) const
{
	if (!text)
	{
		return NString();
	}
	int const first = Clamp(static_cast<int>(start), 0, byteLength);
	unsigned int const available = static_cast<unsigned int>(byteLength - first);
	// Compared unsigned, so a huge count means the rest: Mid(3, 10) of "hello" has 2 bytes
	// available and gives "lo".
	return FromBytes(text + first, static_cast<int>(count < available ? count : available), Counting::Skip);
}

NString NString::Trimmed() const
{
	if (!text)
	{
		return NString();
	}
	int first = 0;
	int end = byteLength;
	while (first < end && IsWhiteSpace(static_cast<unsigned char>(text[first])))
	{
		++first;
	}
	while (end > first && IsWhiteSpace(static_cast<unsigned char>(text[end - 1])))
	{
		--end;
	}
	return FromBytes(text + first, end - first, Counting::Skip);
}

// Returns a byte offset from the beginning of the text, not from start. An empty searched text is
// never found.
int NString::Find(NString const& searched, unsigned int start) const
{
	if (searched.GetText()[0] == 0 || start > static_cast<unsigned int>(ByteLength()))
	{
		return -1;
	}
	char const* const found = std::strstr(GetText() + start, searched.GetText());
	return found ? static_cast<int>(found - GetText()) : -1;
}

// "a,,b" at "," gives "a", "" and "b" and returns 3. Without a match the whole text is the single
// part; an empty separator gives no parts and 0.
int NString::Split(NString const& separator, NUtilVector<NString>& parts) const
{
	char const* const source = GetText();
	char const* const mark = separator.GetText();
	size_t const markLength = std::strlen(mark);
	parts.clear();
	if (markLength == 0)
	{
		return 0;
	}
	unsigned int partCount = 1;
	// Goes on after the whole separator, as the second pass does, so both agree: "aaa" at "aa" is
	// two parts, "" and "a".
	for (char const* found = std::strstr(source, mark); found; found = std::strstr(found + markLength, mark))
	{
		++partCount;
	}
	unsigned int const savedMinCapacity = parts.minCapacity;
	parts.minCapacity = partCount;
	char const* begin = source;
	for (char const* found = std::strstr(source, mark); found; found = std::strstr(begin, mark))
	{
		parts.push(FromBytes(begin, static_cast<int>(found - begin), Counting::Count));
		begin = found + markLength;
	}
	parts.push(NString(begin));
	// The vector is the caller's, so its own setting is put back.
	parts.minCapacity = savedMinCapacity;
	return static_cast<int>(partCount);
}

NString NString::Replace(NString const& searched, NString const& replacement) const
{
	NUtilVector<NString> parts;
	// An empty searched text gives an empty result, not the original text.
	if (Split(searched, parts) == 0)
	{
		return NString();
	}
	int const gapLength = replacement.ByteLength();
	// In "a-b-c" with "-" replaced by "::", two gaps of 2 bytes and three parts of 1 make 7.
	int total = gapLength * static_cast<int>(parts.count - 1);
	for (NString const& part : parts)
	{
		total += part.byteLength;
	}
	NString joined;
	char* const room = joined.RoomFor(total);
	char* out = room;
	for (unsigned int i = 0; i < parts.count; ++i)
	{
		if (i > 0)
		{
			std::memcpy(out, replacement.GetText(), gapLength);
			out += gapLength;
		}
		std::memcpy(out, parts[i].text, parts[i].byteLength);
		out += parts[i].byteLength;
	}
	joined.TakeText(room, total);
	return joined;
}

// One pass over the C text; step gives the byte to keep, or -1 to drop it.
template <class Step> NString NString::Transformed(Step step) const
{
	char const* const source = GetText();
	NString result;
	// A step can only keep or drop a byte, so the source length is always enough room.
	char* const room = result.RoomFor(static_cast<int>(std::strlen(source)));
	int kept = 0;
	for (char const* p = source; *p; ++p)
	{
		int const byte = step(*p);
		if (byte >= 0)
		{
			room[kept++] = static_cast<char>(byte);
		}
	}
	result.TakeText(room, kept);
	return result;
}

NString NString::GetStripped(NString unwanted) const
{
	char const* const drop = unwanted.GetText();
	// unwanted is a set of bytes, not a phrase. Kept bytes are returned unsigned, since 0x80 and
	// above would be negative in a signed char and be dropped.
	return Transformed([drop](char c) { return std::strchr(drop, c) ? -1 : static_cast<unsigned char>(c); });
}

NString NString::GetStrippedNonalphanumeric() const
{
	// Also drops every byte of a multi-byte UTF-8 character; the underscore stays.
	return Transformed([](char c) { return IsWordChar(c) ? static_cast<unsigned char>(c) : -1; });
}

NString NString::GetUpper() const
{
	return Transformed([](char c) { return static_cast<unsigned char>(ToUpper(c)); });
}

NString NString::GetLower() const
{
	return Transformed([](char c) { return static_cast<unsigned char>(LowerAscii(c)); });
}

// Copies the C text without every span from open to the next close; an open
// without its close drops the rest of the text.
NString NString::StrippedComments(char const* open, char const* close, bool keepClose) const
{
	char const* rest = GetText();
	size_t const openLength = std::strlen(open);
	NString result;
	char* const room = result.RoomFor(static_cast<int>(std::strlen(rest)));
	int kept = 0;
	for (char const* comment = std::strstr(rest, open); comment; comment = std::strstr(rest, open))
	{
		std::memcpy(room + kept, rest, comment - rest);
		kept += static_cast<int>(comment - rest);
		char const* const end = std::strstr(comment + openLength, close);
		rest = !end ? comment + std::strlen(comment) : (keepClose ? end : end + std::strlen(close));
	}
	int const tail = static_cast<int>(std::strlen(rest));
	std::memcpy(room + kept, rest, tail);
	kept += tail;
	result.TakeText(room, kept);
	return result;
}

NString NString::StripBlockComments() const
{
	return StrippedComments("/*", "*/", false);
}

NString NString::StripLineComments() const
{
	// Keeping the newline preserves the line count: "a//x\nb" becomes "a\nb".
	return StrippedComments("//", "\n", true);
}

NString NString::ResolveEscapeChars(NString const& source)
{
	return source.Replace("\\n", "\n");
}

NString NString::ResolveMarkup(NString const& source)
{
	NUtilVector<NString> parts;
	// The same tag opens and closes a span, so odd parts are spans. "a<img>s:g<img>b" splits into
	// "a", "s:g" and "b" and becomes 1 + 9 + 1 = 11 bytes.
	source.Split("<img>", parts);
	NString result;
	for (unsigned int i = 0; i < parts.count; ++i)
	{
		if (i % 2 == 0)
		{
			result.AppendBytes(parts[i].text, parts[i].byteLength);
		}
		else
		{
			result.AppendMarker(parts[i]);
		}
	}
	return result;
}

// A span without ":" names no glyph; it takes the null name.
void NString::AppendMarker(NString const& span)
{
	NUtilVector<NString> names;
	span.Split(":", names);
	// names[0] always exists, because splitting even an empty span at ":" gives one part. Parts
	// after the second are ignored.
	NHashedString const set(names[0].text, false);
	NHashedString const glyph = names.count > 1 ? NHashedString(names[1].text, false) : NHashedString();
	char marker[ImageMarkerLength];
	marker[0] = static_cast<char>(ImageMarker);
	WriteLittleEndian(marker + 1, set.id);
	WriteLittleEndian(marker + 5, glyph.id);
	AppendBytes(marker, ImageMarkerLength);
}

NString NString::NumberText() const
{
	return Trimmed().GetLower();
}

int NString::GetInt() const
{
	// Reads as far as the digits go: "12px" gives 12, text without a number 0, and "0x10" also 0
	// in base 10.
	return static_cast<int>(std::strtol(NumberText().GetText(), nullptr, 10));
}

float NString::GetFloat() const
{
	return static_cast<float>(std::strtod(NumberText().GetText(), nullptr));
}

bool NString::GetBool() const
{
	return StringToBool(NumberText().GetText());
}

int NString::CalcPercLen(int bytes) const
{
	// A negative or too large byte count means the whole text; a freed string has length -1 and
	// ends up at 0 below.
	int const count = (bytes < 0 || bytes > byteLength) ? byteLength : bytes;
	return count < 1 ? 0 : CountCharacters(text, count);
}

// The reverse of CalcPercLen. With charCount 3 for "a", a two-byte character and "b", two
// characters end at byte 1 + 2 = 3.
int NString::PercToRealLen(int characters) const
{
	int const wanted = (characters < 0 || characters > charCount) ? charCount : characters;
	int pos = 0;
	for (int counted = 0; counted < wanted && pos < byteLength; ++counted)
	{
		pos = NextCharacter(text, pos, byteLength);
	}
	// A marker cut by the end of the text ends there.
	return pos < byteLength ? pos : ByteLength();
}

void NString::ResolveAll()
{
	// Stays 1 when each byte up to the first NUL is below 0x80; the first higher byte makes it 2.
	asciiState = 1;
	for (char const* p = GetText(); *p; ++p)
	{
		if (static_cast<unsigned char>(*p) >= 0x80)
		{
			asciiState = 2;
			return;
		}
	}
}

// Returns the number of chunks, not tokens, and counts empty ones between adjacent spaces: "a  b"
// with two spaces returns 3 but yields two tokens.
int NString::Tokenize(NUtilVector<NString>& tokens) const
{
	char const* const source = GetText();
	unsigned int chunkCount = 0;
	char quote = 0;
	for (char const* end = ChunkEnd(source, quote);; end = ChunkEnd(end + 1, quote))
	{
		++chunkCount;
		if (*end == 0)
		{
			break;
		}
	}
	tokens.clear();
	unsigned int const savedMinCapacity = tokens.minCapacity;
	tokens.minCapacity = chunkCount;
	// The first pass may have ended inside an unclosed quote; starting from 0 again makes both
	// passes cut at the same places.
	quote = 0;
	for (char const* begin = source;;)
	{
		char const* const end = ChunkEnd(begin, quote);
		if (end > begin)
		{
			// The chunk is copied so that it has its own terminator, which keeps the handlers from
			// running on into the next chunk.
			FromBytes(begin, static_cast<int>(end - begin), Counting::Skip).HandleTokenChunk(tokens);
		}
		if (*end == 0)
		{
			break;
		}
		begin = end + 1;
	}
	tokens.minCapacity = savedMinCapacity;
	return static_cast<int>(chunkCount);
}

void NString::HandleTokenChunk(NUtilVector<NString>& tokens) const
{
	char* cursor = text ? text : text_null;
	// Each handler must advance the cursor by at least one byte, or this loop would not end. The
	// order of the tests matters: numbers come before symbols, so "a-1" gives "a" and "-1".
	while (*cursor)
	{
		char const c = *cursor;
		if (IsLetter(c) || c == '_')
		{
			HandleTokenWord(cursor, tokens);
		}
		else if (StartsNumber(cursor))
		{
			HandleTokenNumber(cursor, tokens);
		}
		else if (c == '"' || c == '\'')
		{
			HandleTokenString(cursor, tokens);
		}
		else if (c == '&')
		{
			HandleTokenEntity(cursor, tokens);
		}
		else
		{
			HandleTokenSymbol(cursor, tokens);
		}
	}
}

void NString::HandleTokenWord(char*& cursor, NUtilVector<NString>& tokens)
{
	char* end = cursor;
	while (IsWordChar(*end))
	{
		++end;
	}
	tokens.push(NString(cursor, static_cast<int>(end - cursor)));
	cursor = end;
}

// Digits and "." until a suffix "f"; "x" anywhere; "0x" makes the rest hexadecimal,
// where "f" is a digit and a second "x" ends the number.
void NString::HandleTokenNumber(char*& cursor, NUtilVector<NString>& tokens)
{
	// The sign is skipped so that the "0x" test counts from the first digit: "-0x1f" is one token,
	// while "1.5f2" splits into "1.5f" and "2".
	char* const digits = cursor + (*cursor == '-' ? 1 : 0);
	char* end = digits;
	bool hexadecimal = false;
	bool suffix = false;
	for (;; ++end)
	{
		char const c = *end;
		if (c == 'x')
		{
			if (hexadecimal)
			{
				break;
			}
			hexadecimal = end == digits + 1 && *digits == '0';
		}
		else if (suffix || !(IsDigit(c) || c == '.' || c == 'f'))
		{
			break;
		}
		else if (c == 'f' && !hexadecimal)
		{
			suffix = true;
		}
	}
	tokens.push(NString(cursor, static_cast<int>(end - cursor)));
	cursor = end;
}

void NString::HandleTokenSymbol(char*& cursor, NUtilVector<NString>& tokens)
{
	// SeedSymbols puts longer symbols first, so "<<=" is tried before "<<" and "<".
	for (NString const& symbol : Symbols)
	{
		if (SymbolAt(cursor, symbol))
		{
			tokens.push(symbol);
			cursor += symbol.byteLength;
			return;
		}
	}
	// A byte that begins no symbol is dropped without a token.
	++cursor;
}

void NString::HandleTokenString(char*& cursor, NUtilVector<NString>& tokens)
{
	// The token keeps its quotes, and a backslash does not keep the next quote from closing it.
	PushTokenThrough(cursor, *cursor, tokens);
}

void NString::HandleTokenEntity(char*& cursor, NUtilVector<NString>& tokens)
{
	// "&amp;x" gives "&amp;" here, and "x" is then read as a word.
	PushTokenThrough(cursor, ';', tokens);
}

// QuickSort swaps raw bytes, which a string holding its text inside itself does not survive: the
// sort runs on pointers to the symbols, with the same comparisons and pivots, and the table takes
// the symbols in the order found.
void NString::SeedSymbols(NUtilVector<NString> symbols)
{
	NUtilVector<NString const*> order;
	order.reserve(symbols.count);
	for (NString const& symbol : symbols)
	{
		order.push(&symbol);
	}
	auto const compare = [](NString const* const* first, NString const* const* second, void* context)
	{ return SortSymbols(*first, *second, context); };
	QuickSort(order.array, order.count, compare, nullptr);
	// Gives the table its size. The pointers in order lead into the parameter, not into Symbols,
	// so overwriting an element below spoils no symbol still to be copied.
	Symbols = symbols;
	for (unsigned int i = 0; i < order.count; ++i)
	{
		Symbols[i] = *order[i];
	}
}

void NString::SeedStandardSymbols()
{
	NUtilVector<NString> symbols;
	for (char const* symbol : StandardSymbols)
	{
		symbols.push(NString(symbol));
	}
	SeedSymbols(symbols);
}

int NString::SortSymbols(NString const* first, NString const* second, void*)
{
	// Negative when the first is longer: "<<=" against "<" gives 1 - 3 = -2. The order within one
	// length does not matter, as two different symbols of equal length cannot match at the same
	// place.
	return second->byteLength - first->byteLength;
}
