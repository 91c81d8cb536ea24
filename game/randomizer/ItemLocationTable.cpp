/*
 * Holds the fixed item locations and turns row numbers into file names, keys, item names and
 * requirement bits. Two parallel tables share one numbering: the first rows of TABLE give the key
 * items' locations, and KEY_ITEM_ROWS gives the name and bit for those same rows. Locations and
 * mirror shops both get their file through FileName, so the naming pattern stands in one place.
 * The accessors index the arrays directly, so callers must keep within the row and mirror counts.
 */
#include "ItemLocationTable.h"

namespace
{
// Digits alone do not identify a row: rows 9 and 10 share a file and differ only in their key.
struct Row
{
	const char* digits;
	const char* key;
};

// The entry's position ties it to TABLE, so moving an entry in one table without the other gives a
// location the wrong name and bit. The bits do not follow the row order: row 0 supplies 0x2 and
// row 1 supplies 0x1.
struct KeyItem
{
	const char* name;
	uint32_t bit;
};

// clang-format off
constexpr Row TABLE[ItemLocationTable::ROWS] = {
	// The key items, named in KEY_ITEM_ROWS below.
	{"286b357a", ""}, {"4cc0c613", ""}, {"5f7f9e53", ""}, {"6eb34d07", ""}, {"4d276775", ""},
	{"7a20cde6", ""}, {"553154a0", ""}, {"7a9c5ad0", ""}, {"7c258cc8", ""}, {"2d3cdf64", "tier2"},
	{"2d3cdf64", "tier1"}, {"00603f10", ""}, {"2caa9552", ""}, {"00748e55", ""}, {"00c6ebe0", ""},
	{"00b8c24a", ""}, {"00eeb92c", ""},
	// The other items.
	{"4b40e32e", ""}, {"17761d87", ""}, {"7c170019", ""}, {"5bc2270b", ""}, {"6ab9bc47", ""},
	{"5afde7b3", ""}, {"5cabcdf3", ""}, {"4e7daf43", ""}, {"55249af4", ""}, {"00a0e9ac", ""},
	{"4d76d34e", ""}, {"153886cf", ""}, {"76f5e6ff", ""}, {"22a69760", ""}, {"283c7e22", ""},
	{"007a4feb", ""}, {"5f7ad67c", ""}, {"22a2add5", ""}, {"56fe66b5", ""}, {"34655006", ""},
	{"32a4c860", ""}, {"344a19c4", ""}, {"22aeb00f", ""}, {"5c44bdbf", ""}, {"004df734", ""},
	{"3125ee9a", ""}, {"5acc8fca", ""}, {"46f9c415", ""}, {"00b9e539", ""}, {"33a25fc0", ""},
	{"716ffc63", ""}, {"33090a5d", ""}, {"4d8c134e", ""}, {"4d8c687a", ""}, {"6b65cadd", ""},
	{"4ab6a7a6", ""}, {"03616f0d", ""}, {"0944f814", ""}, {"33fde596", ""}, {"4a8b0476", ""},
	{"4e0bce1b", ""}, {"13110b9d", ""}, {"2c9f68a8", ""}, {"22720377", ""}, {"4b9c5487", ""},
	{"5f84951d", ""}, {"4f27cfbe", ""}, {"29523fe0", ""}, {"4e2ec612", ""}, {"344d1ff2", ""},
	{"329a7e2b", ""}, {"5b60c761", ""}, {"764068cc", ""}, {"6ed8a9ed", ""}, {"4df6231a", ""},
	{"004f8358", ""}, {"4fb145d9", ""}, {"6b10f81b", ""}, {"5c2d8388", ""}, {"7a387b1a", ""},
	{"03500788", ""}, {"33e7cc8a", ""}, {"4f2943ae", ""}, {"4d722769", ""}, {"576f84e0", ""},
	{"46e04b6d", ""}, {"05c4da55", ""}, {"17bfe53f", ""}, {"295ae7ed", ""}, {"05b6d17a", ""},
	{"5745ae52", ""}, {"2cfade22", ""}, {"284c2d9c", ""}, {"007a3ddb", ""}, {"4eb17b4b", ""},
	{"565cf6a6", ""}, {"6ab5d382", ""}, {"6efeb767", ""}, {"719ef890", ""}, {"0349a610", ""},
	{"343d014c", ""}, {"5bed537b", ""}, {"328cae3d", ""}, {"5536b19b", ""}, {"4eb2a742", ""},
	{"336b4e6d", ""}, {"56397b94", ""}, {"229eaa4f", ""}, {"4cc80230", ""}, {"4d6831bd", ""},
	{"4d5892ca", ""}, {"059d5abb", ""}, {"334f0205", ""}, {"05b8c5e4", ""}, {"4e0bb571", ""},
	{"46f9a4f8", ""}, {"003d633d", ""}, {"34038240", ""}, {"22a3e841", ""}, {"2280c891", ""},
	{"5a799262", ""}, {"001a7f6e", ""}, {"4ca9c9e3", ""}, {"2295a2f4", ""}, {"469691e4", ""},
	{"54fc4dc5", ""}, {"4b9ac687", ""}, {"56867cdf", ""}, {"4f27ea86", ""}, {"5c2877c3", ""},
	{"0361a4c9", ""}, {"035c34ab", ""}, {"6f34f363", ""}, {"3123b069", ""}, {"4f1259ef", ""},
	{"6b758d82", ""}, {"5582491b", ""}, {"4f1eb5e0", ""}, {"2729ba20", ""}, {"5f99013a", ""},
	{"6b761543", ""}, {"7aa229f6", ""}, {"4f147128", ""}, {"003d83e1", ""}, {"7a777f38", ""},
	{"2ce6ce6c", ""}, {"4d2071ec", ""}, {"7a60564c", ""}, {"6efbdce8", ""}, {"471f0c42", ""},
	{"22b99457", ""}, {"007a65cd", ""}, {"559f280f", ""}, {"54eaa24a", ""}, {"4eb195c8", ""},
	{"5f5016a2", ""}, {"553afb66", ""}, {"79eefddb", ""}, {"005b280f", ""}, {"76c2d2ab", ""},
	{"0350203c", ""}, {"6b3e5edc", ""}, {"008288ff", ""},
};
// clang-format on

constexpr KeyItem KEY_ITEM_ROWS[ItemLocationTable::KEY_ITEMS] = {
    {"Red Aura", 0x2},
    {"Blue Aura", 0x1},
    {"Springheel Boots", 0x10},
    {"Spider Gloves", 0x20},
    {"Magic Snorkel", 0x100},
    {"Mask of the Veyrunians", 0x1000},
    {"Vostrel Badge", 0x2000},
    {"Veyrunians' Seal", 0x10000},
    {"Steelskin Catalyst", 0x200},
    {"Underworld Ticket", 0x20000},
    {"Skeleton Key", 0x100000},
    {"Heart Piece 1", 0x4},
    {"Heart Piece 2", 0x8},
    {"Heart Piece 3", 0x40},
    {"Heart Piece 4", 0x80},
    {"Heart Piece 5", 0x400},
    {"Heart Piece 6", 0x800},
};

// Each mirror is one file, and the key passed to Mirror picks the slot within it.
constexpr const char* MIRROR_DIGITS[ItemLocationTable::MIRRORS] = {"327eb074", "7aad9576", "5ad065e0"};
} // namespace

