/*
 * Gives the document benchmarks an image importable whose path and size go through save and load,
 * a class description template for any type with a static class_id, and a host that registers the
 * file effect, this importable and the scene importer in a registry of its own. The host is both
 * document host and app services, so a document made with it finds these classes without plug-ins.
 * bench_path names scratch files per process.
 */
#pragma once
// What the document benchmarks share: an importable kept in the document, a
// host without windows that knows the benchmarks' classes, and scratch paths.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "app/SceneImportC.h"
#include "common/FileEffectC.h"
#include "sdk/ClassDescTable.h"
#include "sdk/ImportableC.h"
#include "sdk/LoadC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"

// An image file as an importer keeps it in the document: its path and a
// few numbers.
class BenchImportableC : public ImportableC
{
public:
	static ClassIdC class_id() { return ClassIdC(0xbe, 2); }

	BenchImportableC() : m_i32Width(0), m_i32Height(0) {}
	explicit BenchImportableC(EditableC* pSource) : ImportableC(pSource), m_i32Width(0), m_i32Height(0) {}

	DataBlockC* create() override { return new BenchImportableC; }
	EditableC* create(EditableC* pSource) override { return new BenchImportableC(pSource); }
	void copy(EditableC* pSource) override { take(static_cast<BenchImportableC*>(pSource)); }
	void restore(EditableC* pSource) override { take(static_cast<BenchImportableC*>(pSource)); }
	// Writes path, width and height; load reads them back in this same order.
	uint32_t save(SaveC* pSave) override
	{
		pSave->write_str(m_sPath.c_str());
		pSave->write_i32(m_i32Width);
		return pSave->write_i32(m_i32Height);
	}
	// Each read happens only when the one before returned IO_OK, and the first other result is
	// returned.
	uint32_t load(LoadC* pLoad) override
	{
		char szPath[256];
		uint32_t r = pLoad->read_str(szPath, sizeof(szPath));
		if (r == IO_OK)
			r = pLoad->read_i32(m_i32Width);
		if (r == IO_OK)
			r = pLoad->read_i32(m_i32Height);
		m_sPath = szPath;
		return r;
	}
	const char* get_filename() override { return m_sPath.c_str(); }
	void initialize(uint32_t, DeviceContextC*, TimeContextC*) override {}
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_IMAGE_IMPORT; }
	ClassIdC get_class_id() override { return class_id(); }
	const char* get_class_name() override { return "Bench Image"; }
	const char* get_info() override { return ""; }
	void eval_state(int32_t, DeviceContextC*, TimeContextC*) override {}
	int32_t get_duration(TimeContextC*) override { return -1; }
	float get_start_label(TimeContextC*) override { return 0; }
	float get_end_label(TimeContextC*) override { return 0; }
	ClassIdC get_default_effect() override { return FileEffectC::class_id(); }

	std::string m_sPath;
	int32_t m_i32Width;
	int32_t m_i32Height;

private:
	// Shared by copy and restore: all three fields are taken from the other instance.
	void take(BenchImportableC* pOther)
	{
		m_sPath = pOther->m_sPath;
		m_i32Width = pOther->m_i32Width;
		m_i32Height = pOther->m_i32Height;
	}
};

// A table description made from T::class_id and create_instance<T>, with the remaining entries
// null or zero.
template <class T> class BenchDescC : public TableClassDescC
{
public:
	BenchDescC(const char* szName, SuperClassIdC rSuper, int iType)
		: TableClassDescC(ClassDescInfoS{ iType, T::class_id(), rSuper, szName, nullptr, nullptr, nullptr, nullptr,
			  nullptr, nullptr, 0, nullptr, 0, create_instance<T> })
	{
	}
};

// A host without windows that knows the bench's classes.
class BenchHostC : public CDocumentHost, public CAppServices
{
public:
	// The descriptions are declared before m_rRegistry, so they are built before it takes their
	// addresses and destroyed only after it.
	BenchHostC()
		: m_rEffectDesc("File Effect", SUPERCLASS_EFFECT, CLASS_TYPE_EFFECT),
		  m_rImageDesc("Bench Image", SUPERCLASS_IMAGE_IMPORT, CLASS_TYPE_IMPORT),
		  m_rSceneDesc(ClassDescInfoS{ CLASS_TYPE_INTERNAL, CLASS_SCENE_IMPORT, SUPERCLASS_IMPORT, "Scene", nullptr,
			  nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, create_instance<SceneImportC> })
	{
		m_rRegistry.add_internal_class(&m_rEffectDesc);
		m_rRegistry.add_internal_class(&m_rImageDesc);
		m_rRegistry.add_internal_class(&m_rSceneDesc);
	}
	PluginClassRegistryC* GetPluginRegistry() override { return &m_rRegistry; }
	int MessageBox(const char* szText, const char* szCaption, long lStyle) override
	{
		std::fprintf(stderr, "%s: %s\n", szCaption, szText);
		// The text goes to stderr and the base class decides the answer.
		return CDocumentHost::MessageBox(szText, szCaption, lStyle);
	}

private:
	BenchDescC<FileEffectC> m_rEffectDesc;
	BenchDescC<BenchImportableC> m_rImageDesc;
	TableClassDescC m_rSceneDesc;
	PluginClassRegistryC m_rRegistry;
};

// tmpfs when there is one, so the save's fsync measures no disk.
inline std::string bench_path(const char* szName)
{
	struct stat st;
	// /dev/shm is used only when it exists and is a directory; otherwise /tmp.
	const std::string sFolder = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
	return sFolder + "/" + szName + "-" + std::to_string(getpid());
}
