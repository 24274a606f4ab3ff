/*
 * Tests how AppSettings chooses the default graphics device from a wxFileConfig file in a
 * temporary folder, checked against a plug-in registry, and how it keeps one working folder per
 * kind. Each test writes keys, calls ReadDefaultDevice, and checks the id and name it settled on.
 * ReadDefaultDevice returns an empty string when the stored choice is accepted and a warning text
 * otherwise. Write stores the settings back into the same config so that a second reader sees
 * them.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include "program/AppSettings.h"
#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

// This is the factory handed to the OpenGL descriptor. The tests only look the class up and never
// create it.
DataBlockC* create_nothing()
{
	return nullptr;
}

class DefaultDevice : public ::testing::Test
{
protected:
	// The OpenGL descriptor is built here but not registered, so each test adds it only when
	// needed and a registry without it can be tested too. m_rDir is declared before m_pConfig, so
	// the folder exists before the config file inside it is opened and outlives it on destruction.
	DefaultDevice()
		: m_rOpenGL("OpenGL Device Driver", CLASS_OPENGL_DEVICE, SUPERCLASS_GRAPHICSDEVICE, CLASS_TYPE_DEVICEDRIVER,
			  create_nothing),
		  m_pConfig(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("vilkoret.conf"), wxEmptyString,
			  wxCONFIG_USE_LOCAL_FILE))
	{
		register_test_effect(m_rRegistry);
	}

	TempDir m_rDir;
	PluginClassRegistryC m_rRegistry;
	TestClassDescC m_rOpenGL;
	std::unique_ptr<wxFileConfig> m_pConfig;
	AppSettings m_rSettings;
};

}

TEST_F(DefaultDevice, NothingStoredGivesTheOpenGLDriverWithoutAWarning)
{
	m_rRegistry.add_internal_class(&m_rOpenGL);
	EXPECT_EQ(m_rSettings.ReadDefaultDevice(*m_pConfig, &m_rRegistry), "");
	EXPECT_TRUE(m_rSettings.GetDefaultDeviceId() == CLASS_OPENGL_DEVICE);
	EXPECT_EQ(m_rSettings.GetDefaultDeviceName(), "OpenGL Device Driver");
}

TEST_F(DefaultDevice, TheStoredOpenGLIdNamesItselfFromItsDescriptor)
{
	m_rRegistry.add_internal_class(&m_rOpenGL);
	m_pConfig->Write("/Settings/DefaultGraphicsDeviceName", "old name");
	// The id is stored as two hex numbers separated by a space. The stored name "old name" gives
	// way to the name from the descriptor.
	m_pConfig->Write("/Settings/DefaultGraphicsDeviceID", "0x00000000 0x00002710");
	EXPECT_EQ(m_rSettings.ReadDefaultDevice(*m_pConfig, &m_rRegistry), "");
	EXPECT_TRUE(m_rSettings.GetDefaultDeviceId() == CLASS_OPENGL_DEVICE);
	EXPECT_EQ(m_rSettings.GetDefaultDeviceName(), "OpenGL Device Driver");
}

TEST_F(DefaultDevice, AClassThatIsNoGraphicsDriverIsReportedAndReplaced)
{
	m_rRegistry.add_internal_class(&m_rOpenGL);
	// This is the test effect's id in the same two-hex form. The class is in the registry but is
	// not a graphics device driver, so it is reported and replaced like a missing one.
	char szId[32];
	std::snprintf(szId, sizeof(szId), "0x%08x 0x%08x", TestEffectC::class_id().get_class_a(),
		TestEffectC::class_id().get_class_b());
	m_pConfig->Write("/Settings/DefaultGraphicsDeviceName", "Test Effect");
	m_pConfig->Write("/Settings/DefaultGraphicsDeviceID", wxString(szId));
	EXPECT_EQ(m_rSettings.ReadDefaultDevice(*m_pConfig, &m_rRegistry),
		"Default Graphics Device Driver \"Test Effect\" could not be found.\n"
		"Use Demo Properties to set the new default Graphics Device Driver.");
	EXPECT_TRUE(m_rSettings.GetDefaultDeviceId() == CLASS_OPENGL_DEVICE);
	EXPECT_EQ(m_rSettings.GetDefaultDeviceName(), "OpenGL Device Driver");
}

TEST_F(DefaultDevice, AMissingDriverIsReportedAndItsNameKept)
{
	// No OpenGL driver either: the id falls back, the stored name stays.
	m_pConfig->Write("/Settings/DefaultGraphicsDeviceName", "Gone Driver");
	m_pConfig->Write("/Settings/DefaultGraphicsDeviceID", "0x00000001 0x00000002");
	// Only the part of the warning that carries the stored name is matched.
	EXPECT_NE(m_rSettings.ReadDefaultDevice(*m_pConfig, &m_rRegistry).find("\"Gone Driver\" could not be found."),
		std::string::npos);
	EXPECT_TRUE(m_rSettings.GetDefaultDeviceId() == CLASS_OPENGL_DEVICE);
	EXPECT_EQ(m_rSettings.GetDefaultDeviceName(), "Gone Driver");

	// Written back as read next time.
	m_rSettings.Write(*m_pConfig);
	wxString sId;
	ASSERT_TRUE(m_pConfig->Read("/Settings/DefaultGraphicsDeviceID", &sId));
	EXPECT_EQ(sId, "0x00000000 0x00002710");
	EXPECT_EQ(m_pConfig->Read("/Settings/DefaultGraphicsDeviceName", wxString()), "Gone Driver");
}

TEST_F(DefaultDevice, FoldersKeepTheirFolderAndTheSwatchFileItsPath)
{
	std::string sDir;
	// Kind 4 starts as a relative path to a swatch file, not as a folder.
	EXPECT_TRUE(m_rSettings.GetCurrentDir(4, sDir));
	EXPECT_EQ(sDir, "Color Swatches/VisiBone2.aco");
	m_rSettings.SetCurrentDir(2, "/a/b.jpg");
	m_rSettings.SetCurrentDir(0, "/home/x/demo.vkt");
	m_rSettings.SetCurrentDir(3, "bare.avi");
	m_rSettings.SetCurrentDir(4, "/s/mine.aco");
	m_rSettings.SetCurrentDir(5, "/nowhere/x");
	m_rSettings.SetCurrentDir(-1, "/nowhere/x");
	// Every kind except 4 keeps only the text up to and including the last slash, so "bare.avi",
	// which has none, gives "". Kind 4 keeps the whole path, and kind 1 was never set. The sets
	// for kinds 5 and -1 are ignored.
	const char* aszExpected[] = { "/home/x/", "", "/a/", "", "/s/mine.aco" };
	for (int i = 0; i < 5; i++) {
		EXPECT_TRUE(m_rSettings.GetCurrentDir(i, sDir));
		EXPECT_EQ(sDir, aszExpected[i]) << "kind " << i;
	}
	// A kind out of range gives false and also empties the output string.
	EXPECT_FALSE(m_rSettings.GetCurrentDir(5, sDir));
	EXPECT_EQ(sDir, "");

	m_rSettings.Write(*m_pConfig);
	AppSettings rRead;
	rRead.ReadFolders(*m_pConfig);
	for (int i = 0; i < 5; i++) {
		rRead.GetCurrentDir(i, sDir);
		EXPECT_EQ(sDir, aszExpected[i]) << "kind " << i;
	}
	// Kind 2 is written under the CurrentDirImp key.
	EXPECT_EQ(m_pConfig->Read("/Settings/CurrentDirImp", wxString()), "/a/");
}
