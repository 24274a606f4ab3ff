// The frame the built-in and shipped effects share, and the power-of-two
// rule of scene textures and image importers.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/TestImportableC.h"
#include "model/scene/SceneStreams.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/IntParamC.h"
#include "sdk/PowerOfTwo.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/TransformEffectC.h"
#include "sdk/UndoC.h"
#include "sdk/Vector2ParamC.h"

namespace {

// A frame effect as a plug-in builds one: a position in Transform, a
// number and a file in Attributes. Its frame is set by the test.
class FrameEffectC : public TransformEffectC
{
public:
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}

	FrameEffectC()
	{
		live()++;
		m_pTransform->add_param(Vector2ParamC::create(
			m_pTransform, "Position", Vector2C(0, 0), 0, 0x81, true, Vector2C(0, 0), Vector2C(0, 0), 0.1f));
		m_pAttributes->add_param(IntParamC::create(m_pAttributes, "Count", 1, 0, 1, true, 0, 0, 1.0f));
		m_pAttributes->add_param(
			FileParamC::create(m_pAttributes, "Image", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, 1, 8, false));
	}
	explicit FrameEffectC(EditableC* pSource) : TransformEffectC(pSource) { live()++; }
	~FrameEffectC() override { live()--; }

	DataBlockC* create() override { return new FrameEffectC; }
	EditableC* create(EditableC* pSource) override { return new FrameEffectC(pSource); }
	ClassIdC get_class_id() const override { return ClassIdC(0x7e57, 0x300); }
	const char* get_class_name() const override { return "Frame Effect"; }
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override
	{
		set_file_under_undo(image(), i32Time, pFile);
	}
	ParamC* get_default_param(int32_t) const override { return nullptr; }
	void initialize(uint32_t, DeviceContextC*, TimeContextC*) override {}
	void render(int32_t, DeviceContextC*, TimeContextC*) override {}

	using TransformEffectC::set_frame;
	Vector2ParamC* position() const { return static_cast<Vector2ParamC*>(m_pTransform->get_param(0)); }
	IntParamC* count() const { return static_cast<IntParamC*>(m_pAttributes->get_param(0)); }
	FileParamC* image() const { return static_cast<FileParamC*>(m_pAttributes->get_param(1)); }
};

struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
template <class T> using Owned = std::unique_ptr<T, ReleaseDeleter>;

Matrix2C scale_then_move(Vector2C rScale, Vector2C rPosition)
{
	Matrix2C s, t;
	s.set_scale(rScale);
	t.set_trans(rPosition);
	return s * t;
}

int32_t count_at(FrameEffectC& rEffect, int32_t t)
{
	int32_t v = 0;
	rEffect.count()->get_val(t, &v);
	return v;
}

}

TEST(PowerOfTwo, RoundsByItsOwnRule)
{
	// Neither the nearest nor the next power of two: the size is compared
	// with half the distance to the power at or above it.
	const int32_t rCases[][2] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 5, 8 }, { 6, 8 }, { 10, 8 }, { 11, 16 },
		{ 12, 16 }, { 300, 256 }, { 400, 512 }, { 480, 512 }, { 600, 512 }, { 640, 512 }, { 682, 512 }, { 683, 1024 },
		{ 800, 1024 }, { 1024, 1024 }, { 0x40000000, 0x40000000 } };
	for (const auto& c : rCases)
		EXPECT_EQ(nearest_power_of_two(c[0]), c[1]) << c[0];
}

TEST(TransformFrame, CornersAndBoxFollowScaleThenTranslation)
{
	FrameEffectC rEffect;
	// Before the first render everything is zero and nothing hits.
	const Vector2C rOrigin(0, 0);
	EXPECT_FALSE(rEffect.hit_test(&rOrigin));
	EXPECT_EQ(rEffect.get_bbox().max, Vector2C(0, 0));

	rEffect.set_frame(scale_then_move(Vector2C(2, 1), Vector2C(100, 50)), 25, 25);
	EXPECT_EQ(rEffect.get_corner(0), Vector2C(50, 25));
	EXPECT_EQ(rEffect.get_corner(1), Vector2C(150, 25));
	EXPECT_EQ(rEffect.get_corner(2), Vector2C(150, 75));
	EXPECT_EQ(rEffect.get_corner(3), Vector2C(50, 75));
	EXPECT_EQ(rEffect.get_bbox().min, Vector2C(50, 25));
	EXPECT_EQ(rEffect.get_bbox().max, Vector2C(150, 75));
	EXPECT_EQ(rEffect.get_transform_matrix()[2], Vector2C(100, 50));

	// A mirrored scale keeps the box ordered.
	rEffect.set_frame(scale_then_move(Vector2C(-1, -2), Vector2C(0, 0)), 25, 25);
	EXPECT_EQ(rEffect.get_corner(0), Vector2C(25, 50));
	EXPECT_EQ(rEffect.get_bbox().min, Vector2C(-25, -50));
	EXPECT_EQ(rEffect.get_bbox().max, Vector2C(25, 50));
}

