// The document a program started with a file makes first: opened, not
// new, so the user's first New is a later one.
#include "DocumentTestSupport.h"

namespace {

class DocStartTest : public DocTest
{
};

}

TEST_F(DocStartTest, NewAfterTheFirstDocumentWasOpenedAsksForPropertiesAndRefreshes)
{
	const std::string sPath = m_rDir.file("started.vkt");
	{
		CVilkoretDoc rMaker(&m_rHost, &m_rHost);
		ASSERT_TRUE(rMaker.OnNewDocument());
		rMaker.GetMainScene()->add_layer();
		ASSERT_TRUE(rMaker.OnSaveDocument(wxString::FromUTF8(sPath)));
	}
	const ClassIdC rDevice = m_rHost.GetDefaultDeviceId();

	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.OnOpenDocument(wxString::FromUTF8(sPath)));
	ASSERT_EQ(rDoc.GetMainScene()->get_layer_count(), 1);
	// The opened file's driver is no class of this registry.
	m_rHost.SetDefaultDevice("Fake", rDevice);
	m_rHost.m_rHints.clear();
	m_rHost.m_rBoxes.clear();
	ASSERT_TRUE(rDoc.OnNewDocument());

	EXPECT_EQ(m_rHost.m_iDemoProperties, 1);
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ 64 });
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	EXPECT_EQ(rDoc.GetMainScene()->get_layer_count(), 0);
	EXPECT_NE(rDoc.GetGraphicsDevice(), nullptr);
}