const char* ItemLocationTable::Digits(int row)
{
	return TABLE[row].digits;
}

const char* ItemLocationTable::Key(int row)
{
	return TABLE[row].key;
}

// Row 2 gives "KRV_EntInst_5f7f9e53.ndd" with an empty key, so it is not global; row 10 gives
// "KRV_EntInst_2d3cdf64.ndd" with "tier1" and is global. The temporary file name lives until the
// constructor has finished with its text.
MappedRandomOpportunity ItemLocationTable::Location(int row)
{
	return MappedRandomOpportunity(FileName(TABLE[row].digits).GetText(), TABLE[row].key);
}

// Valid for rows 0 to 16 only, since KEY_ITEM_ROWS is shorter than TABLE.
const char* ItemLocationTable::ItemName(int row)
{
	return KEY_ITEM_ROWS[row].name;
}

uint32_t ItemLocationTable::ItemBit(int row)
{
	return KEY_ITEM_ROWS[row].bit;
}

// The mirror number runs from 0 to 2 and is separate from the row numbers.
MappedRandomOpportunity ItemLocationTable::Mirror(int mirror, const char* key)
{
	return MappedRandomOpportunity(FileName(MIRROR_DIGITS[mirror]).GetText(), key);
}

NString ItemLocationTable::FileName(const char* digits)
{
	return NString("KRV_EntInst_") + digits + ".ndd";
}
