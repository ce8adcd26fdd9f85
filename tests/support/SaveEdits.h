// SaveEdits.h
// Save files changed in one item, for the tests that show how the game takes
// values it never writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ObjectBlob;
class ObjectBlobList;

// Changes the bytes of one item; count is the item's element count.
using SaveItemEdit = std::function<void(std::vector<char>& bytes, int& count)>;

// Copies every record of from into to (an empty list), with the item at path
// (a record name, the names of the records nested in it, then the item's
// name) changed by edit. False when the path names nothing.
bool copySaveEdited(const ObjectBlobList& from, ObjectBlobList& to, const std::vector<std::string>& path,
					const SaveItemEdit& edit);
// Edits that set the first element of an item.
SaveItemEdit setFirstInt(int value);
SaveItemEdit setFirstFloat(float value);
