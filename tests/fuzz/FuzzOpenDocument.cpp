// Opening a document from any bytes. An open either fails and leaves the
// document empty, or gives a consistent document: key lists in order,
// references on files of the list, the damage said and the document
// untitled, and what it saves reads back to the same bytes.
#include "FuzzDocument.h"

namespace {

struct StateS
{
	FuzzHostC m_rHost;
	CVilkoretDoc m_rDoc{ &m_rHost, &m_rHost };
	CVilkoretDoc m_rAgain{ &m_rHost, &m_rHost };
	std::string m_sPath = fuzz_path("open.vkt");
};

StateS* s_pState = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	fuzz_start_wx();
	s_pState = new StateS;
	// Writing the seed of the corpus: the demo with every kind of chunk.
	if (const char* szSeed = std::getenv("VK_FUZZ_WRITE_SEED")) {
		build_full_demo(s_pState->m_rDoc);
		write_file(szSeed, fuzz_demo_bytes(s_pState->m_rDoc));
		std::exit(0);
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
	StateS& r = *s_pState;
	write_file(r.m_sPath, pData, uSize);
	r.m_rDoc.DeleteContents();
	const std::string sEmpty = fuzz_demo_bytes(r.m_rDoc);
	const int iBoxes = r.m_rHost.m_iBoxes;
	const bool bOpened = r.m_rDoc.OnOpenDocument(wxString::FromUTF8(r.m_sPath));
	unlink(r.m_sPath.c_str());
	if (!bOpened) {
		// Said in one box, and nothing half read is left. The document is
		// then made as File > New makes it, which here, with no graphics
		// driver, also says the device could not be made.
		int iLoadBoxes = 0;
		for (size_t i = (size_t)iBoxes; i < r.m_rHost.m_rTexts.size(); i++)
			iLoadBoxes += r.m_rHost.m_rTexts[i].rfind("Could not initialise graphics device", 0) != 0;
		FUZZ_CHECK(iLoadBoxes == 1);
		FUZZ_CHECK(fuzz_demo_bytes(r.m_rDoc) == sEmpty);
		FUZZ_CHECK(r.m_rDoc.GetFilename().empty());
		return 0;
	}
	// Damage is said in one box and leaves the document untitled; a whole
	// file opens in silence.
	const bool bDamaged = r.m_rHost.m_iBoxes != iBoxes;
	FUZZ_CHECK(r.m_rHost.m_iBoxes <= iBoxes + 1);
	FUZZ_CHECK(r.m_rDoc.GetFilename().empty() == bDamaged);
	FUZZ_CHECK(r.m_rDoc.IsModified() == bDamaged);
	fuzz_check_consistent(r.m_rDoc);
	fuzz_check_round_trip(r.m_rDoc, r.m_rAgain, r.m_rHost);
	return 0;
}
