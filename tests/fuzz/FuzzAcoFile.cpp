// Loading a colour swatch file from any bytes. A refused file leaves the
// set as it was; a taken one saves, reads back with the same records and
// saves again to the same bytes, and its colours are real numbers.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "app/ColorSwatchSet.h"

namespace {

struct StateS
{
	ColorSwatchSet m_rSet;
	ColorSwatchSet m_rAgain;
	std::string m_sPath = fuzz_path("swatches.aco");
	std::string m_sSaved = fuzz_path("saved.aco");
	std::string m_sResaved = fuzz_path("resaved.aco");
};

StateS* s_pState = nullptr;

bool same_records(const ColorSwatchSet& a, const ColorSwatchSet& b)
{
	if (a.GetCount() != b.GetCount())
		return false;
	for (int i = 0; i < a.GetCount(); i++) {
		if (std::memcmp(a.GetItem(i).m_aui8Record, b.GetItem(i).m_aui8Record, ColorSwatch::RECORD_SIZE) != 0)
			return false;
	}
	return true;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	s_pState = new StateS;
	// CMYK swatches go through the profile the build lays out beside the
	// targets; without it they show black, which is checked the same way.
	s_pState->m_rSet.OpenDefaultProfiles(".", nullptr, nullptr);
	s_pState->m_rAgain.OpenDefaultProfiles(".", nullptr, nullptr);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
	StateS& r = *s_pState;
	write_file(r.m_sPath, pData, uSize);
	// A set with one colour of its own, which a refused file must keep.
	r.m_rSet.Clear();
	r.m_rSet.Insert(ColorC(0.25f, 0.5f, 0.75f, 1.0f), -1);
	uint8_t aOwn[ColorSwatch::RECORD_SIZE];
	std::memcpy(aOwn, r.m_rSet.GetItem(0).m_aui8Record, sizeof(aOwn));
	const bool bAppend = uSize > 0 && (pData[uSize - 1] & 1);
	if (!r.m_rSet.Load(r.m_sPath.c_str(), bAppend)) {
		FUZZ_CHECK(!r.m_rSet.GetLastError().empty());
		FUZZ_CHECK(r.m_rSet.GetCount() == 1);
		FUZZ_CHECK(std::memcmp(r.m_rSet.GetItem(0).m_aui8Record, aOwn, sizeof(aOwn)) == 0);
		unlink(r.m_sPath.c_str());
		return 0;
	}
	unlink(r.m_sPath.c_str());
	if (bAppend)
		FUZZ_CHECK(r.m_rSet.GetCount() >= 1 && std::memcmp(r.m_rSet.GetItem(0).m_aui8Record, aOwn, sizeof(aOwn)) == 0);
	for (int i = 0; i < r.m_rSet.GetCount(); i++) {
		const ColorC& c = r.m_rSet.GetItem(i).m_rColor;
		for (float f : { c.m_fR, c.m_fG, c.m_fB, c.m_fA })
			FUZZ_CHECK(std::isfinite(f));
	}
	if (r.m_rSet.GetCount() > ColorSwatchSet::MAX_COUNT) {
		// Too many for one file: the save is refused, not cut.
		FUZZ_CHECK(!r.m_rSet.Save(r.m_sSaved.c_str()));
		return 0;
	}
	FUZZ_CHECK(r.m_rSet.Save(r.m_sSaved.c_str()));
	FUZZ_CHECK(r.m_rAgain.Load(r.m_sSaved.c_str(), false));
	FUZZ_CHECK(same_records(r.m_rSet, r.m_rAgain));
	FUZZ_CHECK(r.m_rAgain.Save(r.m_sResaved.c_str()));
	FUZZ_CHECK(read_file_text(r.m_sSaved) == read_file_text(r.m_sResaved));
	unlink(r.m_sSaved.c_str());
	unlink(r.m_sResaved.c_str());
	return 0;
}
