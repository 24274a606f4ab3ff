#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "app/ColorSwatchSet.h"
#include "common/TempDir.h"

namespace fs = std::filesystem;

namespace {

typedef ByteVec BytesT;

// A version-1 swatch file written out by hand: u16 version, u16 count, then
// per swatch u16 colour space and u16 w, x, y, z, all big-endian.
const BytesT kFixture = {
	0x00, 0x01, 0x00, 0x0A,
	0x00, 0x00, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, // RGB 255, 128, 0
	0x00, 0x01, 0x55, 0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, // HSB 120 degrees, full: green
	0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, // HSB 359.99 degrees, full: red
	0x00, 0x01, 0x80, 0x00, 0x80, 0x00, 0xC0, 0x00, 0x00, 0x00, // HSB 180 degrees, half saturation
	0x00, 0x02, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // CMYK, full cyan ink only
	0x00, 0x07, 0x27, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Lab 100, 0, 0
	0x00, 0x07, 0x15, 0x35, 0x1F, 0x90, 0x1B, 0x4D, 0x00, 0x00, // Lab 54.29, 80.80, 69.89: sRGB red
	0x00, 0x07, 0x0B, 0x8D, 0x1A, 0xAE, 0xD4, 0x3D, 0x00, 0x00, // Lab 29.57, 68.30, -112.03: sRGB blue
	0x00, 0x08, 0x09, 0xC4, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // Grey 25 %
	0x00, 0x03, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, // unknown space 3
};
enum { RGB, HSB_GREEN, HSB_RED, HSB_HALF, CMYK_CYAN, LAB_WHITE, LAB_RED, LAB_BLUE, GREY, UNKNOWN };

BytesT record_of(const ColorSwatch& rSwatch)
{
	return BytesT(rSwatch.m_aui8Record, rSwatch.m_aui8Record + ColorSwatch::RECORD_SIZE);
}

// A shown colour as bytes, the way the picker takes it: x 255, truncated.
struct Rgb
{
	int m_r, m_g, m_b;
	bool operator==(const Rgb& o) const { return m_r == o.m_r && m_g == o.m_g && m_b == o.m_b; }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
	return os << "(" << c.m_r << ", " << c.m_g << ", " << c.m_b << ")";
}
Rgb rgb(const ColorSwatchSet& rSet, int i)
{
	const ColorC& c = rSet.GetItem(i).m_rColor;
	return Rgb{ (int)(c.m_fR * 255), (int)(c.m_fG * 255), (int)(c.m_fB * 255) };
}
void expect_near(const Rgb& rExpected, const Rgb& rGot, int i32Tolerance)
{
	EXPECT_NEAR(rExpected.m_r, rGot.m_r, i32Tolerance) << rGot;
	EXPECT_NEAR(rExpected.m_g, rGot.m_g, i32Tolerance) << rGot;
	EXPECT_NEAR(rExpected.m_b, rGot.m_b, i32Tolerance) << rGot;
}

struct WarningsS
{
	std::vector<std::string> m_rTexts;
	std::vector<std::string> m_rCaptions;
};
void note_warning(const char* szText, const char* szCaption, void* pUser)
{
	WarningsS* p = static_cast<WarningsS*>(pUser);
	p->m_rTexts.push_back(szText);
	p->m_rCaptions.push_back(szCaption);
}

}

