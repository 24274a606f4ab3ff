#pragma once
// Making the document's classes from class ids read from files or settings:
// an id may name anything, so an instance is made only when its descriptor
// belongs to the family the caller will treat it as.
class CDocumentHost;
class ClassIdC;
class EffectC;
class GraphicsDeviceC;
class ImportableC;
class PluginClassRegistryC;
class SceneC;
namespace PluginClass
{
	class ClassDescC;
}

GraphicsDeviceC* create_graphics_device(PluginClassRegistryC* pRegistry, const ClassIdC& rId);
ImportableC* create_importable(PluginClassRegistryC* pRegistry, const ClassIdC& rId);
// The same through a descriptor already chosen.
ImportableC* create_importable(PluginClass::ClassDescC* pDesc);
EffectC* create_effect(PluginClassRegistryC* pRegistry, const ClassIdC& rId);
// The scene of a "Scene" importable, else null.
SceneC* scene_of(ImportableC* pImportable);
// The host the built-in files open their dialogs through: the active
// document's, else the application's.
CDocumentHost* active_host();
