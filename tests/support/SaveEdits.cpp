// SaveEdits.cpp
#include "support/SaveEdits.h"

#include "KX/ObjectBlobList.h"

#include <cstring>

namespace
{
// A copy of record with the item at path[depth..] changed; found tells
// whether the path led to an item.
void copyRecord(const ObjectBlob& record, const std::vector<std::string>& path, size_t depth, const SaveItemEdit& edit,
				ObjectBlob& out, bool& found)
{
	// Every item is copied in order with its name and type, and only the one on the path is
	// changed, so the copy keeps the record's layout.
	for (int i = 0; i < record.getNumItems(); i++)
	{
		const char* data = record.getItemData(i);
		std::vector<char> bytes(data, data + record.getItemBytes(i));
		int count = record.getItemLength(i);
		// The caller passes depth == path.size() for a record off the path, which makes this test
		// fail for every item, so that record is copied unchanged.
		if (depth < path.size() && path[depth] == record.getItemName(i))
		{
			ObjectBlob nested, changed;
			// The last path name is the item itself, edited in place. An earlier name is a nested
			// record: it is parsed from the item's bytes, copied with the edit one level deeper,
			// and written back as a blob whose count becomes its byte length.
			if (depth + 1 == path.size())
			{
				edit(bytes, count);
				found = true;
			}
			else if (nested.readWholeImage(bytes.data(), bytes.size()))
			{
				// If the item does not parse as a record, it is copied untouched and found is not
				// set.
				copyRecord(nested, path, depth + 1, edit, changed, found);
				bytes = changed.saveBlob();
				count = static_cast<int>(bytes.size());
			}
		}
		out.addData(record.getItemName(i), bytes.data(), record.getItemType(i), count);
	}
}
} // namespace

bool copySaveEdited(const ObjectBlobList& from, ObjectBlobList& to, const std::vector<std::string>& path,
					const SaveItemEdit& edit)
{
	bool found = false;
	for (int r = 0; r < from.getNumBlobs(); r++)
	{
		const std::string name = from.getBlobName(r);
		// to gets one record for each record of from, in the same order. A first path name
		// matching this record starts copyRecord at depth 1, so path {"SystemShips", "shipPos"}
		// edits shipPos in SystemShips only.
		ObjectBlob* out = to.addBlob(name.c_str());
		// A path into another record copies this one unchanged.
		copyRecord(*from.getBlob(r), path, path.empty() || path[0] != name ? path.size() : 1, edit, *out, found);
	}
	// True when any record took the edit; several records with the matching name would each be
	// edited.
	return found;
}

SaveItemEdit setFirstInt(int value)
{
	return [value](std::vector<char>& bytes, int&)
	{
		// Items shorter than 4 bytes are left as they are, and count is never changed.
		if (bytes.size() >= 4)
		{
			std::memcpy(bytes.data(), &value, 4);
		}
	};
}

SaveItemEdit setFirstFloat(float value)
{
	return [value](std::vector<char>& bytes, int&)
	{
		if (bytes.size() >= 4)
		{
			std::memcpy(bytes.data(), &value, 4);
		}
	};
}