TEST(ColorSwatchSet, ReadsEveryColourSpaceAndWritesItBack)
{
	TempDir rDir;
	write_file(rDir.file("in.aco"), kFixture);
	ColorSwatchSet rSet;
	ASSERT_TRUE(rSet.OpenProfiles(VK_TEST_CMYK_PROFILE));
	ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), false));
	ASSERT_EQ(10, rSet.GetCount());
	EXPECT_FALSE(rSet.IsModified());

	EXPECT_EQ((Rgb{ 255, 128, 0 }), rgb(rSet, RGB));
	EXPECT_FLOAT_EQ(128.0f / 255.0f, rSet.GetItem(RGB).m_rColor.m_fG);
	EXPECT_EQ((Rgb{ 0, 255, 0 }), rgb(rSet, HSB_GREEN));
	EXPECT_EQ((Rgb{ 255, 0, 0 }), rgb(rSet, HSB_RED));
	EXPECT_EQ((Rgb{ 95, 191, 192 }), rgb(rSet, HSB_HALF));
	expect_near(Rgb{ 0, 255, 255 }, rgb(rSet, CMYK_CYAN), 4);
	EXPECT_EQ((Rgb{ 255, 255, 255 }), rgb(rSet, LAB_WHITE));
	expect_near(Rgb{ 255, 0, 0 }, rgb(rSet, LAB_RED), 4);
	expect_near(Rgb{ 0, 0, 255 }, rgb(rSet, LAB_BLUE), 4);
	EXPECT_EQ((Rgb{ 192, 192, 192 }), rgb(rSet, GREY));
	EXPECT_EQ((Rgb{ 0, 0, 0 }), rgb(rSet, UNKNOWN));
	for (int i = 0; i < rSet.GetCount(); i++)
		EXPECT_EQ(i == UNKNOWN ? 0.0f : 1.0f, rSet.GetItem(i).m_rColor.m_fA) << i;

	// Every record goes back exactly as read, whatever its space.
	ASSERT_TRUE(rSet.Save(rDir.file("out.aco").c_str()));
	EXPECT_EQ(kFixture, read_file(rDir.file("out.aco")));
	EXPECT_FALSE(rSet.IsModified());

	// A swatch file may carry more after the version-1 list; it is not read.
	BytesT rLonger = kFixture;
	rLonger.insert(rLonger.end(), { 0x00, 0x02, 0x00, 0x0A, 0x00, 0x00 });
	write_file(rDir.file("longer.aco"), rLonger);
	ASSERT_TRUE(rSet.Load(rDir.file("longer.aco").c_str(), false));
	EXPECT_EQ(10, rSet.GetCount());
}

TEST(ColorSwatchSet, MissingProfileWarnsAndShowsBlack)
{
	TempDir rDir;
	write_file(rDir.file("in.aco"), kFixture);

	// Profiles never opened: CMYK and Lab show black, the rest as usual.
	{
		ColorSwatchSet rSet;
		ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), false));
		EXPECT_EQ((Rgb{ 0, 0, 0 }), rgb(rSet, CMYK_CYAN));
		EXPECT_EQ((Rgb{ 0, 0, 0 }), rgb(rSet, LAB_WHITE));
		EXPECT_EQ(1.0f, rSet.GetItem(LAB_WHITE).m_rColor.m_fA);
		EXPECT_EQ((Rgb{ 255, 128, 0 }), rgb(rSet, RGB));
	}

	// No icm folder below the working directory: one warning, CMYK black, Lab
	// still converted through its built-in profile.
	{
		ColorSwatchSet rSet;
		WarningsS rWarnings;
		EXPECT_FALSE(rSet.OpenDefaultProfiles(rDir.path().c_str(), note_warning, &rWarnings));
		ASSERT_EQ(1u, rWarnings.m_rTexts.size());
		EXPECT_EQ("Vilkoret is unable to load the color profiles need for swatch conversion.\n"
				  "Some swatch colors may appear black.",
			rWarnings.m_rTexts[0]);
		EXPECT_EQ("Error Initialising Color Profiles", rWarnings.m_rCaptions[0]);
		ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), false));
		EXPECT_EQ((Rgb{ 0, 0, 0 }), rgb(rSet, CMYK_CYAN));
		EXPECT_EQ((Rgb{ 255, 255, 255 }), rgb(rSet, LAB_WHITE));
	}

	// A file that is no profile is refused the same way.
	{
		fs::create_directories(rDir.path() / "icm");
		write_file(rDir.file("icm/tr01_d50.icm"), kFixture);
		ColorSwatchSet rSet;
		WarningsS rWarnings;
		EXPECT_FALSE(rSet.OpenDefaultProfiles(rDir.path().c_str(), note_warning, &rWarnings));
		EXPECT_EQ(1u, rWarnings.m_rTexts.size());
	}

	// The built profile in place: no warning, CMYK converted.
	{
		fs::copy_file(VK_TEST_CMYK_PROFILE, rDir.file("icm/tr01_d50.icm"), fs::copy_options::overwrite_existing);
		ColorSwatchSet rSet;
		WarningsS rWarnings;
		EXPECT_TRUE(rSet.OpenDefaultProfiles(rDir.path().c_str(), note_warning, &rWarnings));
		EXPECT_TRUE(rWarnings.m_rTexts.empty());
		ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), false));
		expect_near(Rgb{ 0, 255, 255 }, rgb(rSet, CMYK_CYAN), 4);
	}
}

