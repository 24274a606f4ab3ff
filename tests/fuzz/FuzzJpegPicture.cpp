// The JPEG importer from any bytes, both ways a picture comes in: the
// first byte picks the way, the rest is what is read. Even: the data a
// document keeps for the picture (its chunks, read as a document entry
// reads them); odd: a picture file imported. A picture that is taken has
// real sides and saves and reads back to the same pixels; an import that
// fails leaves the picture as it was; a document's claimed sizes never cost
// more memory than the input holds (the run's malloc limit says so).
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "plugins/JpegMaker.h"
#include "plugins/jpeg/KestrinortC.h"
#include "sdk/DebugOutput.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace {

const uint8_t kaSignature[] = { 'J', 'P', 'G', 'F' };

struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
typedef std::unique_ptr<KestrinortC, ReleaseDeleter> OwnedJpeg;

struct StateS
{
	std::string m_sInput = fuzz_path("input.bin");
	std::string m_sSaved = fuzz_path("saved.bin");
	// The picture an import that fails must leave as it was.
	std::vector<uint8_t> m_rPrevious;
};

StateS* s_pState = nullptr;

void quiet(const char*, void*)
{
}

// The picture's data saved as a document saves it, then read back.
std::string save_picture(KestrinortC& rPicture, const std::string& sPath)
{
	SaveC rSave;
	FUZZ_CHECK(rSave.open(sPath.c_str(), kaSignature, sizeof(kaSignature)) == IO_OK);
	FUZZ_CHECK(rPicture.save(&rSave) == IO_OK);
	FUZZ_CHECK(rSave.close() == IO_OK);
	return read_file_text(sPath);
}

// Whatever holds a decoded picture has sides a texture can have, and saves
// to bytes that read back to the same picture in silence.
void check_taken(KestrinortC& rPicture)
{
	StateS& r = *s_pState;
	const int32_t w = rPicture.get_data_width(), h = rPicture.get_data_height();
	FUZZ_CHECK(w > 0 && h > 0);
	FUZZ_CHECK(rPicture.get_data_bpp() == 8 || rPicture.get_data_bpp() == 24);
	FUZZ_CHECK(rPicture.get_texture_pixels() != nullptr);
	const std::string sFirst = save_picture(rPicture, r.m_sSaved);
	OwnedJpeg pAgain(new KestrinortC);
	LoadC rLoad(nullptr);
	FUZZ_CHECK(rLoad.open(r.m_sSaved.c_str(), kaSignature, sizeof(kaSignature)) == IO_OK);
	const uint32_t ui32Result = pAgain->load(&rLoad);
	FUZZ_CHECK(ui32Result == IO_OK || ui32Result == IO_END);
	FUZZ_CHECK(!rLoad.is_damaged() && rLoad.get_message_count() == 0);
	FUZZ_CHECK(pAgain->get_data_width() == w && pAgain->get_data_height() == h);
	FUZZ_CHECK(pAgain->get_data_bpp() == rPicture.get_data_bpp());
	const size_t uiTexels = (size_t)rPicture.get_texture_width() * (size_t)rPicture.get_texture_height()
		* (size_t)(rPicture.get_data_bpp() / 8);
	FUZZ_CHECK(pAgain->get_texture_width() == rPicture.get_texture_width());
	FUZZ_CHECK(pAgain->get_texture_height() == rPicture.get_texture_height());
	FUZZ_CHECK(std::memcmp(pAgain->get_texture_pixels(), rPicture.get_texture_pixels(), uiTexels) == 0);
	FUZZ_CHECK(save_picture(*pAgain, r.m_sSaved) == sFirst);
	unlink(r.m_sSaved.c_str());
}

void read_document_data(const uint8_t* pData, size_t uSize)
{
	StateS& r = *s_pState;
	std::string sFile(reinterpret_cast<const char*>(kaSignature), sizeof(kaSignature));
	sFile.append(reinterpret_cast<const char*>(pData), uSize);
	write_file(r.m_sInput, sFile);
	OwnedJpeg pPicture(new KestrinortC);
	LoadC rLoad(nullptr);
	FUZZ_CHECK(rLoad.open(r.m_sInput.c_str(), kaSignature, sizeof(kaSignature)) == IO_OK);
	const uint32_t ui32Result = pPicture->load(&rLoad);
	unlink(r.m_sInput.c_str());
	// The bytes kept for saving are bytes the input held.
	FUZZ_CHECK(pPicture->get_byte_count() <= uSize);
	if (pPicture->get_texture_pixels())
		check_taken(*pPicture);
	// A picture whose bytes did not decode is said.
	if ((ui32Result == IO_OK || ui32Result == IO_END) && pPicture->get_byte_count() && !pPicture->get_texture_pixels())
		FUZZ_CHECK(rLoad.is_damaged());
}

void import_file(const uint8_t* pData, size_t uSize)
{
	StateS& r = *s_pState;
	write_file(r.m_sInput, pData, uSize);
	OwnedJpeg pPicture(new KestrinortC);
	FUZZ_CHECK(pPicture->set_bytes(r.m_rPrevious.data(), r.m_rPrevious.size()));
	const int32_t w = pPicture->get_data_width(), h = pPicture->get_data_height();
	const uint32_t ui32Count = pPicture->get_byte_count();
	const std::string sName = pPicture->get_filename();
	const bool bTaken = pPicture->load_file(r.m_sInput.c_str(), nullptr);
	unlink(r.m_sInput.c_str());
	if (!bTaken) {
		FUZZ_CHECK(pPicture->get_data_width() == w && pPicture->get_data_height() == h);
		FUZZ_CHECK(pPicture->get_byte_count() == ui32Count);
		FUZZ_CHECK(sName == pPicture->get_filename());
		return;
	}
	FUZZ_CHECK(pPicture->get_byte_count() == uSize);
	FUZZ_CHECK(r.m_sInput == pPicture->get_filename());
	check_taken(*pPicture);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	s_pState = new StateS;
	set_debug_output_sink(quiet, nullptr);
	s_pState->m_rPrevious = make_jpeg(JPEG_GREY, 8, 8, { 10, 10, 10 }, { 200, 200, 200 });
	// Writing the seeds of the corpus into the folder named: a small picture
	// as a file to import and as the data a document keeps for it.
	if (const char* szSeeds = std::getenv("VK_FUZZ_WRITE_SEED")) {
		const std::string sDir = szSeeds;
		const std::vector<uint8_t> rJpeg = make_jpeg(JPEG_RGB_420, 16, 8, { 200, 40, 60 }, { 30, 90, 220 }, 50);
		std::string sFile(1, '\x01');
		sFile.append(rJpeg.begin(), rJpeg.end());
		write_file(sDir + "/file-rgb.jpg", sFile);
		OwnedJpeg pPicture(new KestrinortC);
		FUZZ_CHECK(pPicture->set_bytes(s_pState->m_rPrevious.data(), s_pState->m_rPrevious.size()));
		const std::string sSaved = save_picture(*pPicture, s_pState->m_sSaved);
		unlink(s_pState->m_sSaved.c_str());
		write_file(sDir + "/document-grey", std::string(1, '\x00') + sSaved.substr(sizeof(kaSignature)));
		std::exit(0);
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
	if (uSize == 0)
		return 0;
	if (pData[0] & 1)
		import_file(pData + 1, uSize - 1);
	else
		read_document_data(pData + 1, uSize - 1);
	return 0;
}