TEST(TransformFrame, HitTestEdgesAreHalfOpen)
{
	FrameEffectC rEffect;
	rEffect.set_frame(scale_then_move(Vector2C(1, 1), Vector2C(0, 0)), 25, 25);
	struct Case
	{
		float x, y;
		bool bHit;
	};
	// Left and lower edges belong to the box, right and upper ones do not.
	const Case rUpright[] = { { 0, 0, true }, { -25, 0, true }, { 25, 0, false }, { 0, -25, true }, { 0, 25, false },
		{ -25, -25, true }, { 25, -25, false }, { -25, 25, false }, { 25, 25, false }, { 24.99f, 24.99f, true },
		{ -25.01f, 0, false }, { 0, -25.01f, false } };
	for (const Case& c : rUpright) {
		const Vector2C p(c.x, c.y);
		EXPECT_EQ(rEffect.hit_test(&p), c.bHit) << c.x << ", " << c.y;
	}

	// Turned by 45 degrees the box is a diamond reaching 25 * sqrt 2 along
	// the axes: its bounding box corners lie outside it.
	Matrix2C rTurn;
	rTurn.rotation(3.14159265f / 4);
	rEffect.set_frame(rTurn, 25, 25);
	const Case rDiamond[] = { { 0, 0, true }, { 35, 0, true }, { 0, -35, true }, { 36, 0, false }, { 30, 30, false },
		{ 17, 17, true } };
	for (const Case& c : rDiamond) {
		const Vector2C p(c.x, c.y);
		EXPECT_EQ(rEffect.hit_test(&p), c.bHit) << c.x << ", " << c.y;
	}
	EXPECT_NEAR(rEffect.get_bbox().max.x, 25 * std::sqrt(2.0f), 1e-4);
}

TEST(TransformFrame, CopyIsDeepRestoreSharesAndSnapshotsReleaseNothing)
{
	const int iLive = FrameEffectC::live();
	{
		FrameEffectC rSource;
		const int32_t i32Seven = 7;
		rSource.count()->set_val(0, &i32Seven);
		rSource.set_name("Source");

		Owned<FrameEffectC> pCopy(static_cast<FrameEffectC*>(rSource.duplicate()));
		EXPECT_STREQ(pCopy->get_name(), "Source");
		EXPECT_EQ(count_at(*pCopy, 0), 7);
		EXPECT_NE(pCopy->get_gizmo(0), rSource.get_gizmo(0));
		EXPECT_EQ(pCopy->get_gizmo(0)->get_parent(), pCopy.get());
		EXPECT_EQ(pCopy->get_gizmo(2), nullptr);
		EXPECT_EQ(pCopy->get_gizmo(-1), nullptr);

		// A snapshot shell has no gizmos until it restores; then it shares.
		Owned<FrameEffectC> pShell(static_cast<FrameEffectC*>(rSource.create(&rSource)));
		EXPECT_EQ(pShell->get_gizmo(0), nullptr);
		Owned<FrameEffectC> pSnapshot(static_cast<FrameEffectC*>(rSource.clone()));
		EXPECT_EQ(pSnapshot->get_gizmo(0), rSource.get_gizmo(0));
		EXPECT_EQ(pSnapshot->get_gizmo(1), rSource.get_gizmo(1));
		EXPECT_EQ(pSnapshot->get_time_segment(), rSource.get_time_segment());

		// Undo through the snapshot: the source takes its own gizmos back.
		const int32_t i32Two = 2;
		UndoC rUndo("Change");
		rSource.begin_edit(&rUndo);
		rSource.set_name("Changed");
		rSource.count()->set_val(0, &i32Two);
		rUndo.undo();
		EXPECT_STREQ(rSource.get_name(), "Source");
	}
	// Every effect went, snapshots included, and nothing was released twice.
	EXPECT_EQ(FrameEffectC::live(), iLive);
}

