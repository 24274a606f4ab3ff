#pragma once
// The three classes built into the program: "Scene", "Scene Effect" and
// "Scene to Image". Their descriptors live for the whole run.
class PluginClassRegistryC;
class TableClassDescC;

TableClassDescC& scene_import_desc();
TableClassDescC& scene_effect_desc();
TableClassDescC& scene_to_image_desc();

// Registers the three as internal classes in the order Scene, Scene Effect,
// Scene to Image, before any plug-in is loaded, so they win over a plug-in
// class with the same id.
void register_builtin_classes(PluginClassRegistryC* pRegistry);
