// VYXModelList.h
// The scene's models; objects name a model by its index here.
#pragma once

#include "VYXModel.h"
#include "VYXOwningList.h"

// Owns its models. Deleting one shifts the indices of those after it, and
// objects keep the index they stored.
class VYXModelList
{
public:
	VYXModelList();
	virtual ~VYXModelList();

	// Takes ownership of model.
	void addModel(VYXModel* model) { models.add(model); }
	int size() const { return models.size(); }
	// Null out of range.
	VYXModel* getModel(int n) const { return models.get(n); }
	// Index of m, or -1.
	int getModelIdx(const VYXModel* m) const { return models.indexOf(m); }
	// Deletes model n and closes the gap; nothing out of range.
	void delModel(int n) { models.erase(n); }

private:
	VYXOwningList<VYXModel> models;
};
