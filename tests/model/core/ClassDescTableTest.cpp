
#include <gtest/gtest.h>

#include "sdk/ClassDescTable.h"
#include "sdk/DataBlockC.h"

namespace {

class PlainBlockC : public DataBlockC
{
public:
	DataBlockC* create() override { return new PlainBlockC; }
};

const char* const kExts[] = { "jpg", "jpeg" };
ClassIdC g_rRequired[] = { ClassIdC(0x7e57, 9) };

// Built before main, as a plug-in's descriptors are, from the model's
// shipped ids, which live in another file of the library.
TableClassDescC g_rBuiltAtStartUp(ClassDescInfoS{ CLASS_TYPE_IMPORT, CLASS_JPEG_IMPORT, SUPERCLASS_IMAGE_IMPORT, "JPEG",
	nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr });

struct RowS
{
	const char* m_szCase;
	ClassDescInfoS m_rInfo;
	const char* m_szName;       // what every text slot reports (they are all the same text in a row)
	int m_iExts;
	int m_iRequired;
	bool m_bCreates;
};

}

// Texts never come back null; a count without its array counts nothing;
// an index outside the array gives the null class id instead of reading
// past it or handing out a null pointer.
TEST(ClassDescTable, TextsCountsAndIndices)
{
	const RowS rRows[] = {
		{ "nothing filled in, counts without arrays",
			{ CLASS_TYPE_EFFECT, ClassIdC(1, 2), SUPERCLASS_EFFECT, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
				nullptr, 2, nullptr, 1, nullptr },
			"", 0, 0, false },
		{ "everything filled in",
			{ CLASS_TYPE_IMPORT, ClassIdC(3, 4), SUPERCLASS_IMAGE_IMPORT, "T", "T", "T", "T", "T", "T", kExts, 2,
				g_rRequired, 1, create_instance<PlainBlockC> },
			"T", 2, 1, true },
	};
	for (const RowS& rRow : rRows) {
		SCOPED_TRACE(rRow.m_szCase);
		TableClassDescC rDesc(rRow.m_rInfo);
		EXPECT_EQ(rDesc.get_classtype(), rRow.m_rInfo.m_iClassType);
		EXPECT_EQ(rDesc.get_class_id(), rRow.m_rInfo.m_rClassId);
		EXPECT_EQ(rDesc.get_super_class_id(), rRow.m_rInfo.m_rSuperClassId);
		for (const char* sz : { rDesc.get_name(), rDesc.get_desc(), rDesc.get_author_name(), rDesc.get_rights_notice(),
				 rDesc.get_url(), rDesc.get_help_filename() }) {
			ASSERT_NE(sz, nullptr);
			EXPECT_STREQ(sz, rRow.m_szName);
		}

		EXPECT_EQ(rDesc.get_ext_count(), rRow.m_iExts);
		for (int i = 0; i < rRow.m_iExts; i++)
			EXPECT_STREQ(rDesc.get_ext(i), kExts[i]);
		EXPECT_EQ(rDesc.get_ext(-1), nullptr);
		EXPECT_EQ(rDesc.get_ext(rRow.m_iExts), nullptr);

		EXPECT_EQ(rDesc.get_required_count(), rRow.m_iRequired);
		for (int i = 0; i < rRow.m_iRequired; i++)
			EXPECT_EQ(rDesc.get_required(i), &g_rRequired[i]);
		for (int i : { -1, rRow.m_iRequired, rRow.m_iRequired + 5 }) {
			const ClassIdC* pNone = rDesc.get_required(i);
			ASSERT_NE(pNone, nullptr) << i;
			EXPECT_EQ(*pNone, ClassIdC(0, 0)) << i;
		}

		DataBlockC* pBlock = rDesc.create();
		EXPECT_EQ(pBlock != nullptr, rRow.m_bCreates);
		release_block(pBlock);
	}
}

// The shipped ids are set before any descriptor is built from them.
TEST(ClassDescTable, StartUpDescriptorsSeeTheShippedIds)
{
	EXPECT_EQ(g_rBuiltAtStartUp.get_class_id(), ClassIdC(0, 201));
	EXPECT_EQ(g_rBuiltAtStartUp.get_super_class_id(), SuperClassIdC(0x2000001));
}
