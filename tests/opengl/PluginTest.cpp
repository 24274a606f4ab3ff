// The plug-in as the program finds it: the registry scan of the plug-in
// folder, its descriptor, its device and its embedded pages.
#include <cstring>
#include <string>

#include <dlfcn.h>

#include <GL/gl.h>

#include "opengl/GLTestHarness.h"
#include "plugins/opengl/DurnhalPlugin.h"
#include "sdk/PluginClassRegistryC.h"

TEST_F(GLFixture, RegistryFindsDurnhalWithOneClass)
{
	PluginClassRegistryC rRegistry;
	// The scan of the test plug-in folder must register exactly one descriptor from Durnhal.so,
	// which is then found again by class id (0, 10000).
	rRegistry.load_plugins(VK_TEST_PLUGIN_DIR);
	int iClasses = 0;
	for (int i = 0; i < rRegistry.get_classdesc_count(); i++)
		iClasses += std::string("Durnhal.so") == rRegistry.get_classdesc_dll_name(i);
	EXPECT_EQ(1, iClasses);

	PluginClass::ClassDescC* pDesc = rRegistry.find_classdesc(ClassIdC(0, 10000));
	ASSERT_NE(nullptr, pDesc);
	// The descriptor comes from the loaded library, so its address differs from the copy linked
	// into the test binary.
	EXPECT_NE(static_cast<PluginClass::ClassDescC*>(get_opengl_device_desc()), pDesc) << "the plug-in's own copy";
	EXPECT_EQ(3, pDesc->get_classtype());
	EXPECT_EQ(SUPERCLASS_GRAPHICSDEVICE, pDesc->get_super_class_id());
	EXPECT_STREQ("OpenGL Device Driver", pDesc->get_name());
	EXPECT_STREQ("OpenGL Device Driver", pDesc->get_desc());
	EXPECT_STREQ("res://MurtvelHelp.html", pDesc->get_help_filename());
	EXPECT_EQ(0, pDesc->get_ext_count());
	EXPECT_EQ(nullptr, pDesc->get_ext(0));
	// No extensions, and get_ext(0) past the count gives null. get_required is still expected to
	// return a zero class id at 0 and 3 even though the count is 0.
	EXPECT_EQ(0, pDesc->get_required_count());
	for (int i : { 0, 3 }) {
		ASSERT_NE(nullptr, pDesc->get_required(i)) << i;
		EXPECT_EQ(ClassIdC(0, 0), *pDesc->get_required(i)) << i;
	}

	// The plug-in's device draws in the test's window.
	GraphicsDeviceC* pDevice = static_cast<GraphicsDeviceC*>(pDesc->create());
	ASSERT_NE(nullptr, pDevice);
	EXPECT_EQ(ClassIdC(0, 10000), pDevice->get_class_id());
	// The device is created as a child of the fixture's frame, and set_size then gives it the full
	// W x H.
	ASSERT_TRUE(pDevice->init(nullptr, m_pFrame, 61220, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr));
	pDevice->set_size(0, 0, W, H);
	GraphicsBufferC* pBuffer = pDevice->create_buffer();
	ASSERT_TRUE(pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, 2, 2));
	pDevice->set_render_target(pBuffer);
	const ColorC rColor(0, 1, 1, 1);
	pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rColor, 1, 0);
	pDevice->flush();
	// A 2 x 2 RGB buffer is 12 bytes. Bytes 9 to 11 are the fourth pixel, which after the cyan
	// clear reads 0, 255, 255.
	uint8_t aPixels[12] = {};
	pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, aPixels);
	EXPECT_EQ((std::vector<uint8_t>{0, 255, 255}), std::vector<uint8_t>(aPixels + 9, aPixels + 12));
	// The render target is unset before the buffer is released, and the device is released last.
	pDevice->set_render_target(nullptr);
	pBuffer->release();
	pDevice->release();
}

TEST(DurnhalPlugin, EntryPointsAndEmbeddedPages)
{
	// RTLD_NOW resolves every symbol at load time. RTLD_LOCAL keeps the library's symbols out of
	// the global namespace.
	void* pLibrary = dlopen(VK_TEST_DURNHAL, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(nullptr, pLibrary) << dlerror();
	typedef int (*CountT)();
	typedef PluginClass::ClassDescC* (*DescT)(int);
	typedef const void* (*ResourceT)(const char*, const char*, uint32_t*);
	// The count, version and descriptor entry points are found by their C++ mangled names;
	// get_resource is found by its plain C name.
	CountT pCount = reinterpret_cast<CountT>(dlsym(pLibrary, "_Z19get_classdesc_countv"));
	CountT pVersion = reinterpret_cast<CountT>(dlsym(pLibrary, "_Z15get_api_versionv"));
	DescT pDesc = reinterpret_cast<DescT>(dlsym(pLibrary, "_Z13get_classdesci"));
	ResourceT pResource = reinterpret_cast<ResourceT>(dlsym(pLibrary, "get_resource"));
	ASSERT_TRUE(pCount && pVersion && pDesc && pResource);
	EXPECT_EQ(1, pCount());
	EXPECT_EQ(7, pVersion());
	EXPECT_NE(nullptr, pDesc(0));
	// With one class, indexes past either end return null.
	EXPECT_EQ(nullptr, pDesc(1));
	EXPECT_EQ(nullptr, pDesc(-1));

	// Names compare without case; the page's type is HTML by default.
	uint32_t uSize = 0;
	// A null type defaults to HTML, and the page size comes back through the last argument.
	const char* pPage = static_cast<const char*>(pResource(nullptr, "MurtvelHelp.html", &uSize));
	ASSERT_NE(nullptr, pPage);
	const std::string sPage(pPage, uSize);
	EXPECT_EQ(0u, sPage.find("<html>"));
	EXPECT_NE(std::string::npos, sPage.find("IMG/ZUNALOGO.GIF"));
	// Another case for both type and name finds the same page, and a null size pointer is
	// accepted.
	EXPECT_EQ(pPage, pResource("html", "MURTVELHELP.HTML", nullptr));
	const char* pLogo = static_cast<const char*>(pResource("IMG", "ZunaLogo.gif", &uSize));
	ASSERT_NE(nullptr, pLogo);
	EXPECT_EQ(0, std::memcmp(pLogo, "GIF89a", 6));
	// A name under the wrong type fails and sets the size to 0. A null name fails as well.
	EXPECT_EQ(nullptr, pResource("HTML", "ZUNALOGO.GIF", &uSize));
	EXPECT_EQ(0u, uSize);
	EXPECT_EQ(nullptr, pResource(nullptr, nullptr, &uSize));
	dlclose(pLibrary);
}
