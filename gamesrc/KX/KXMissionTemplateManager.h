// KXMissionTemplateManager.h
// The mission templates: for now the least the game manager needs, a
// catalogue holding no templates. "Missions" replaces it with the real one,
// which reads the mission list and its template files.
#pragma once

// Created and owned by the game manager.
class KXMissionTemplateManager
{
public:
	KXMissionTemplateManager() = default;
	virtual ~KXMissionTemplateManager() = default;
};