// Refused files leave the set, its flag and its swatches as they were.
TEST(ColorSwatchSet, RefusedFilesChangeNothing)
{
	TempDir rDir;
	write_file(rDir.file("in.aco"), kFixture);
	BytesT rVersion2 = kFixture;
	rVersion2[1] = 2;
	// Announces 3 swatches, holds 2 and a half.
	const BytesT rTruncated = { 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x00, 0x00,
		0x00, 0x00, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66, 0x00, 0x00, 0x00, 0x08, 0x00 };
	write_file(rDir.file("v2.aco"), rVersion2);
	write_file(rDir.file("short.aco"), rTruncated);
	write_file(rDir.file("tiny.aco"), ByteVec{ 0x00, 0x01, 0x00 });
	write_file(rDir.file("empty.aco"), ByteVec());

	ColorSwatchSet rSet;
	ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), false));
	rSet.Insert(ColorC(0.0f, 0.0f, 1.0f, 1.0f), -1);
	ASSERT_TRUE(rSet.IsModified());

	for (const char* szName : { "v2.aco", "short.aco", "tiny.aco", "empty.aco", "missing.aco" }) {
		for (bool bAppend : { false, true }) {
			EXPECT_FALSE(rSet.Load(rDir.file(szName).c_str(), bAppend)) << szName;
			EXPECT_EQ(11, rSet.GetCount()) << szName;
			EXPECT_TRUE(rSet.IsModified()) << szName;
			EXPECT_NE(std::string::npos, rSet.GetLastError().find(rDir.file(szName))) << rSet.GetLastError();
		}
	}
	EXPECT_EQ(record_of(rSet.GetItem(UNKNOWN)), BytesT(kFixture.end() - 10, kFixture.end()));
	ASSERT_TRUE(rSet.Load(rDir.file("short.aco").c_str(), false) == false);
	EXPECT_NE(std::string::npos, rSet.GetLastError().find("lists 3 swatches but holds only 2"))
		<< rSet.GetLastError();
}

TEST(ColorSwatchSet, EditsAndTheModifiedFlag)
{
	TempDir rDir;
	write_file(rDir.file("in.aco"), kFixture);
	ColorSwatchSet rSet;

	// Colours made in the program become RGB records, truncated, in range.
	rSet.Insert(ColorC(1.0f, 0.5f, 0.0f, 0.25f), -1);
	EXPECT_TRUE(rSet.IsModified());
	EXPECT_EQ((BytesT{ 0x00, 0x00, 0xFF, 0xFF, 0x7F, 0xFF, 0x00, 0x00, 0x00, 0x00 }), record_of(rSet.GetItem(0)));
	EXPECT_EQ(0.25f, rSet.GetItem(0).m_rColor.m_fA);
	rSet.Insert(ColorC(2.0f, -1.0f, NAN, 1.0f), 0);
	EXPECT_EQ((BytesT{ 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }), record_of(rSet.GetItem(0)));
	rSet.Insert(ColorC(0.0f, 0.0f, 0.2f, 1.0f), 99);
	rSet.Insert(ColorC(0.0f, 0.2f, 0.0f, 1.0f), 1);
	ASSERT_EQ(4, rSet.GetCount());
	EXPECT_EQ(0.2f, rSet.GetItem(1).m_rColor.m_fG);
	EXPECT_EQ(0.5f, rSet.GetItem(2).m_rColor.m_fG);
	EXPECT_EQ(0.2f, rSet.GetItem(3).m_rColor.m_fB);

	rSet.Replace(2, ColorC(0.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(BytesT(10, 0), record_of(rSet.GetItem(2)));
	rSet.Delete(0);
	ASSERT_EQ(3, rSet.GetCount());
	EXPECT_EQ(0.2f, rSet.GetItem(0).m_rColor.m_fG);
	rSet.Replace(3, ColorC(1.0f, 1.0f, 1.0f, 1.0f));
	rSet.Delete(-1);
	rSet.Delete(3);
	EXPECT_EQ(3, rSet.GetCount());

	// Saving clears the flag; appending keeps it as it was.
	ASSERT_TRUE(rSet.Save(rDir.file("mine.aco").c_str()));
	EXPECT_FALSE(rSet.IsModified());
	EXPECT_EQ((BytesT{ 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x33, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
				  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x33, 0x33,
				  0x00, 0x00 }),
		read_file(rDir.file("mine.aco")));
	ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), true));
	EXPECT_EQ(13, rSet.GetCount());
	EXPECT_FALSE(rSet.IsModified());
	rSet.Delete(0);
	ASSERT_TRUE(rSet.Load(rDir.file("in.aco").c_str(), true));
	EXPECT_TRUE(rSet.IsModified());
	EXPECT_EQ(22, rSet.GetCount());
	EXPECT_EQ(record_of(rSet.GetItem(21)), BytesT(kFixture.end() - 10, kFixture.end()));

	// Loading without append replaces the set and clears the flag.
	ASSERT_TRUE(rSet.Load(rDir.file("mine.aco").c_str(), false));
	EXPECT_EQ(3, rSet.GetCount());
	EXPECT_FALSE(rSet.IsModified());
	rSet.Clear();
	EXPECT_EQ(0, rSet.GetCount());
	EXPECT_TRUE(rSet.IsModified());
	ASSERT_TRUE(rSet.Save(rDir.file("none.aco").c_str()));
	EXPECT_EQ((BytesT{ 0x00, 0x01, 0x00, 0x00 }), read_file(rDir.file("none.aco")));
	ASSERT_TRUE(rSet.Load(rDir.file("none.aco").c_str(), false));
	EXPECT_EQ(0, rSet.GetCount());
}

