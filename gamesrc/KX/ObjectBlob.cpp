// ObjectBlob.cpp
// Save records: adding and finding items, and the record's byte image.
#include "ObjectBlob.h"

#include "KX/blobhelper.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
// Element sizes of D_BOOL .. D_POINT3DF.
constexpr int TYPE_SIZES[] = {1, 1, 4, 4, 8, 12};

// Name length, type, element size and count around every item's name.
constexpr size_t ITEM_HEADER_BYTES = 16;

// The one zero-byte buffer that items without bytes point at.
constexpr char NO_BYTES[1] = {0};
} // namespace

int ObjectBlob::getTypeSize(int type)
{
	// Codes outside the table give 0, so addData stores no bytes for them and loading only accepts
	// a stored element size of 0 for them.
	if (type < 0 || type >= static_cast<int>(sizeof(TYPE_SIZES) / sizeof(TYPE_SIZES[0])))
	{
		return 0;
	}
	return TYPE_SIZES[type];
}

void ObjectBlob::addData(const char* name, const void* data, int type, int count)
{
	// Refusals return before anything is appended, so the record never holds a half-built item.
	if (!name || count < 0)
	{
		std::printf("Object Blob Error: refused item '%s' of count %i.\n", name ? name : "(null)", count);
		return;
	}
	Item item;
	item.name = name;
	item.type = type;
	item.size = getTypeSize(type);
	item.length = count;
	// The product is taken in size_t: a D_POINT3DF item of count 3 copies 12 x 3 = 36 bytes, while
	// a count of 0 or an unknown type copies none.
	size_t bytes = static_cast<size_t>(item.size) * static_cast<size_t>(count);
	if (bytes > 0)
	{
		// Data is needed only when there are bytes to copy, so a null data pointer with count 0 is
		// accepted.
		if (!data)
		{
			std::printf("Object Blob Error: refused item '%s' without data.\n", name);
			return;
		}
		const char* from = static_cast<const char*>(data);
		item.bytes.assign(from, from + bytes);
	}
	items.push_back(std::move(item));
}

const ObjectBlob::Item* ObjectBlob::find(const char* name) const
{
	if (name)
	{
		for (const Item& item : items)
		{
			// std::string compared with a C string compares the characters; the loop returns the
			// first match, so a later item of the same name is never found.
			if (item.name == name)
			{
				return &item;
			}
		}
	}
	// Every lookup by name comes here, so each getter that misses prints this message once.
	std::printf("Object Blob Error: Couldn't find data handle '%s'.\n", name ? name : "(null)");
	return nullptr;
}

int ObjectBlob::getDataIdx(const char* name) const
{
	const Item* item = find(name);
	// The index is the item's distance from the start of the vector.
	return item ? static_cast<int>(item - items.data()) : -1;
}

int ObjectBlob::getDataType(const char* name) const
{
	const Item* item = find(name);
	return item ? item->type : -1;
}

int ObjectBlob::getDataSize(const char* name) const
{
	const Item* item = find(name);
	return item ? item->size : -1;
}

int ObjectBlob::getDataLength(const char* name) const
{
	const Item* item = find(name);
	return item ? item->length : -1;
}

const char* ObjectBlob::getData(const char* name) const
{
	const Item* item = find(name);
	if (!item)
	{
		return nullptr;
	}
	// A present item of no bytes gets the static NO_BYTES rather than null, so callers can tell it
	// from an absent item.
	return item->bytes.empty() ? NO_BYTES : item->bytes.data();
}

void ObjectBlob::getData(const char* name, void* dest) const
{
	const Item* item = find(name);
	if (item && !item->bytes.empty())
	{
		// The copy is bytes.size() long, which is element size x count, whatever the room in dest.
		std::memcpy(dest, item->bytes.data(), item->bytes.size());
	}
}

bool ObjectBlob::getData(const char* name, void* dest, int destBytes) const
{
	const Item* item = find(name);
	if (!item)
	{
		return false;
	}
	// A negative room is refused outright rather than being cast to a huge size_t.
	if (destBytes < 0 || item->bytes.size() > static_cast<size_t>(destBytes))
	{
		std::printf("Object Blob Error: data '%s' holds %zu bytes, room for %i.\n", name, item->bytes.size(),
					destBytes);
		return false;
	}
	if (!item->bytes.empty())
	{
		std::memcpy(dest, item->bytes.data(), item->bytes.size());
	}
	return true;
}

const char* ObjectBlob::getText(const char* name) const
{
	const Item* item = find(name);
	if (!item)
	{
		return nullptr;
	}
	// An empty item holds no NUL, so it is refused as text as well.
	if (item->bytes.empty() || item->bytes.back() != '\0')
	{
		std::printf("Object Blob Error: data '%s' is not text ending in a NUL.\n", name);
		return nullptr;
	}
	return item->bytes.data();
}

std::vector<char> ObjectBlob::saveBlob() const
{
	// The size is counted first so that the image is reserved once: an item "hp" of one D_INT
	// takes 16 + 3 + 4 = 23 bytes, and with the 4-byte count the image is 27 bytes.
	size_t total = 4;
	for (const Item& item : items)
	{
		total += ITEM_HEADER_BYTES + item.name.size() + 1 + item.bytes.size();
	}
	std::vector<char> image;
	image.reserve(total);
	putBlobInt32(image, static_cast<std::uint32_t>(items.size()));
	for (const Item& item : items)
	{
		putBlobInt32(image, static_cast<std::uint32_t>(item.name.size() + 1));
		// The copy runs one past size() to write the name's NUL, which the stored length counts.
		image.insert(image.end(), item.name.c_str(), item.name.c_str() + item.name.size() + 1);
		putBlobInt32(image, static_cast<std::uint32_t>(item.type));
		putBlobInt32(image, static_cast<std::uint32_t>(item.size));
		putBlobInt32(image, static_cast<std::uint32_t>(item.length));
		image.insert(image.end(), item.bytes.begin(), item.bytes.end());
	}
	return image;
}