TEST(TransformFrame, SavesBaseTransformAndAttributesChunksAndLoadsThemBack)
{
	TempDir rDir;
	const std::string sPath = rDir.file("effect.bin");
	FrameEffectC rSource;
	rSource.set_name("Framed");
	rSource.add_flags(ITEM_SELECTED);
	rSource.get_time_segment()->add_key(10);
	rSource.get_time_segment()->add_key(90);
	const Vector2C rPos(3, 4);
	rSource.position()->set_val(0, &rPos);
	const int32_t i32Five = 5;
	rSource.count()->set_val(0, &i32Five);
	ASSERT_EQ(write_stream(sPath,
				  [&](SaveC& rSave) {
					  EXPECT_EQ(rSource.save(&rSave), (uint32_t)IO_OK);
					  // What a later version might add: an unknown chunk and a known id
					  // under another version, both passed over.
					  rSave.begin_chunk(0x4000, 1);
					  rSave.write_u32(1);
					  rSave.end_chunk();
					  rSave.begin_chunk(0x3000, 2);
					  rSave.write_u32(2);
					  rSave.end_chunk();
				  }),
		(uint32_t)IO_OK);

	// The chunk ids in order at the top level.
	const Bytes rBytes = payload(sPath);
	std::vector<uint32_t> rIds;
	for (size_t i = 0; i + 12 <= rBytes.size();) {
		uint32_t id = 0, size = 0;
		for (int b = 0; b < 4; b++) {
			id |= (uint32_t)rBytes[i + b] << (8 * b);
			size |= (uint32_t)rBytes[i + 8 + b] << (8 * b);
		}
		rIds.push_back(id);
		ASSERT_GE(size, 12u);
		i += size;
	}
	EXPECT_EQ(rIds, (std::vector<uint32_t>{ 0x1000, 0x2000, 0x3000, 0x4000, 0x3000 }));

	FrameEffectC rLoaded;
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
	ASSERT_TRUE(pLoad);
	// Read whole, the effect reports the end of its list.
	EXPECT_EQ(rLoaded.load(pLoad.get()), (uint32_t)IO_END);
	EXPECT_STREQ(rLoaded.get_name(), "Framed");
	EXPECT_EQ(rLoaded.get_flags(), 0x26);
	EXPECT_EQ(rLoaded.get_time_segment()->get_key_count(), 2);
	Vector2C rLoadedPos;
	rLoaded.position()->get_val(0, &rLoadedPos);
	EXPECT_EQ(rLoadedPos, rPos);
	EXPECT_EQ(count_at(rLoaded, 0), 5);

	// A file cut inside the Transform chunk stops the load with the short
	// read's code, keeping what came before.
	const Bytes rAll = read_file(sPath);
	const std::string sCut = rDir.file("cut.bin");
	{
		std::ofstream rOut(sCut, std::ios::binary);
		rOut.write((const char*)rAll.data(), (std::streamsize)(rAll.size() / 2));
	}
	FrameEffectC rPartial;
	std::unique_ptr<LoadC> pCut = open_stream(sCut, nullptr);
	ASSERT_TRUE(pCut);
	const uint32_t r = rPartial.load(pCut.get());
	EXPECT_NE(r, (uint32_t)IO_OK);
	EXPECT_STREQ(rPartial.get_name(), "Framed");
}

TEST(TransformFrame, DefaultFileIsSetUnderTheEffectsRecord)
{
	TestImportableC* pImage = new TestImportableC(ClassIdC(0x7e57, 2), SUPERCLASS_IMAGE_IMPORT);
	FileHandleC rFile;
	rFile.set_importable(pImage);
	FrameEffectC rEffect;
	rEffect.set_default_file(0, &rFile);
	EXPECT_EQ(rEffect.image()->get_file(0), &rFile);
	rEffect.image()->set_file(0, nullptr);

	UndoC rUndo("Add Effect");
	rEffect.set_undo(&rUndo);
	rEffect.set_default_file(0, &rFile);
	EXPECT_EQ(rEffect.image()->get_file(0), &rFile);
	// The parameter's own record is put back as it was.
	EXPECT_EQ(rEffect.image()->get_undo(), nullptr);
	rUndo.undo();
	EXPECT_EQ(rEffect.image()->get_file(0), nullptr);
	rUndo.redo();
	EXPECT_EQ(rEffect.image()->get_file(0), &rFile);
	rEffect.set_undo(nullptr);
	delete pImage;
}
