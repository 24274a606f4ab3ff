/*
 * Keeps a list of colour swatches read from and written to swatch files of version 1: a big-endian
 * header of version and count, then fixed-size records whose first 16-bit value names the colour
 * space and whose next four hold the channels. Each swatch keeps its raw record, which Save writes
 * back unchanged, beside a ColorC made from it by ConvertRecord. CMYK and Lab records go through
 * Little CMS transforms to sRGB, which OpenProfiles or OpenDefaultProfiles must set up first;
 * without them those records convert to black. Edits write RGB records and set m_bModified, which
 * a replacing Load or a successful Save clears.
 */
#include "app/ColorSwatchSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lcms2.h>

#include "sdk/DebugOutput.h"
#include "sdk/SafeFileWriter.h"

// OpenDefaultProfiles joins the working directory, kszProfileFolder and kszProfileFile into the
// CMYK profile's path.
const char* const ColorSwatchSet::kszProfileFolder = "icm";
const char* const ColorSwatchSet::kszProfileFile = "tr01_d50.icm";
const char* const ColorSwatchSet::kszProfileWarning =
	"Vilkoret is unable to load the color profiles need for swatch conversion.\nSome swatch colors may appear black.";
const char* const ColorSwatchSet::kszProfileWarningCaption = "Error Initialising Color Profiles";
const char* const ColorSwatchSet::kszFileFilter = "Color Swatches (*.aco)|*.aco;*.ACO|All Files (*.*)|*";

