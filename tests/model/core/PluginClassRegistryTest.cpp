/*
 * Runs the plug-in registry against fixture shared objects copied into a temporary directory. A
 * scan loads each .so file in the directory and reports every step through the debug output. It
 * appends the classes of good libraries after the internal ones and leaves the working directory
 * as it was. The tests then check lookups by index and by class id, and the creation of an unknown
 * class. A last test opens two fixtures with dlopen and shows that each carries its own copy of
 * the model's constants and output state.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/DebugCapture.h"
#include "common/TempDir.h"
#include "fixture_plugins/TestDescC.h"
#include "sdk/DebugOutput.h"
#include "sdk/PluginClassRegistryC.h"

namespace fs = std::filesystem;

namespace {

std::string current_dir()
{
	// getcwd with a null buffer allocates its result, which is copied and then freed; if the call
	// fails, the result is an empty string.
	char* sz = getcwd(nullptr, 0);
	std::string s(sz ? sz : "");
	free(sz);
	return s;
}

// The scan's fixture: every kind of file the plug-in directory can hold.
void lay_out_plugins(const fs::path& rDir)
{
	// The letter prefixes fix the order in which the expected output lists the files.
	fs::copy_file(VK_TEST_PLUGIN_BADAPI, rDir / "a_badapi.so");
	fs::copy_file(VK_TEST_PLUGIN_GOOD, rDir / "b_good.so");
	fs::copy_file(VK_TEST_PLUGIN_NOENTRY, rDir / "c_noentry.so");
	std::ofstream(rDir / "d_notalib.so") << "not a shared object\n";
	fs::copy_file(VK_TEST_PLUGIN_TWIN, rDir / "e_twin.so");
	// A good library without the .so suffix; it appears nowhere in the output, so the scan skips
	// it.
	fs::copy_file(VK_TEST_PLUGIN_GOOD, rDir / "f_good.txt");
}

// Registered before any scan; Internal B is later found by ClassIdC(0, 11).
TestDescC g_rInternalA("Internal A", 0, 10);
TestDescC g_rInternalB("Internal B", 0, 11);

}

TEST(PluginClassRegistry, ScanLoadsGoodLibrariesAndReportsEveryFile)
{
	TempDir rDir;
	lay_out_plugins(rDir.path());
	const std::string sCwd = current_dir();

	PluginClassRegistryC rRegistry;
	rRegistry.add_internal_class(&g_rInternalA);
	rRegistry.add_internal_class(&g_rInternalB);

	CaptureDebugOutput rOut;
	rRegistry.load_plugins((rDir.path().string() + "/").c_str());

	// A library reporting API version 1.7 is rejected after its version is printed. A library
	// without the entry point fails before any version is read.
	EXPECT_EQ(rOut.m_sText,
		"Loading plugin a_badapi.so...\n"
		"API version: 1.7\n"
		"Failed.\n"
		"Loading plugin b_good.so...\n"
		"API version: 0.7\n"
		"3 classes\n"
		" * Good A\n"
		" * Good C\n"
		"Loading plugin c_noentry.so...\n"
		"DLL_IFACE: class_dll_name failed\n"
		"Failed.\n"
		"Loading plugin d_notalib.so...\n"
		"Failed.\n"
		"Loading plugin e_twin.so...\n"
		"API version: 0.7\n"
		"1 classes\n"
		" * Twin\n");
	// The scan must restore the working directory.
	EXPECT_EQ(current_dir(), sCwd);

	struct Expected { const char* szName; const char* szDll; };
	const Expected rExpected[] = {
		{"Internal A", "<internal>"}, {"Internal B", "<internal>"},
		{"Good A", "b_good.so"}, {"Good C", "b_good.so"}, {"Twin", "e_twin.so"},
	};
	// Internal classes come first, followed by plug-in classes in load order, each paired with its
	// library's file name.
	ASSERT_EQ(rRegistry.get_classdesc_count(), 5);
	for (int i = 0; i < 5; i++) {
		SCOPED_TRACE(i);
		ASSERT_NE(rRegistry.get_classdesc(i), nullptr);
		EXPECT_STREQ(rRegistry.get_classdesc(i)->get_name(), rExpected[i].szName);
		EXPECT_STREQ(rRegistry.get_classdesc_dll_name(i), rExpected[i].szDll);
	}
	EXPECT_EQ(rRegistry.get_classdesc(-1), nullptr);
	EXPECT_EQ(rRegistry.get_classdesc(5), nullptr);
	EXPECT_EQ(rRegistry.get_classdesc_dll_name(5), nullptr);

	// "Twin" shares its id with "Good A": the earlier entry wins.
	ASSERT_NE(rRegistry.find_classdesc(ClassIdC(0x100, 1)), nullptr);
	EXPECT_STREQ(rRegistry.find_classdesc(ClassIdC(0x100, 1))->get_name(), "Good A");
	EXPECT_STREQ(rRegistry.find_classdesc(ClassIdC(0, 11))->get_name(), "Internal B");
	// Ids that nobody registered give null from both lookup and creation.
	EXPECT_EQ(rRegistry.find_classdesc(ClassIdC(0x200, 1)), nullptr);
	EXPECT_EQ(rRegistry.create_class(ClassIdC(9, 9)), nullptr);
}

TEST(PluginClassRegistry, MissingOrEmptyDirectoryLoadsNothing)
{
	TempDir rDir;
	const std::string sCwd = current_dir();
	// An empty directory and a path that does not exist behave alike: there is no output and only
	// the internal class remains.
	for (const std::string& sDir : {rDir.path().string(), rDir.file("absent")}) {
		PluginClassRegistryC rRegistry;
		rRegistry.add_internal_class(&g_rInternalA);
		CaptureDebugOutput rOut;
		rRegistry.load_plugins(sDir.c_str());
		EXPECT_EQ(rOut.m_sText, "");
		EXPECT_EQ(rRegistry.get_classdesc_count(), 1);
		EXPECT_EQ(current_dir(), sCwd);
	}
}

TEST(PluginClassRegistry, EachPluginCarriesItsOwnModel)
{
	// Loaded directly, outside the registry; RTLD_LOCAL keeps each library's symbols out of the
	// global lookup scope.
	void* pGood = dlopen(VK_TEST_PLUGIN_GOOD, RTLD_NOW | RTLD_LOCAL);
	void* pTwin = dlopen(VK_TEST_PLUGIN_TWIN, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(pGood, nullptr) << dlerror();
	ASSERT_NE(pTwin, nullptr) << dlerror();

	typedef const void* (*AddressT)();
	typedef void (*DebugT)(const char*);
	auto pGoodAddress = reinterpret_cast<AddressT>(dlsym(pGood, "vktest_model_address"));
	auto pTwinAddress = reinterpret_cast<AddressT>(dlsym(pTwin, "vktest_model_address"));
	auto pTwinDebug = reinterpret_cast<DebugT>(dlsym(pTwin, "vktest_debug_output"));
	ASSERT_TRUE(pGoodAddress && pTwinAddress && pTwinDebug);

	// Three distinct copies of the same model constant.
	EXPECT_NE(pGoodAddress(), pTwinAddress());
	EXPECT_NE(pGoodAddress(), static_cast<const void*>(&SUPERCLASS_EFFECT));
	EXPECT_NE(pTwinAddress(), static_cast<const void*>(&SUPERCLASS_EFFECT));

	// Module state is not shared: the program's output sink does not see
	// what a plug-in writes through its own copy.
	{
		CaptureDebugOutput rOut;
		pTwinDebug("from the plug-in\n");
		debug_output("from the program\n");
		EXPECT_EQ(rOut.m_sText, "from the program\n");
	}

	// The model's own functions are not exported.
	EXPECT_EQ(dlsym(pTwin, "_Z12debug_outputPKc"), nullptr);
	EXPECT_EQ(dlsym(pTwin, "_ZN20PluginClassRegistryC19get_classdesc_countEv"), nullptr);

	// Closed in reverse order of opening.
	dlclose(pTwin);
	dlclose(pGood);
}
