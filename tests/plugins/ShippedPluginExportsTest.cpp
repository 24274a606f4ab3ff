// The shipped plug-ins as the registry meets them: their entry points,
// descriptors and embedded pages.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "sdk/ClassDescC.h"
#include "sdk/ClassIdC.h"
#include "sdk/DataBlockC.h"
#include "sdk/SuperClassIdC.h"

namespace {

// One row per shipped library: the path to load, what its single descriptor must report, and the
// name of the page embedded in it. iExtCount is the number of file extensions, and it is nonzero
// only for the importer.
struct PluginCaseS
{
	const char* szPath;
	int iClassType;
	ClassIdC rClassId;
	uint32_t ui32Super;
	const char* szName;
	const char* szDesc;
	const char* szHelp;
	const char* szPage;  // the embedded page, or null
	const char* szYear;
	int iExtCount;
};

}

TEST(ShippedPlugins, EntryPointsDescriptorsAndPages)
{
	const PluginCaseS rCases[] = {
		{ VK_TEST_PELKAST, CLASS_TYPE_EFFECT, ClassIdC(0xb4a49fec, 0xe56f4a24), 0x1000000, "Alpha Treshold",
			"Alpha Treshold Effect", "res://TresholdHelp.html", "TresholdHelp.html", "2000", 0 },
		{ VK_TEST_SORVANE, CLASS_TYPE_EFFECT, ClassIdC(0x3b41017e, 0xb9804cd4), 0x1000000, "Image Glow",
			"Image Glow Effect", "res://sorvane.html", "SORVANE.HTML", "2001", 0 },
		{ VK_TEST_KESTRIN, CLASS_TYPE_IMPORT, ClassIdC(0, 201), 0x2000001, "JPEG Image",
			"Importer for JPEG (.JPG) images", "res://kestrin.html", "KESTRIN.HTML", "2000", 3 },
	};
	for (const PluginCaseS& c : rCases) {
		SCOPED_TRACE(c.szPath);
		// RTLD_NOW resolves every symbol at load time, so a library with an unresolved reference
		// fails here rather than at a later call. RTLD_LOCAL keeps one library's symbols from
		// resolving the next library's.
		void* pLibrary = dlopen(c.szPath, RTLD_NOW | RTLD_LOCAL);
		ASSERT_NE(nullptr, pLibrary) << dlerror();
		typedef int (*CountT)();
		typedef PluginClass::ClassDescC* (*DescT)(int);
		typedef char* (*NameT)();
		typedef const void* (*ResourceT)(const char*, const char*, uint32_t*);
		// The four descriptor entry points are looked up by their C++ mangled names and
		// get_resource by its plain name. If a signature or its linkage changes, the lookup
		// returns null and the assert below fails.
		CountT pCount = reinterpret_cast<CountT>(dlsym(pLibrary, "_Z19get_classdesc_countv"));
		CountT pVersion = reinterpret_cast<CountT>(dlsym(pLibrary, "_Z15get_api_versionv"));
		DescT pDesc = reinterpret_cast<DescT>(dlsym(pLibrary, "_Z13get_classdesci"));
		NameT pName = reinterpret_cast<NameT>(dlsym(pLibrary, "_Z12get_dll_namev"));
		ResourceT pResource = reinterpret_cast<ResourceT>(dlsym(pLibrary, "get_resource"));
		ASSERT_TRUE(pCount && pVersion && pDesc && pName && pResource);
		EXPECT_EQ(1, pCount());
		EXPECT_EQ(7, pVersion());
		EXPECT_NE(nullptr, pName());
		// The index one past the only descriptor must give null.
		EXPECT_EQ(nullptr, pDesc(1));
		PluginClass::ClassDescC* pClass = pDesc(0);
		ASSERT_NE(nullptr, pClass);
		EXPECT_EQ(c.iClassType, pClass->get_classtype());
		EXPECT_TRUE(c.rClassId == pClass->get_class_id());
		EXPECT_EQ(c.ui32Super, pClass->get_super_class_id().get_id());
		EXPECT_STREQ(c.szName, pClass->get_name());
		EXPECT_STREQ(c.szDesc, pClass->get_desc());
		EXPECT_STREQ(c.szHelp, pClass->get_help_filename());
		// The rights notice is checked only for the row's year and a fixed holder string. It is
		// not matched whole.
		EXPECT_NE(std::string::npos, std::string(pClass->get_rights_notice()).find(c.szYear));
		EXPECT_NE(std::string::npos, std::string(pClass->get_rights_notice()).find("Qurno Works"));
		ASSERT_EQ(1, pClass->get_required_count());
		EXPECT_TRUE(ClassIdC(0, 10000) == *pClass->get_required(0));
		EXPECT_EQ(c.iExtCount, pClass->get_ext_count());
		// Only the importer has extensions. The three are checked in order, and index 3, one past
		// them, must give null.
		if (c.iExtCount) {
			EXPECT_STREQ("jpg", pClass->get_ext(0));
			EXPECT_STREQ("jpeg", pClass->get_ext(1));
			EXPECT_STREQ("jpe", pClass->get_ext(2));
			EXPECT_EQ(nullptr, pClass->get_ext(3));
		}
		// The class it makes is the one described.
		DataBlockC* pMade = pClass->create();
		ASSERT_NE(nullptr, pMade);
		pMade->release();

		uint32_t uSize = 0;
		// uSize receives the page's length. The buffer is read through that length rather than as
		// a terminated string, and "<html>" must start at offset 0. szPage is passed with the
		// exact case each library uses.
		const char* pPage = static_cast<const char*>(pResource(nullptr, c.szPage, &uSize));
		ASSERT_NE(nullptr, pPage);
		EXPECT_EQ(0u, std::string(pPage, uSize).find("<html>"));
		// Every library also embeds a logo under type "IMG". Only its six-byte GIF signature is
		// compared.
		const char* pLogo = static_cast<const char*>(pResource("IMG", "ZUNALOGO.GIF", &uSize));
		ASSERT_NE(nullptr, pLogo);
		EXPECT_EQ(0, std::memcmp(pLogo, "GIF89a", 6));
		// The library is closed inside the loop, so each row loads a fresh one.
		dlclose(pLibrary);
	}
}