namespace {

// The only version Load accepts and the one Save writes.
const uint16_t kUi16Version = 1;

// Transforms run on the real pipeline, not a precalculated table: Little CMS
// 2 names this flag (0x100) "no optimise".
const cmsUInt32Number kUi32TransformFlags = cmsFLAGS_NOOPTIMIZE;

// High byte first: bytes 0x01 0x02 give 258.
uint16_t get_be16(const uint8_t* p)
{
	return (uint16_t)((p[0] << 8) | p[1]);
}

void put_be16(uint8_t* p, uint16_t v)
{
	p[0] = (uint8_t)(v >> 8);
	p[1] = (uint8_t)(v & 0xff);
}

// Takes a 64-bit value so that shifted products and sign-extended record fields are clamped
// without overflow.
int32_t clamp(int64_t v, int32_t i32Low, int32_t i32High)
{
	return v < i32Low ? i32Low : (v > i32High ? i32High : (int32_t)v);
}

ColorC from_bytes(int32_t r, int32_t g, int32_t b)
{
	return ColorC((float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f, 1.0f);
}

// h in 1/100 degree, s and v 0..65535. Products in 64 bits: 65535 x 65535
// does not fit a signed 32-bit int.
ColorC hsb_to_rgb(int64_t h, int64_t s, int64_t v)
{
	// A hue of a full turn or more counts as 0; zero saturation is grey at the value's high byte.
	if (h >= 36000)
		h = 0;
	if (s == 0)
		return from_bytes(clamp(v >> 8, 0, 255), clamp(v >> 8, 0, 255), clamp(v >> 8, 0, 255));
	// f is the hue's place within its 60-degree sector, scaled to 0..65535: h 9000 is sector 1
	// with f 32767, giving (q, V, p).
	const int64_t f = (h % 6000) * 65535 / 6000;
	const int32_t p = clamp(((65535 - s) * v >> 16) >> 8, 0, 255);
	const int32_t q = clamp(((65535 - (s * f >> 16)) * v >> 16) >> 8, 0, 255);
	const int32_t t = clamp(((65535 - ((65535 - f) * s >> 16)) * v >> 16) >> 8, 0, 255);
	const int32_t V = clamp(v >> 8, 0, 255);
	switch (h / 6000) {
	case 0:
		return from_bytes(V, t, p);
	case 1:
		return from_bytes(q, V, p);
	case 2:
		return from_bytes(p, V, t);
	case 3:
		return from_bytes(p, q, V);
	case 4:
		return from_bytes(t, p, V);
	default:
		return from_bytes(V, p, q);
	}
}

// A colour channel as a 16-bit record value, truncated like the float product.
uint16_t channel_to_16(float fChannel)
{
	// Zero, negative and NaN channels give 0, since NaN fails the comparison; 0.5 gives 32767.
	const float v = fChannel * 65535;
	if (!(v > 0.0f))
		return 0;
	if (v >= 65535.0f)
		return 65535;
	return (uint16_t)v;
}

}

ColorSwatchSet::ColorSwatchSet()
	: m_pCmykProfile(nullptr), m_pCmykTransform(nullptr), m_pLabProfile(nullptr), m_pLabTransform(nullptr),
	  m_pRgbProfile(nullptr), m_bModified(false)
{
}

ColorSwatchSet::~ColorSwatchSet()
{
	close_profiles();
}

void ColorSwatchSet::close_profiles()
{
	// Transforms are deleted before the profiles they were made from, and every pointer is nulled
	// so a second call does nothing.
	if (m_pCmykTransform)
		cmsDeleteTransform(m_pCmykTransform);
	if (m_pLabTransform)
		cmsDeleteTransform(m_pLabTransform);
	if (m_pCmykProfile)
		cmsCloseProfile(m_pCmykProfile);
	if (m_pLabProfile)
		cmsCloseProfile(m_pLabProfile);
	if (m_pRgbProfile)
		cmsCloseProfile(m_pRgbProfile);
	m_pCmykTransform = m_pLabTransform = nullptr;
	m_pCmykProfile = m_pLabProfile = m_pRgbProfile = nullptr;
}

bool ColorSwatchSet::OpenProfiles(const char* szProfilePath)
{
	close_profiles();
	// The Lab transform is built even when no CMYK profile path is given, so Lab swatches can
	// convert while the result is false.
	m_pLabProfile = cmsCreateLab4Profile(nullptr);
	m_pRgbProfile = cmsCreate_sRGBProfile();
	// Lab goes in as real numbers: the 16-bit Lab encodings differ between
	// profile versions, and a swatch must show the same colour whichever is used.
	if (m_pLabProfile && m_pRgbProfile)
		m_pLabTransform = cmsCreateTransform(m_pLabProfile, TYPE_Lab_DBL, m_pRgbProfile, TYPE_RGB_8,
			INTENT_PERCEPTUAL, kUi32TransformFlags);
	if (!szProfilePath)
		return false;
	m_pCmykProfile = cmsOpenProfileFromFile(szProfilePath, "r");
	if (m_pCmykProfile && m_pRgbProfile)
		m_pCmykTransform = cmsCreateTransform(m_pCmykProfile, TYPE_CMYK_16, m_pRgbProfile, TYPE_RGB_8,
			INTENT_PERCEPTUAL, kUi32TransformFlags);
	// True only when the CMYK profile opened and its transform was made.
	return m_pCmykProfile && m_pCmykTransform;
}

bool ColorSwatchSet::OpenDefaultProfiles(const char* szWorkingDir, WarningHookT pWarn, void* pUser)
{
	std::string sPath = szWorkingDir ? szWorkingDir : ".";
	sPath += "/";
	sPath += kszProfileFolder;
	sPath += "/";
	sPath += kszProfileFile;
	if (OpenProfiles(sPath.c_str()))
		return true;
	debug_printf("Color profile \"%s\" could not be used.\n", sPath.c_str());
	// The hook gets the warning text, its caption and the caller's pointer.
	if (pWarn)
		pWarn(kszProfileWarning, kszProfileWarningCaption, pUser);
	return false;
}

ColorC ColorSwatchSet::ConvertRecord(const uint8_t* pRecord) const
{
	const uint16_t space = get_be16(pRecord);
	const uint16_t w = get_be16(pRecord + 2);
	const uint16_t x = get_be16(pRecord + 4);
	const uint16_t y = get_be16(pRecord + 6);
	const uint16_t z = get_be16(pRecord + 8);
	switch (space) {
	case SPACE_RGB:
		// RGB keeps each channel's high byte: 0xFFFF gives 255.
		return from_bytes(w >> 8, x >> 8, y >> 8);
	case SPACE_HSB:
		// The hue field spans a full turn over 0..65535 and becomes hundredths of a degree: 32768
		// gives 18000.
		return hsb_to_rgb((int64_t)w * 36000 / 65536, x, y);
	case SPACE_CMYK: {
		// Without a transform, CMYK and Lab records give opaque black; an unknown space gives
		// black with zero alpha.
		if (!m_pCmykTransform)
			return from_bytes(0, 0, 0);
		// The file stores 65535 - ink.
		const uint16_t aInk[4] = { (uint16_t)(65535 - w), (uint16_t)(65535 - x), (uint16_t)(65535 - y),
			(uint16_t)(65535 - z) };
		uint8_t aRgb[3] = { 0, 0, 0 };
		cmsDoTransform(m_pCmykTransform, aInk, aRgb, 1);
		return from_bytes(aRgb[0], aRgb[1], aRgb[2]);
	}
	case SPACE_LAB: {
		if (!m_pLabTransform)
			return from_bytes(0, 0, 0);
		// Kept inside the range the Lab profile covers.
		cmsCIELab rLab;
		// L is in hundredths, 0..10000; a and b are signed 16-bit hundredths, so 0xFF38 reads as
		// -200 and becomes -2.00.
		rLab.L = (double)clamp(w, 0, 10000) / 100.0;
		rLab.a = (double)clamp((int16_t)x, -12800, 12700) / 100.0;
		rLab.b = (double)clamp((int16_t)y, -12800, 12700) / 100.0;
		uint8_t aRgb[3] = { 0, 0, 0 };
		cmsDoTransform(m_pLabTransform, &rLab, aRgb, 1);
		return from_bytes(aRgb[0], aRgb[1], aRgb[2]);
	}
	case SPACE_GREY: {
		// w runs 0..10000 and higher is darker: 5000 gives 255 - 127 = 128.
		const int32_t v = 255 - clamp(w, 0, 10000) * 255 / 10000;
		return from_bytes(v, v, v);
	}
	default:
		return ColorC(0.0f, 0.0f, 0.0f, 0.0f);
	}
}

void ColorSwatchSet::MakeRecord(const ColorC& rColor, uint8_t* pRecord)
{
	// Always an RGB record with the fourth channel zero, whatever space the swatch was loaded in.
	put_be16(pRecord, SPACE_RGB);
	put_be16(pRecord + 2, channel_to_16(rColor.m_fR));
	put_be16(pRecord + 4, channel_to_16(rColor.m_fG));
	put_be16(pRecord + 6, channel_to_16(rColor.m_fB));
	put_be16(pRecord + 8, 0);
}

void ColorSwatchSet::set_error(const std::string& sText)
{
	m_sLastError = sText;
	debug_printf("%s\n", sText.c_str());
}

bool ColorSwatchSet::Load(const char* szPath, bool bAppend)
{
	const std::string sPath = szPath ? szPath : "";
	FILE* pFile = std::fopen(sPath.c_str(), "rb");
	if (!pFile) {
		set_error("The swatch file \"" + sPath + "\" could not be opened: " + std::strerror(errno) + ".");
		return false;
	}
	uint8_t aHeader[4];
	const size_t headerRead = std::fread(aHeader, 1, sizeof(aHeader), pFile);
	// A file shorter than its header, or of another version, is refused before anything changes.
	if (headerRead != sizeof(aHeader) || get_be16(aHeader) != kUi16Version) {
		std::fclose(pFile);
		set_error("\"" + sPath + "\" is not a swatch file of version 1.");
		return false;
	}
	const uint16_t count = get_be16(aHeader + 2);
	// Read first, then convert into a set of our own: a short file changes nothing.
	std::vector<uint8_t> rBytes((size_t)count * ColorSwatch::RECORD_SIZE);
	// A count of 0 skips the read and loads an empty set; fewer bytes than the count needs, or a
	// read error, fail with the set untouched.
	const size_t got = rBytes.empty() ? 0 : std::fread(rBytes.data(), 1, rBytes.size(), pFile);
	const bool bReadError = std::ferror(pFile) != 0;
	std::fclose(pFile);
	if (got != rBytes.size()) {
		char sz[128];
		std::snprintf(sz, sizeof(sz), " lists %u swatches but holds only %u.", (unsigned)count,
			(unsigned)(got / ColorSwatch::RECORD_SIZE));
		set_error("The swatch file \"" + sPath + "\"" + (bReadError ? " could not be read." : sz));
		return false;
	}

	std::vector<ColorSwatch> rLoaded(count);
	for (size_t i = 0; i < count; i++) {
		std::memcpy(rLoaded[i].m_aui8Record, &rBytes[i * ColorSwatch::RECORD_SIZE], ColorSwatch::RECORD_SIZE);
		rLoaded[i].m_rColor = ConvertRecord(rLoaded[i].m_aui8Record);
	}
	// Appending leaves m_bModified as it was; replacing marks the set as matching the file.
	if (bAppend) {
		m_rSwatches.insert(m_rSwatches.end(), rLoaded.begin(), rLoaded.end());
	} else {
		m_rSwatches.swap(rLoaded);
		m_bModified = false;
	}
	return true;
}

bool ColorSwatchSet::Save(const char* szPath)
{
	const std::string sPath = szPath ? szPath : "";
	// The header holds the count in 16 bits, hence the limit.
	if (m_rSwatches.size() > MAX_COUNT) {
		char sz[160];
		std::snprintf(sz, sizeof(sz), "%u swatches are too many for one swatch file: it holds at most %u.",
			(unsigned)m_rSwatches.size(), (unsigned)MAX_COUNT);
		set_error(sz);
		return false;
	}
	std::vector<uint8_t> rBytes(4 + m_rSwatches.size() * ColorSwatch::RECORD_SIZE);
	put_be16(&rBytes[0], kUi16Version);
	put_be16(&rBytes[2], (uint16_t)m_rSwatches.size());
	for (size_t i = 0; i < m_rSwatches.size(); i++)
		std::memcpy(&rBytes[4 + i * ColorSwatch::RECORD_SIZE], m_rSwatches[i].m_aui8Record,
			ColorSwatch::RECORD_SIZE);

	SafeFileWriter rFile;
	// Each SafeFileWriter step returns non-zero on failure and the later steps are skipped;
	// m_bModified stays set unless all three succeed.
	if (rFile.open(sPath.c_str()) || rFile.write(rBytes.data(), rBytes.size()) || rFile.commit()) {
		set_error("The swatch file \"" + sPath + "\" could not be written: " + std::strerror(rFile.get_system_error())
			+ ".");
		return false;
	}
	m_bModified = false;
	return true;
}

void ColorSwatchSet::Insert(const ColorC& rColor, int i32Index)
{
	ColorSwatch rSwatch;
	rSwatch.m_rColor = rColor;
	MakeRecord(rColor, rSwatch.m_aui8Record);
	// An index out of range appends; Replace and Delete ignore one.
	if (i32Index < 0 || i32Index >= GetCount())
		m_rSwatches.push_back(rSwatch);
	else
		m_rSwatches.insert(m_rSwatches.begin() + i32Index, rSwatch);
	m_bModified = true;
}

void ColorSwatchSet::Replace(int i32Index, const ColorC& rColor)
{
	if (i32Index < 0 || i32Index >= GetCount())
		return;
	m_rSwatches[i32Index].m_rColor = rColor;
	MakeRecord(rColor, m_rSwatches[i32Index].m_aui8Record);
	m_bModified = true;
}

void ColorSwatchSet::Delete(int i32Index)
{
	if (i32Index < 0 || i32Index >= GetCount())
		return;
	m_rSwatches.erase(m_rSwatches.begin() + i32Index);
	m_bModified = true;
}

void ColorSwatchSet::Clear()
{
	m_rSwatches.clear();
	// Marked modified even when the set was already empty.
	m_bModified = true;
}
