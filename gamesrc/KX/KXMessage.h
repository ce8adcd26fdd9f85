// KXMessage.h
// One message of the in-game message bus: a type, a sender name and a small
// payload of typed blocks.
#pragma once

#include <array>

// Message types.
constexpr int MESSAGE_SHIP_DESTROYED = 0; // one M_INT block: the ship's id

// Block element types.
constexpr int M_BOOL = 0;     // 1 byte
constexpr int M_CHAR = 1;     // 1 byte
constexpr int M_INT = 2;      // 4 bytes
constexpr int M_FLOAT = 3;    // 4 bytes
constexpr int M_DOUBLE = 4;   // 8 bytes
constexpr int M_POINT3DF = 5; // 12 bytes: three floats

// Messages live in the bus's pool (KXMessageQueue::getFreeMessage); a sender
// fills one and queues it, and it is valid until the end of the next delivery,
// when the pool is reused. Blocks are packed one after another in a fixed
// 512-byte buffer in the host's byte order; nothing allocates.
class KXMessage
{
public:
	static constexpr int MAX_DATA = 512;
	static constexpr int MAX_BLOCKS = 128;
	static constexpr int OWNER_LENGTH = 32;

	KXMessage() = default;
	virtual ~KXMessage() = default;

	void setType(int newType) { type = newType; }
	// -1 for a message never given a type.
	int getType() const { return type; }
	// Copies the sender's name, cut to 31 characters.
	void setOwner(const char* name);

	// Drops every block; the type and owner stay.
	void clear();

	// Appends count elements of a block type copied from data. False, adding
	// nothing, when the bytes would end past byte 512, when 128 blocks are held
	// or for a negative count. An unknown type adds a block of no bytes.
	bool addBlock(const void* data, int elementType, int count);
	int getNumBlocks() const { return numBlocks; }
	// Block i's element count; 0 for an index out of range.
	int getBlockLength(int i) const;
	// Copies block i's bytes to out, which must have room for them; nothing
	// for an index out of range.
	void getBlock(int i, void* out) const;
	// Element size of a block type; 0 for an unknown type.
	static int getTypeSize(int elementType);

private:
	bool isBlock(int i) const { return i >= 0 && i < numBlocks; }

	std::array<char, OWNER_LENGTH> owner = {};
	int type = -1;
	int curOffset = 0;
	std::array<char, MAX_DATA> data = {};
	int numBlocks = 0;
	std::array<int, MAX_BLOCKS> blockType = {};
	std::array<int, MAX_BLOCKS> blockLength = {};
	std::array<int, MAX_BLOCKS> blockOffset = {};
};
