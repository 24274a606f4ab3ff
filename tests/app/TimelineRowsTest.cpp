// The timeline's outline: rows of a nested scene, their resolution back to
// objects, flags across the tree and the rows' drawing caches.
#include "SceneEditTestSupport.h"
#include "sdk/GizmoC.h"

namespace {

class CountedCache : public TimelineRowCache
{
public:
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}
	CountedCache() { live()++; }
	~CountedCache() override { live()--; }
};

struct RowS
{
	int32_t l, e, g, p, indent, top, height;
	uint32_t flags;
};

class TimelineRowsTest : public SceneEditTest
{
};

TEST_F(TimelineRowsTest, NestedSceneGivesIndentedRowsWithTheirTrueIndices)
{
	// Layer A expanded: effect 0 hidden, effect 1 expanded with Transform
	// expanded (Position expanded to 40 pixels, Scale hidden) and Attributes
	// collapsed. Layer B collapsed holds an effect.
	LayerC* pA = push_layer("A");
	pA->add_flags(ITEM_EXPANDED | ITEM_SELECTED);
	push_effect(pA, "hidden")->add_flags(ITEM_HIDDEN);
	TestEffectC* pEffect = push_effect(pA, "shown");
	pEffect->add_flags(ITEM_EXPANDED);
	GizmoC* pTransform = pEffect->get_gizmo(TestEffectC::GIZMO_TRANSFORM);
	pTransform->add_flags(ITEM_EXPANDED);
	pEffect->position()->add_flags(ITEM_EXPANDED);
	pEffect->position()->set_expanded_height(40);
	pEffect->scale()->add_flags(ITEM_HIDDEN);
	pEffect->mode()->add_flags(ITEM_EXPANDED);  // under a collapsed gizmo: no row
	LayerC* pB = push_layer("B");
	push_effect(pB, "under B");

	const std::vector<RowS> rExpected = {
		{ 0, -1, -1, -1, 20, 0, 16, 0x10 | 0x4 | 0x1 | 0x2 },
		{ 0, 1, -1, -1, 40, 16, 16, 0x20 | 0x4 | 0x1 },
		{ 0, 1, 0, -1, 60, 32, 16, 0x40 | 0x1 },
		{ 0, 1, 0, 0, 80, 48, 40, (uint32_t)pEffect->position()->get_flags() },
		{ 0, 1, 1, -1, 60, 88, 16, 0x40 },
		{ 1, -1, -1, -1, 20, 104, 16, 0x10 | 0x4 },
	};
	ASSERT_EQ(m_rDoc.GetRowCount(), (int32_t)rExpected.size());
	EXPECT_EQ(m_rDoc.GetRowsHeight(), 120);
	EXPECT_EQ(m_rDoc.GetRowHeight(), 16);
	for (size_t i = 0; i < rExpected.size(); i++) {
		const TimelineRow* pRow = m_rDoc.GetRow((int32_t)i);
		const RowS& x = rExpected[i];
		SCOPED_TRACE(i);
		EXPECT_EQ(pRow->m_i32Layer, x.l);
		EXPECT_EQ(pRow->m_i32Effect, x.e);
		EXPECT_EQ(pRow->m_i32Gizmo, x.g);
		EXPECT_EQ(pRow->m_i32Param, x.p);
		EXPECT_EQ(pRow->m_i32Indent, x.indent);
		EXPECT_EQ(pRow->m_i32Top, x.top);
		EXPECT_EQ(pRow->m_i32Height, x.height);
		EXPECT_EQ(pRow->m_ui32Flags, x.flags);
	}
	EXPECT_EQ(m_rDoc.GetRow(6), nullptr);
	EXPECT_EQ(m_rDoc.GetRow(-1), nullptr);

	// Rows resolve to their objects.
	EXPECT_EQ(m_rDoc.GetRowLayer(*m_rDoc.GetRow(5)), pB);
	EXPECT_EQ(m_rDoc.GetRowEffect(*m_rDoc.GetRow(1)), pEffect);
	EXPECT_EQ(m_rDoc.GetRowGizmo(*m_rDoc.GetRow(2)), pTransform);
	EXPECT_EQ(m_rDoc.GetRowParam(*m_rDoc.GetRow(3)), pEffect->position());
	EXPECT_EQ(m_rDoc.GetLayer(1), pB);
}

TEST_F(TimelineRowsTest, ResolversRefusePathsThatLeadNowhere)
{
	LayerC* pLayer = push_layer("A");
	push_effect(pLayer, "e");
	// Kept from before an edit, or never valid.
	for (const TimelineRow& rRow : { path_row(-1, 0, 0, 0), path_row(2, 0, 0, 0), path_row(0, 1, 0, 0),
			 path_row(0, -1, 0, 0), path_row(0, 0, 2, 0), path_row(0, 0, -1, 0) }) {
		EXPECT_EQ(m_rDoc.GetRowParam(rRow), nullptr);
		EXPECT_EQ(m_rDoc.GetRowGizmo(rRow), nullptr);
	}
	EXPECT_EQ(m_rDoc.GetRowParam(path_row(0, 0, 0, 7)), nullptr);
	EXPECT_NE(m_rDoc.GetRowGizmo(path_row(0, 0, 0, 7)), nullptr);
	EXPECT_EQ(m_rDoc.GetRowLayer(path_row(1)), nullptr);
	EXPECT_EQ(m_rDoc.GetRowEffect(path_row(0, 1)), nullptr);
	EXPECT_EQ(m_rDoc.GetRowEffect(path_row(0, 0)), pLayer->get_effect(0));
	// Setting flags through a row that leads nowhere changes nothing.
	m_rDoc.SetRowFlags(path_row(-1), 0);
	m_rDoc.SetRowFlags(path_row(0, 4), 0);
	EXPECT_EQ(pLayer->get_flags(), 0x14);
	EXPECT_EQ(pLayer->get_effect(0)->get_flags(), 0x24);
}

