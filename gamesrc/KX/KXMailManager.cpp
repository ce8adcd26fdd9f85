// KXMailManager.cpp
#include "KXMailManager.h"

#include "KX/KXGameManager.h"
#include "KX/ObjectBlob.h"

#include <cstdio>
#include <string>

namespace
{
// Builds the per-message item name from a key and an index, so "sender" and 3 give "sender3";
// saveState and loadState both use it, which keeps the saved and loaded names in step.
std::string indexedName(const char* key, size_t i)
{
	return key + std::to_string(i);
}

// The stored text of an item, or the empty text when it is missing or no text.
std::string textOf(const ObjectBlob* record, const std::string& name)
{
	// A null text from the record becomes the empty string, so a message whose text item is absent
	// still loads.
	const char* text = record->getText(name.c_str());
	return text ? text : "";
}
} // namespace

void KXMailManager::addMessage(const char* sender, const char* subject, const char* message)
{
	Mail m;
	// The arrival stamp is the game manager's elapsed time; with no game manager the message is
	// stamped 0.
	m.messageTime = getGameManager() ? getGameManager()->getElapsedTime() : 0;
	m.sender = sender ? sender : "";
	m.subject = subject ? subject : "";
	m.message = message ? message : "";
	mail.push_back(std::move(m));
}

void KXMailManager::delMessage(int i)
{
	// at() does the range check, so an index out of range removes nothing.
	if (at(i))
	{
		mail.erase(mail.begin() + i);
	}
}

const KXMailManager::Mail* KXMailManager::at(int i) const
{
	// Every getter and delMessage pass through here; a negative index or one at or past the end
	// gives null.
	if (i < 0 || i >= getNumMessages())
	{
		return nullptr;
	}
	return &mail[static_cast<size_t>(i)];
}

bool KXMailManager::isMessageRead(int i) const
{
	const Mail* m = at(i);
	return m ? m->read : false;
}

const char* KXMailManager::getSender(int i) const
{
	const Mail* m = at(i);
	return m ? m->sender.c_str() : nullptr;
}

const char* KXMailManager::getSubject(int i) const
{
	const Mail* m = at(i);
	return m ? m->subject.c_str() : nullptr;
}

const char* KXMailManager::getMessage(int i) const
{
	const Mail* m = at(i);
	return m ? m->message.c_str() : nullptr;
}

unsigned int KXMailManager::getMessageTime(int i) const
{
	const Mail* m = at(i);
	return m ? m->messageTime : 0;
}

void KXMailManager::saveState(ObjectBlob* record) const
{
	// Held in a local because addData is handed a pointer to the count.
	int numMessages = getNumMessages();
	std::vector<char> read;
	std::vector<unsigned int> times;
	for (const Mail& m : mail)
	{
		// The flags are gathered as one char each because std::vector<bool> packs its bits and has
		// no data() to hand to addData.
		read.push_back(m.read ? 1 : 0);
		times.push_back(m.messageTime);
	}
	record->addData("numMessages", &numMessages, D_INT, 1);
	record->addData("read", read.data(), D_BOOL, numMessages);
	record->addData("messageTime", times.data(), D_INT, numMessages);
	for (size_t i = 0; i < mail.size(); ++i)
	{
		const Mail& m = mail[i];
		// Each length counts the terminating null, so the stored bytes end in one.
		record->addData(indexedName("sender", i).c_str(), m.sender.c_str(), D_CHAR,
						static_cast<int>(m.sender.size() + 1));
		record->addData(indexedName("subject", i).c_str(), m.subject.c_str(), D_CHAR,
						static_cast<int>(m.subject.size() + 1));
		record->addData(indexedName("message", i).c_str(), m.message.c_str(), D_CHAR,
						static_cast<int>(m.message.size() + 1));
	}
}

void KXMailManager::loadState(ObjectBlob* record)
{
	// Emptied first, so every refusal below leaves the store with no mail.
	clear();
	int numMessages = 0;
	record->getData("numMessages", &numMessages, sizeof(numMessages));
	if (numMessages < 0)
	{
		std::printf("Mail: refused a negative message count %i.\n", numMessages);
		return;
	}
	// The flags and times are copied only when they hold exactly one entry per
	// message, so a damaged record can never write past them; an item of an
	// unknown type holds no bytes whatever its count, so the element size is
	// checked too before anything is allocated.
	auto disagree = [numMessages]()
	{ std::printf("Mail: the read flags and times disagree with %i messages; no mail loaded.\n", numMessages); };
	// With 3 messages, "read" must hold 3 elements of 1 byte and "messageTime" 3 elements of 4
	// bytes; a record with 3 flags but 2 times is refused before either vector is sized.
	if (record->getDataLength("read") != numMessages || record->getDataSize("read") != 1 ||
		record->getDataLength("messageTime") != numMessages || record->getDataSize("messageTime") != 4)
	{
		disagree();
		return;
	}
	std::vector<char> read(static_cast<size_t>(numMessages));
	std::vector<unsigned int> times(static_cast<size_t>(numMessages));
	// getData takes a byte count: numMessages bytes for the flags, numMessages * 4 for the times,
	// matching the sizes just checked.
	if (!record->getData("read", read.data(), numMessages) ||
		!record->getData("messageTime", times.data(), static_cast<int>(times.size() * sizeof(unsigned int))))
	{
		disagree();
		return;
	}
	// Only the counts are strict; a missing sender, subject or body for one message reads as empty
	// rather than refusing the load.
	for (size_t i = 0; i < static_cast<size_t>(numMessages); ++i)
	{
		Mail m;
		m.read = read[i] != 0;
		m.messageTime = times[i];
		m.sender = textOf(record, indexedName("sender", i));
		m.subject = textOf(record, indexedName("subject", i));
		m.message = textOf(record, indexedName("message", i));
		mail.push_back(std::move(m));
	}
}
