// VYXOwningList.h
// The growable array behind the engine's object, light, model, texture and
// triangle lists: it owns its elements and keeps them in the order added.
#pragma once

#include <memory>
#include <vector>

// Deleting an entry moves the later ones down one place; indices outside the
// list are ignored or give null. Null entries may be stored and are skipped
// when deleting.
template <typename T> class VYXOwningList
{
public:
	int size() const { return static_cast<int>(entries.size()); }
	bool inRange(int n) const { return n >= 0 && n < size(); }

	// Takes ownership of element.
	void add(T* element) { entries.emplace_back(element); }
	T* get(int n) const { return inRange(n) ? entries[n].get() : nullptr; }
	// Index of the first entry that is element, or -1.
	int indexOf(const T* element) const
	{
		for (int i = 0; i < size(); i++)
		{
			if (entries[i].get() == element)
			{
				return i;
			}
		}
		return -1;
	}
	// Deletes entry n and closes the gap.
	void erase(int n)
	{
		if (inRange(n))
		{
			entries.erase(entries.begin() + n);
		}
	}
	// Puts element in place n and returns the entry that was there, which the
	// list no longer owns.
	T* replace(int n, T* element)
	{
		if (!inRange(n))
		{
			return nullptr;
		}
		T* old = entries[n].release();
		entries[n].reset(element);
		return old;
	}
	// Hands entry n back to the caller without deleting it.
	T* release(int n) { return inRange(n) ? entries[n].release() : nullptr; }

private:
	std::vector<std::unique_ptr<T>> entries;
};
