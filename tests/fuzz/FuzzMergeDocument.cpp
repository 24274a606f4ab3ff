// Merging any bytes into a document with content. A merge that fails leaves
// the document saving exactly what it saved before; one that succeeds leaves
// it consistent, and what it saves reads back to the same bytes.
#include "FuzzDocument.h"

namespace {

struct StateS
{
	FuzzHostC m_rHost;
	CVilkoretDoc m_rDoc{ &m_rHost, &m_rHost };
	CVilkoretDoc m_rAgain{ &m_rHost, &m_rHost };
	std::string m_sPath = fuzz_path("merge.vkt");
};

StateS* s_pState = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	fuzz_start_wx();
	s_pState = new StateS;
	return 0;
}

// The first byte chooses the merge options: bit 0 skip duplicates, bit 1 as
// a scene file, bit 2 into the "Images" folder. The rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
	if (uSize < 1)
		return 0;
	StateS& r = *s_pState;
	const uint8_t ui8Options = pData[0];
	write_file(r.m_sPath, pData + 1, uSize - 1);
	r.m_rDoc.DeleteContents();
	build_full_demo(r.m_rDoc);
	r.m_rDoc.SetModifiedFlag(false);
	const std::string sBefore = fuzz_demo_bytes(r.m_rDoc);
	FileHandleC* pTarget = (ui8Options & 4) ? r.m_rDoc.GetFileList()->get_file(0) : nullptr;
	const int iBoxes = r.m_rHost.m_iBoxes;
	const bool bMerged =
		r.m_rDoc.MergeFile(r.m_sPath.c_str(), pTarget, (ui8Options & 1) != 0, (ui8Options & 2) != 0);
	unlink(r.m_sPath.c_str());
	if (!bMerged) {
		FUZZ_CHECK(r.m_rHost.m_iBoxes == iBoxes + 1);
		FUZZ_CHECK(!r.m_rDoc.IsModified());
		FUZZ_CHECK(fuzz_demo_bytes(r.m_rDoc) == sBefore);
		fuzz_check_consistent(r.m_rDoc);
		return 0;
	}
	FUZZ_CHECK(r.m_rHost.m_iBoxes <= iBoxes + 1);
	FUZZ_CHECK(r.m_rDoc.IsModified());
	fuzz_check_consistent(r.m_rDoc);
	fuzz_check_round_trip(r.m_rDoc, r.m_rAgain, r.m_rHost);
	return 0;
}
