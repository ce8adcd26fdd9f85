// KXMessage.cpp
#include "KXMessage.h"

#include <cstdint>
#include <cstring>

namespace
{
// Element sizes of M_BOOL .. M_POINT3DF.
constexpr int BLOCK_SIZES[] = {1, 1, 4, 4, 8, 12};
} // namespace

int KXMessage::getTypeSize(int elementType)
{
	// A type outside the table has size 0, so addBlock records a block with its count but no
	// bytes.
	if (elementType < 0 || elementType >= static_cast<int>(sizeof(BLOCK_SIZES) / sizeof(BLOCK_SIZES[0])))
	{
		return 0;
	}
	return BLOCK_SIZES[elementType];
}

void KXMessage::setOwner(const char* name)
{
	// Zeroed first and copied at most OWNER_LENGTH - 1 characters, so the last byte stays null and
	// longer names are cut.
	owner.fill('\0');
	if (name)
	{
		std::strncpy(owner.data(), name, OWNER_LENGTH - 1);
	}
}

void KXMessage::clear()
{
	numBlocks = 0;
	curOffset = 0;
}

bool KXMessage::addBlock(const void* in, int elementType, int count)
{
	if (count < 0 || numBlocks >= MAX_BLOCKS)
	{
		return false;
	}
	// Computed in 64 bits so a large count times 12 cannot wrap an int before the MAX_DATA test.
	std::int64_t bytes = std::int64_t(getTypeSize(elementType)) * count;
	if (curOffset + bytes > MAX_DATA)
	{
		return false;
	}
	// A block of zero bytes skips the copy, so its in pointer is never read.
	if (bytes > 0)
	{
		std::memcpy(data.data() + curOffset, in, static_cast<size_t>(bytes));
	}
	blockType[numBlocks] = elementType;
	blockLength[numBlocks] = count;
	blockOffset[numBlocks] = curOffset;
	++numBlocks;
	curOffset += static_cast<int>(bytes);
	return true;
}

int KXMessage::getBlockLength(int i) const
{
	return isBlock(i) ? blockLength[i] : 0;
}

void KXMessage::getBlock(int i, void* out) const
{
	if (!isBlock(i))
	{
		return;
	}
	// out must hold the block's length times its element size.
	int bytes = getTypeSize(blockType[i]) * blockLength[i];
	if (bytes > 0)
	{
		std::memcpy(out, data.data() + blockOffset[i], static_cast<size_t>(bytes));
	}
}
