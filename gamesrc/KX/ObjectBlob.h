// ObjectBlob.h
// One save record: an ordered list of named, typed items, and its byte image.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Item types, stored in the record and in save files as 32-bit integers.
constexpr int D_BOOL = 0;     // 1 byte, 0 or 1
constexpr int D_CHAR = 1;     // 1 byte: text with its NUL, or a nested record's image
constexpr int D_INT = 2;      // 4 bytes, signed or unsigned alike
constexpr int D_FLOAT = 3;    // 4 bytes
constexpr int D_DOUBLE = 4;   // 8 bytes
constexpr int D_POINT3DF = 5; // 12 bytes: x, y, z floats

// Every saved piece of game state passes through a record: a manager's
// saveState adds its fields as items, its loadState reads them back by name.
// Each item is an array of count elements of its type, copied byte for byte
// as the caller passed them. Names need not be unique; every lookup finds the
// first item of a name. A sub-object is saved as a record of its own whose
// image (saveBlob) is stored as a D_CHAR item, and read back with loadBlob into
// a fresh record.
//
// Image layout (all integers 32-bit little-endian): item count, then per item
// the name length counting its NUL, the name with its NUL, the type, the
// element size, the element count and the element bytes.
//
// Built for one save or load on the main thread and then destroyed.
class ObjectBlob
{
public:
	ObjectBlob() = default;
	virtual ~ObjectBlob() = default;

	// Appends an item holding a copy of count x getTypeSize(type) bytes from
	// data. An unknown type keeps its name and count but holds no bytes. A
	// missing name, a negative count or missing data is refused with a message.
	void addData(const char* name, const void* data, int type, int count);

	// Index of the first item of that name (exact, case-sensitive), or -1 after
	// printing "Object Blob Error: Couldn't find data handle '<name>'.".
	int getDataIdx(const char* name) const;
	// The item's type code, element size or element count; -1 when absent.
	int getDataType(const char* name) const;
	int getDataSize(const char* name) const;
	int getDataLength(const char* name) const;
	// The item's bytes, owned by the record and valid while it lives; null when
	// absent. An item of no bytes gives a valid pointer to nothing.
	const char* getData(const char* name) const;
	// Copies the whole item (count x element size bytes) into dest, which must
	// have room for it; when absent nothing is copied and dest keeps its value.
	void getData(const char* name, void* dest) const;
	// The same with the room in dest given in bytes: an item larger than the
	// room copies nothing and prints why. True when the item was copied.
	bool getData(const char* name, void* dest, int destBytes) const;
	// The item as text: its bytes when they end in a NUL, otherwise null after
	// a message (null without a second message when the item is absent).
	const char* getText(const char* name) const;

	// Element size in bytes of a type code; 0 for an unknown code.
	static int getTypeSize(int type);

	// The items by position, for code that walks a whole record: name, type
	// code, count and bytes (count x element size). Null, -1 or 0 outside
	// 0 .. getNumItems() - 1.
	int getNumItems() const { return static_cast<int>(items.size()); }
	const char* getItemName(int i) const;
	int getItemType(int i) const;
	int getItemLength(int i) const;
	const char* getItemData(int i) const;
	size_t getItemBytes(int i) const;

	// The record's byte image (layout above).
	std::vector<char> saveBlob() const;
	// Appends every item of an image of size bytes, in image order. A damaged
	// image (a count or length running past its end, a negative count, a name
	// without its NUL, an element size unlike its type's) adds nothing and
	// returns false with a message naming the fault.
	bool loadBlob(const char* image, int size);
	// The same without a message, and only for a whole image: false, adding
	// nothing, when the image is damaged or bytes follow its last item.
	bool readWholeImage(const char* image, size_t size);

private:
	// The save-file reader reads each record's image with appendImage.
	friend class ObjectBlobList;

	struct Item
	{
		std::string name;
		int type = 0;
		int size = 0;
		int length = 0;
		std::vector<char> bytes;
	};

	const Item* find(const char* name) const;
	// Appends the items of an image without printing; a damaged image adds
	// nothing and returns false with the reason in why.
	// used tells how many bytes the items took.
	bool appendImage(const char* image, size_t size, std::string& why, size_t* used = nullptr);
	const Item* itemAt(int i) const;

	std::vector<Item> items;
};