// A failed save reports failure, keeps the flag and leaves no file behind.
TEST(ColorSwatchSet, FailedSaves)
{
	TempDir rDir;
	ColorSwatchSet rSet;
	rSet.Insert(ColorC(1.0f, 0.0f, 0.0f, 1.0f), -1);

	fs::create_directories(rDir.path() / "taken");
	EXPECT_FALSE(rSet.Save(rDir.file("taken").c_str()));
	EXPECT_TRUE(rSet.IsModified());
	EXPECT_FALSE(rSet.GetLastError().empty());
	EXPECT_FALSE(rSet.Save(rDir.file("no such folder/out.aco").c_str()));
	EXPECT_TRUE(rSet.IsModified());
	EXPECT_EQ(1, std::distance(fs::directory_iterator(rDir.path()), fs::directory_iterator()));

	// Saving over a file replaces it whole.
	write_file(rDir.file("old.aco"), kFixture);
	ASSERT_TRUE(rSet.Save(rDir.file("old.aco").c_str()));
	EXPECT_EQ(14u, read_file(rDir.file("old.aco")).size());

	// The count is 16 bits: one swatch more can't be written.
	while (rSet.GetCount() <= ColorSwatchSet::MAX_COUNT)
		rSet.Insert(ColorC(0.0f, 0.0f, 0.0f, 1.0f), -1);
	EXPECT_FALSE(rSet.Save(rDir.file("old.aco").c_str()));
	EXPECT_TRUE(rSet.IsModified());
	EXPECT_EQ(14u, read_file(rDir.file("old.aco")).size());
	rSet.Delete(0);
	ASSERT_TRUE(rSet.Save(rDir.file("old.aco").c_str()));
	EXPECT_EQ(4u + 65535u * 10u, read_file(rDir.file("old.aco")).size());
}

// The swatch file the build makes: 216 web colours, then 16 greys.
TEST(ColorSwatchSet, DefaultSwatchFile)
{
	ColorSwatchSet rSet;
	ASSERT_TRUE(rSet.Load(VK_TEST_DEFAULT_SWATCHES, false)) << rSet.GetLastError();
	ASSERT_EQ(232, rSet.GetCount());
	int i = 0;
	for (int r = 0; r < 256; r += 0x33)
		for (int g = 0; g < 256; g += 0x33)
			for (int b = 0; b < 256; b += 0x33, i++) {
				EXPECT_EQ((Rgb{ r, g, b }), rgb(rSet, i)) << i;
				EXPECT_EQ(0, rSet.GetItem(i).m_aui8Record[1]) << i;
			}
	for (int v = 255; v >= 0; v -= 0x11, i++)
		EXPECT_EQ((Rgb{ v, v, v }), rgb(rSet, i)) << i;
}
