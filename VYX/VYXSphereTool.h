// VYXSphereTool.h
// A place for sphere-building helpers; it holds nothing and does nothing yet.
#pragma once

class VYXSphereTool
{
public:
	VYXSphereTool();
	virtual ~VYXSphereTool();
};