TEST_F(TimelineRowsTest, FlagsChangeOnTheRowsObjectOrAcrossTheTreeAndInvalidateTheRows)
{
	LayerC* pLayer = push_layer("A");
	TestEffectC* pEffect = push_effect(pLayer, "e");
	pEffect->add_flags(ITEM_HIDDEN);
	EXPECT_EQ(m_rDoc.GetRowCount(), 1);

	// Expanding through the row shows the effect's row only if it is not
	// hidden.
	m_rDoc.SetRowFlags(*m_rDoc.GetRow(0), m_rDoc.GetRow(0)->m_ui32Flags | ITEM_EXPANDED);
	EXPECT_EQ(m_rDoc.GetRowCount(), 1);
	m_rDoc.RemoveFlagsAll(ITEM_EFFECT, ITEM_HIDDEN);
	ASSERT_EQ(m_rDoc.GetRowCount(), 2);

	// Hidden objects are reached too; the mask picks the levels.
	pEffect->position()->add_flags(ITEM_HIDDEN);
	m_rDoc.AddFlagsAll(ITEM_EFFECT | ITEM_PARAM, ITEM_SELECTED);
	EXPECT_FALSE(pLayer->get_flags() & ITEM_SELECTED);
	EXPECT_TRUE(pEffect->get_flags() & ITEM_SELECTED);
	EXPECT_FALSE(pEffect->get_gizmo(0)->get_flags() & ITEM_SELECTED);
	EXPECT_TRUE(pEffect->position()->get_flags() & ITEM_SELECTED);
	EXPECT_TRUE(pEffect->count()->get_flags() & ITEM_SELECTED);
	m_rDoc.ToggleFlagsAll(0xF0, ITEM_SELECTED);
	EXPECT_TRUE(pLayer->get_flags() & ITEM_SELECTED);
	EXPECT_FALSE(pEffect->get_flags() & ITEM_SELECTED);
	EXPECT_TRUE(pEffect->get_gizmo(1)->get_flags() & ITEM_SELECTED);
	EXPECT_FALSE(pEffect->scale()->get_flags() & ITEM_SELECTED);
	// Rows hold copies of the flags until they are rebuilt.
	EXPECT_FALSE(m_rDoc.GetRow(0)->is_selected());
	EXPECT_EQ(m_rDoc.GetRowCount(), 2);
	EXPECT_TRUE(m_rDoc.GetRow(0)->is_selected());

	// A parameter row's flags replace the parameter's.
	m_rDoc.SetRowFlags(path_row(0, 0, 0, 1), ITEM_PARAM | PARAM_ANIMATED);
	EXPECT_EQ(pEffect->scale()->get_flags(), ITEM_PARAM | PARAM_ANIMATED);
}

TEST_F(TimelineRowsTest, EveryCacheHasOneOwner)
{
	push_layer("A");
	push_layer("B");
	ASSERT_EQ(m_rDoc.GetRowCount(), 2);
	m_rDoc.GetRow(0)->set_cache(new CountedCache);
	m_rDoc.GetRow(1)->set_cache(new CountedCache);
	EXPECT_EQ(CountedCache::live(), 2);
	{
		// Copies never share the cache; a move hands it over.
		TimelineRow rCopy(*m_rDoc.GetRow(0));
		EXPECT_EQ(rCopy.get_cache(), nullptr);
		rCopy = *m_rDoc.GetRow(1);
		EXPECT_EQ(rCopy.get_cache(), nullptr);
		EXPECT_TRUE(rCopy.same_path(*m_rDoc.GetRow(1)));
		rCopy.set_cache(new CountedCache);
		TimelineRow rMoved(std::move(rCopy));
		EXPECT_NE(rMoved.get_cache(), nullptr);
		EXPECT_EQ(CountedCache::live(), 3);
		// The key selection keeps copies.
		selection()->add_row(*m_rDoc.GetRow(0));
		EXPECT_EQ(selection()->get_entry(0)->get_cache(), nullptr);
	}
	EXPECT_EQ(CountedCache::live(), 2);

	// A valid outline only drops its caches; an invalid one is rebuilt.
	const TimelineRow* pFirst = m_rDoc.GetRow(0);
	m_rDoc.UpdateRows();
	EXPECT_EQ(CountedCache::live(), 0);
	EXPECT_EQ(m_rDoc.GetRow(0), pFirst);
	m_rDoc.GetRow(0)->set_cache(new CountedCache);
	scene()->add_layer();
	m_rDoc.InvalidateRows();
	m_rDoc.UpdateRows();
	EXPECT_EQ(CountedCache::live(), 0);
	EXPECT_EQ(m_rDoc.GetRowCount(), 3);
	m_rDoc.GetRow(2)->set_cache(new CountedCache);
	selection()->clear();
}

}
