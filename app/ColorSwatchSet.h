#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ColorC.h"

// One swatch: the colour shown for it and its swatch file record (big-endian
// colour space and four values), written back exactly as it was read.
struct ColorSwatch
{
	enum { RECORD_SIZE = 10 };

	ColorSwatch() : m_rColor(0.0f, 0.0f, 0.0f, 0.0f), m_aui8Record() {}

	ColorC m_rColor;
	uint8_t m_aui8Record[RECORD_SIZE];
};

// The colour swatches of the colour picker, read from and written to .aco
// files. Every swatch is converted to RGB for display: CMYK through an ICC
// profile file, Lab through a built-in Lab profile, both into sRGB.
class ColorSwatchSet
{
public:
	// Colour spaces of a swatch record.
	enum { SPACE_RGB = 0, SPACE_HSB = 1, SPACE_CMYK = 2, SPACE_LAB = 7, SPACE_GREY = 8 };
	// The count field is 16 bits wide.
	enum { MAX_COUNT = 65535 };

	// Where the document looks for the CMYK profile, below the working directory.
	static const char* const kszProfileFolder;
	static const char* const kszProfileFile;
	// The file dialogs' filter for swatch files, in wx form.
	static const char* const kszFileFilter;
	// The warning shown when that profile can't be used.
	static const char* const kszProfileWarning;
	static const char* const kszProfileWarningCaption;

	// Shows a warning to the user; the document passes its host's message box.
	typedef void (*WarningHookT)(const char* szText, const char* szCaption, void* pUser);

	ColorSwatchSet();
	virtual ~ColorSwatchSet();

	// Builds the Lab and sRGB profiles and the Lab transform, then opens the
	// CMYK profile file and its transform. True only when the CMYK side works.
	bool OpenProfiles(const char* szProfilePath);
	// OpenProfiles on "icm/tr01_d50.icm" below the working directory; on
	// failure the warning goes to pWarn (when given) and CMYK swatches show
	// black.
	bool OpenDefaultProfiles(const char* szWorkingDir, WarningHookT pWarn, void* pUser);

	// Reads a version-1 swatch file, replacing the set or appending to it. A
	// file that is refused leaves the set as it was.
	bool Load(const char* szPath, bool bAppend);
	// Writes the set through a SafeFileWriter; on failure the old file and the
	// modified flag stay as they were.
	bool Save(const char* szPath);

	int GetCount() const { return (int)m_rSwatches.size(); }
	// The caller keeps i in range.
	const ColorSwatch& GetItem(int i) const { return m_rSwatches[i]; }
	// Inserts before i32Index; -1 or past the end appends.
	void Insert(const ColorC& rColor, int i32Index);
	void Replace(int i32Index, const ColorC& rColor);
	void Delete(int i32Index);
	void Clear();
	bool IsModified() const { return m_bModified; }

	// Why the last Load or Save failed.
	const std::string& GetLastError() const { return m_sLastError; }

	// The display colour of a file record.
	ColorC ConvertRecord(const uint8_t* pRecord) const;
	// The record of a colour made in the program: RGB, 16 bits a channel.
	static void MakeRecord(const ColorC& rColor, uint8_t* pRecord);

private:
	ColorSwatchSet(const ColorSwatchSet&) = delete;
	ColorSwatchSet& operator=(const ColorSwatchSet&) = delete;

	void close_profiles();
	void set_error(const std::string& sText);

	// Little CMS handles, kept opaque here.
	void* m_pCmykProfile;
	void* m_pCmykTransform;
	void* m_pLabProfile;
	void* m_pLabTransform;
	void* m_pRgbProfile;
	bool m_bModified;
	std::vector<ColorSwatch> m_rSwatches;
	std::string m_sLastError;
};
