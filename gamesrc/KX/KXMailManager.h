// KXMailManager.h
// A store of in-game mail: sender, subject, body, read flag and arrival time.
#pragma once

#include <string>
#include <vector>

class ObjectBlob;

// A self-contained mail store with the save conventions of the world
// managers; nothing in the game creates one or shows mail yet. Messages are
// kept in order of arrival. Main thread only.
class KXMailManager
{
public:
	KXMailManager() = default;
	virtual ~KXMailManager() = default;

	// Appends an unread message with copies of the texts (a missing text is
	// empty), stamped with the game clock (0 without a game manager).
	void addMessage(const char* sender, const char* subject, const char* message);
	// Removes message i; later messages move down one place. Out of range:
	// nothing.
	void delMessage(int i);
	void clear() { mail.clear(); }

	int getNumMessages() const { return static_cast<int>(mail.size()); }
	// The read flag; false out of range.
	bool isMessageRead(int i) const;
	// The texts, owned by the store and valid until the message is removed;
	// null out of range.
	const char* getSender(int i) const;
	const char* getSubject(int i) const;
	const char* getMessage(int i) const;
	// Arrival in game minutes; 0 out of range.
	unsigned int getMessageTime(int i) const;

	// Adds "numMessages", "read", "messageTime", then per message i
	// "sender<i>", "subject<i>" and "message<i>".
	void saveState(ObjectBlob* record) const;
	// Replaces the store with the record's messages. Counts that disagree with
	// "numMessages" leave the store empty with a message; a missing text reads
	// as empty.
	void loadState(ObjectBlob* record);

private:
	struct Mail
	{
		bool read = false;
		unsigned int messageTime = 0;
		std::string sender;
		std::string subject;
		std::string message;
	};

	const Mail* at(int i) const;

	std::vector<Mail> mail;
};
