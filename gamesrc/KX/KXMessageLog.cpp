// KXMessageLog.cpp
#include "KXMessageLog.h"

#include "CFont/CFont.h"
#include "Config/ConfigManager.h"
#include "Config/confighelper.h"
#include "VYXOpenGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

KXMessageLog::KXMessageLog(VYX* vyx)
	: vyx(vyx)
{
	ConfigManager* config = getConfigManager();
	// Without a configuration manager the font stays null; the log still takes and ages lines, but
	// draw() returns at once.
	messageFont = config ? config->getNormalUIFont() : nullptr;
}

void KXMessageLog::addMessage(const char* text)
{
	if (!text)
	{
		return;
	}
	if (numMessages >= MAX_MESSAGES)
	{
		removeMessages(1);
	}
	// The first line of an empty log gets its full time from now.
	if (numMessages == 0)
	{
		nextMessageCooldown = COOLDOWN_SECONDS;
	}
	char* line = messages[static_cast<size_t>(numMessages++)].data();
	// strncpy writes no terminator when text has 255 or more characters, so the next line always
	// sets one.
	std::strncpy(line, text, MAX_MESSAGE_LENGTH - 1);
	line[MAX_MESSAGE_LENGTH - 1] = '\0';
}

void KXMessageLog::removeMessages(int n)
{
	if (n <= 0)
	{
		return;
	}
	if (numMessages <= n)
	{
		numMessages = 0;
		return;
	}
	std::move(messages.begin() + n, messages.begin() + numMessages, messages.begin());
	numMessages -= n;
}

void KXMessageLog::process(float ms)
{
	if (nextMessageCooldown > 0.0f)
	{
		// ms is milliseconds, so a 16 ms step takes 0.016 s off.
		nextMessageCooldown -= ms / 1000.0f;
	}
	// Checked again after subtracting, so a step that crosses zero drops the line in the same
	// call.
	if (nextMessageCooldown > 0.0f)
	{
		return;
	}
	// The oldest line's time is up: the next one gets its own full time.
	nextMessageCooldown = 0.0f;
	if (numMessages > 0)
	{
		// Read before removeMessages changes the count; when the last line goes, the cooldown
		// stays 0 and the next addMessage to the empty log sets it.
		bool more = numMessages > 1;
		removeMessages(1);
		if (more)
		{
			nextMessageCooldown = COOLDOWN_SECONDS;
		}
	}
}

const char* KXMessageLog::getMessage(int i) const
{
	if (i < 0 || i >= numMessages)
	{
		return nullptr;
	}
	return messages[static_cast<size_t>(i)].data();
}

KXMessageLog::Layout KXMessageLog::layout(int x, int y, int lineHeight) const
{
	Layout out{};
	out.numLines = std::min(numMessages, MAX_VISIBLE_MESSAGES);
	out.x = x;
	out.y = y;
	out.width = logWidth;
	// Adds 5 px of padding below and above the lines; 3 lines at lineHeight 17 give height 61.
	out.height = out.numLines * lineHeight + 10;
	for (int i = 0; i < out.numLines; ++i)
	{
		Line& line = out.lines[static_cast<size_t>(i)];
		line.text = messages[static_cast<size_t>(i)].data();
		line.x = x + 5;
		line.y = y + 5 + (out.numLines - 1 - i) * lineHeight;
		line.alpha = 1.0f;
	}
	if (out.numLines > 0 && nextMessageCooldown < FADE_SECONDS)
	{
		// Only the oldest line fades; 0.25 s left gives alpha 0.5.
		out.lines[0].alpha = nextMessageCooldown / FADE_SECONDS;
	}
	return out;
}

void KXMessageLog::draw(int x, int y) const
{
	if (!messageFont || numMessages == 0)
	{
		return;
	}
	// Rows are the font height plus 3 px apart.
	Layout panel = layout(x, y, messageFont->fontHeight() + 3);
	glColor4f(0.5f, 0.5f, 0.5f, 0.25f);
	drawRoundedRectangle(panel.x, panel.y, panel.width, panel.height, 3);
	for (int i = 0; i < panel.numLines; ++i)
	{
		const Line& line = panel.lines[static_cast<size_t>(i)];
		messageFont->drawFancyStringAlpha(line.text, line.x, line.y, line.alpha);
	}
}