bool ObjectBlob::loadBlob(const char* image, int size)
{
	std::string why;
	// A null image or a negative size is refused here, before appendImage, and reported with the
	// same message as a damaged image.
	if (!image || size < 0)
	{
		why = "no image";
	}
	else if (appendImage(image, static_cast<size_t>(size), why))
	{
		return true;
	}
	std::printf("Object Blob Error: damaged record image (%s).\n", why.c_str());
	return false;
}

bool ObjectBlob::readWholeImage(const char* image, size_t size)
{
	std::string why;
	size_t used = 0;
	// The image is read into a scratch record so that a damaged image, or trailing bytes (used !=
	// size), leaves this record untouched.
	ObjectBlob read;
	if (!image || !read.appendImage(image, size, why, &used) || used != size)
	{
		return false;
	}
	items.insert(items.end(), std::make_move_iterator(read.items.begin()), std::make_move_iterator(read.items.end()));
	return true;
}

const ObjectBlob::Item* ObjectBlob::itemAt(int i) const
{
	return i >= 0 && i < getNumItems() ? &items[static_cast<size_t>(i)] : nullptr;
}

const char* ObjectBlob::getItemName(int i) const
{
	const Item* item = itemAt(i);
	return item ? item->name.c_str() : nullptr;
}

int ObjectBlob::getItemType(int i) const
{
	const Item* item = itemAt(i);
	return item ? item->type : -1;
}

int ObjectBlob::getItemLength(int i) const
{
	const Item* item = itemAt(i);
	return item ? item->length : -1;
}

const char* ObjectBlob::getItemData(int i) const
{
	const Item* item = itemAt(i);
	if (!item)
	{
		return nullptr;
	}
	return item->bytes.empty() ? NO_BYTES : item->bytes.data();
}

size_t ObjectBlob::getItemBytes(int i) const
{
	const Item* item = itemAt(i);
	// Out of range gives 0, the same as an item that holds no bytes.
	return item ? item->bytes.size() : 0;
}

bool ObjectBlob::appendImage(const char* image, size_t size, std::string& why, size_t* used)
{
	// Every count and length is checked against the bytes left before it is
	// used, in 64-bit arithmetic, and the items are only kept once the whole
	// image has been read.
	if (size < 4)
	{
		why = "no item count";
		return false;
	}
	// The count is read signed, so a value at or above 2^31 shows up as negative and is refused.
	std::int32_t numItems = getBlobInt32(image);
	if (numItems < 0)
	{
		why = "negative item count " + std::to_string(numItems);
		return false;
	}
	// Each item takes at least 17 bytes, which bounds what a count can reserve.
	std::vector<Item> read;
	// A claimed count of a million in a 40-byte image reserves only (40 - 4) / 17 = 2 items.
	read.reserve(std::min(static_cast<size_t>(numItems), (size - 4) / (ITEM_HEADER_BYTES + 1)));
	size_t pos = 4;
	for (std::int32_t i = 0; i < numItems; ++i)
	{
		// Built only when the item is refused.
		auto which = [i]() { return "item " + std::to_string(i); };
		// pos never passes size, so size - pos cannot wrap below zero.
		if (size - pos < 4)
		{
			why = which() + " is cut off before its name length";
			return false;
		}
		std::uint32_t nameLength = getBlobUInt32(image + pos);
		pos += 4;
		// A zero length is refused, which also keeps name[nameLength - 1] inside the name.
		if (nameLength == 0)
		{
			why = which() + " has an empty name";
			return false;
		}
		if (nameLength > size - pos)
		{
			why = which() + " has a name running past the end";
			return false;
		}
		const char* name = image + pos;
		if (name[nameLength - 1] != '\0')
		{
			why = which() + " has a name without its NUL";
			return false;
		}
		pos += nameLength;
		// The 12 bytes are the type, the element size and the count.
		if (size - pos < 12)
		{
			why = which() + " ('" + name + "') is cut off in its header";
			return false;
		}
		Item item;
		item.name = name;
		item.type = getBlobInt32(image + pos);
		// The element size comes from the type code; the stored size must equal it, or the item is
		// refused.
		item.size = getTypeSize(item.type);
		std::int32_t storedSize = getBlobInt32(image + pos + 4);
		item.length = getBlobInt32(image + pos + 8);
		pos += 12;
		if (storedSize != item.size)
		{
			why = which() + " ('" + name + "') has element size " + std::to_string(storedSize) + " for type " +
				  std::to_string(item.type);
			return false;
		}
		if (item.length < 0)
		{
			why = which() + " ('" + name + "') has a negative count";
			return false;
		}
		// The product is taken in 64 bits, so 12 x (2^31 - 1) cannot wrap around and slip under
		// the bytes that are left.
		std::uint64_t bytes = std::uint64_t(item.size) * std::uint64_t(item.length);
		if (bytes > size - pos)
		{
			why = which() + " ('" + name + "') has elements running past the end";
			return false;
		}
		item.bytes.assign(image + pos, image + pos + bytes);
		pos += bytes;
		read.push_back(std::move(item));
	}
	// used is written only after every item has been read.
	if (used)
	{
		*used = pos;
	}
	// Into an empty record the read items are swapped in whole; otherwise they are moved to the
	// end, after the items already there.
	if (items.empty())
	{
		items.swap(read);
	}
	else
	{
		items.insert(items.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
	}
	return true;
}
