/*
 * Makes plugin objects from class ids. The id is looked up in the plugin registry, and an instance
 * is made only when the descriptor's super class belongs to the family the caller casts the result
 * to. A null registry, an unknown id or a descriptor of another family each give null. scene_of
 * and active_host are small lookups alongside.
 */
#include "app/DocumentClasses.h"

#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/SceneImportC.h"
#include "sdk/ClassDescC.h"
#include "sdk/EffectC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

bool is_graphics_device_family(const SuperClassIdC& rSuper)
{
	return rSuper == SUPERCLASS_GRAPHICSDEVICE;
}

bool is_effect_family(const SuperClassIdC& rSuper)
{
	return rSuper == SUPERCLASS_EFFECT;
}

bool is_importable_family(const SuperClassIdC& rSuper)
{
	return rSuper == SUPERCLASS_IMPORT || rSuper == SUPERCLASS_IMAGE_IMPORT;
}

// The family test runs before create, so the callers' static_cast never sees an object of another
// family; e.g. an effect's id passed to create_graphics_device fails is_graphics_device_family and
// gives null without making anything.
DataBlockC* create_in_family(PluginClassRegistryC* pRegistry, const ClassIdC& rId,
	bool (*fFits)(const SuperClassIdC&))
{
	if (!pRegistry)
		return nullptr;
	PluginClass::ClassDescC* pDesc = pRegistry->find_classdesc(rId);
	if (!pDesc || !fFits(pDesc->get_super_class_id()))
		return nullptr;
	return pDesc->create();
}

}

GraphicsDeviceC* create_graphics_device(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	return static_cast<GraphicsDeviceC*>(create_in_family(pRegistry, rId, is_graphics_device_family));
}

ImportableC* create_importable(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	return static_cast<ImportableC*>(create_in_family(pRegistry, rId, is_importable_family));
}

ImportableC* create_importable(PluginClass::ClassDescC* pDesc)
{
	if (!pDesc || !is_importable_family(pDesc->get_super_class_id()))
		return nullptr;
	return static_cast<ImportableC*>(pDesc->create());
}

EffectC* create_effect(PluginClassRegistryC* pRegistry, const ClassIdC& rId)
{
	return static_cast<EffectC*>(create_in_family(pRegistry, rId, is_effect_family));
}

SceneC* scene_of(ImportableC* pImportable)
{
	// The class id is checked first because only the scene importer is known here to be a
	// SceneImportC; any other importable gives null.
	if (!pImportable || pImportable->get_class_id() != CLASS_SCENE_IMPORT)
		return nullptr;
	return static_cast<SceneImportC*>(pImportable)->get_scene();
}

CDocumentHost* active_host()
{
	CVilkoretDoc* pDoc = GetActiveDoc();
	return pDoc ? pDoc->GetHost() : CDocumentHost::GetApplicationHost();
}
