#include "app/BuiltinClasses.h"

#include "app/SceneEffectC.h"
#include "app/SceneImportC.h"
#include "app/SceneToImageImportC.h"
#include "sdk/ClassDescTable.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

const char* const kszAuthor = "Qurno Works";
const char* const kszUrl = "";

// Ids written out rather than taken from the model's constants: these
// descriptors are static objects too, and the order in which the statics of
// different files are built is not fixed.
TableClassDescC s_rSceneImportDesc(
	ClassDescInfoS{ CLASS_TYPE_INTERNAL, ClassIdC(0, 11), SuperClassIdC(0x2000000), "Scene", "Scene", kszAuthor, "",
		kszUrl, "int://SceneImport.html", nullptr, 0, nullptr, 0, create_instance<SceneImportC> });
TableClassDescC s_rSceneEffectDesc(
	ClassDescInfoS{ CLASS_TYPE_EFFECT, ClassIdC(0, 10), SuperClassIdC(0x1000000), "Scene Effect", "Scene Effect",
		kszAuthor, "", kszUrl, "int://SceneEffect.html", nullptr, 0, nullptr, 0, create_instance<SceneEffectC> });
TableClassDescC s_rSceneToImageDesc(ClassDescInfoS{ CLASS_TYPE_PROCEDURAL, ClassIdC(0, 12), SuperClassIdC(0x2000001),
	"Scene to Image", "Scene to Image", kszAuthor, "", kszUrl, "int://SceneToImageImport.html", nullptr, 0, nullptr, 0,
	create_instance<SceneToImageImportC> });

}

TableClassDescC& scene_import_desc()
{
	return s_rSceneImportDesc;
}

TableClassDescC& scene_effect_desc()
{
	return s_rSceneEffectDesc;
}

TableClassDescC& scene_to_image_desc()
{
	return s_rSceneToImageDesc;
}

void register_builtin_classes(PluginClassRegistryC* pRegistry)
{
	if (!pRegistry)
		return;
	pRegistry->add_internal_class(&s_rSceneImportDesc);
	pRegistry->add_internal_class(&s_rSceneEffectDesc);
	pRegistry->add_internal_class(&s_rSceneToImageDesc);
}
