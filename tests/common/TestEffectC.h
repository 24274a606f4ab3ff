#pragma once
// A test effect and its descriptor, standing in for the plug-in effects.
// Two gizmos as the shipped effects have them: "Transform" (id 0) with the
// 2-D vectors "Position" and "Scale", and "Attributes" (id 1) with the
// integers "Mode" (labelled, clamped to 0..2) and "Count" (unclamped).
// Its chunks follow the shipped effects: 0x1000 base, 0x2000 Transform,
// 0x3000 Attributes. It records what the model calls on it, and live
// instances are counted so tests see when an owner releases one.
#include <cstdint>
#include <vector>

#include "sdk/BBox2C.h"
#include "sdk/ClassDescTable.h"
#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/IntParamC.h"
#include "sdk/LoadC.h"
#include "sdk/Matrix2C.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"
#include "sdk/Vector2ParamC.h"

class TestEffectC : public EffectC
{
public:
	enum { GIZMO_TRANSFORM = 0, GIZMO_ATTRIBUTES = 1 };
	enum { PARAM_POSITION = 0, PARAM_SCALE = 1 };  // in Transform
	enum { PARAM_MODE = 0, PARAM_COUNT = 1 };      // in Attributes

	static ClassIdC class_id() { return ClassIdC(0x7e57, 0x100); }
	static const char* class_name() { return "Test Effect"; }
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}

	TestEffectC()
	{
		live()++;
		m_pTransform = GizmoC::create(this, "Transform", GIZMO_TRANSFORM);
		m_pTransform->add_param(Vector2ParamC::create(m_pTransform, "Position", Vector2C(0, 0), PARAM_POSITION,
			0x81, true, Vector2C(0, 0), Vector2C(0, 0), 0.1f));
		m_pTransform->add_param(Vector2ParamC::create(m_pTransform, "Scale", Vector2C(1, 1), PARAM_SCALE, 0x21,
			true, Vector2C(0, 0), Vector2C(0, 0), 0.01f));
		m_pAttributes = GizmoC::create(this, "Attributes", GIZMO_ATTRIBUTES);
		IntParamC* pMode = IntParamC::create(m_pAttributes, "Mode", 0, PARAM_MODE, 2, true, 0, 2, 1.0f);
		pMode->add_label(0, "Normal");
		pMode->add_label(1, "Add");
		pMode->add_label(2, "Mult");
		m_pAttributes->add_param(pMode);
		m_pAttributes->add_param(IntParamC::create(m_pAttributes, "Count", 1, PARAM_COUNT, 1, true, 0, 0, 1.0f));
	}
	explicit TestEffectC(EditableC* pSource) : EffectC(pSource), m_pTransform(nullptr), m_pAttributes(nullptr)
	{
		live()++;
	}
	~TestEffectC() override
	{
		live()--;
		if (!get_snapshot_source()) {
			release_block(m_pTransform);
			release_block(m_pAttributes);
		}
	}

	DataBlockC* create() override { return new TestEffectC; }
	EditableC* create(EditableC* pSource) override { return new TestEffectC(pSource); }
	void copy(EditableC* pSource) override
	{
		TestEffectC* pEffect = static_cast<TestEffectC*>(pSource);
		copy_base(pEffect);
		m_pTransform->copy(pEffect->m_pTransform);
		m_pAttributes->copy(pEffect->m_pAttributes);
	}
	void restore(EditableC* pSource) override
	{
		TestEffectC* pEffect = static_cast<TestEffectC*>(pSource);
		restore_base(pEffect);
		m_pTransform = pEffect->m_pTransform;
		m_pAttributes = pEffect->m_pAttributes;
	}
	uint32_t save(SaveC* pSave) override
	{
		pSave->begin_chunk(0x1000, 1);
		save_base(pSave);
		pSave->end_chunk();
		pSave->begin_chunk(0x2000, 1);
		m_pTransform->save(pSave);
		pSave->end_chunk();
		pSave->begin_chunk(0x3000, 1);
		const uint32_t r = m_pAttributes->save(pSave);
		pSave->end_chunk();
		return r;
	}
	uint32_t load(LoadC* pLoad) override
	{
		uint32_t ui32Code = pLoad->open_chunk();
		while (ui32Code == IO_OK) {
			const uint32_t ui32Id = pLoad->get_chunk_id();
			uint32_t r = IO_OK;
			if (pLoad->get_chunk_version() == 1) {
				if (ui32Id == 0x1000)
					r = load_base(pLoad);
				else if (ui32Id == 0x2000)
					r = m_pTransform->load(pLoad);
				else if (ui32Id == 0x3000)
					r = m_pAttributes->load(pLoad);
			}
			pLoad->close_chunk();
			if (r != IO_OK && r != IO_END)
				return r;
			ui32Code = pLoad->open_chunk();
		}
		return ui32Code;
	}

	int32_t get_gizmo_count() const override { return 2; }
	GizmoC* get_gizmo(int32_t i) const override
	{
		return i == GIZMO_TRANSFORM ? m_pTransform : i == GIZMO_ATTRIBUTES ? m_pAttributes : nullptr;
	}
	ClassIdC get_class_id() const override { return class_id(); }
	const char* get_class_name() const override { return class_name(); }
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override { m_pDefaultFile = pFile; }
	ParamC* get_default_param(int32_t i32Kind) const override
	{
		if (i32Kind == DEFAULT_PARAM_POSITION)
			return m_pTransform->get_param_by_id(PARAM_POSITION);
		if (i32Kind == DEFAULT_PARAM_SCALE)
			return m_pTransform->get_param_by_id(PARAM_SCALE);
		return nullptr;
	}
	int32_t update_notify(int32_t i32GizmoId, int32_t i32ParamId, int32_t i32Time) override
	{
		m_rNotified.push_back(NotifyS{ i32GizmoId, i32ParamId, i32Time });
		return m_i32NotifyResult;
	}
	bool hit_test(const Vector2C* pPoint) override
	{
		return pPoint->x >= m_rBox.min.x && pPoint->x < m_rBox.max.x && pPoint->y >= m_rBox.min.y
			&& pPoint->y < m_rBox.max.y;
	}
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		m_rInitReasons.push_back(ui32Reason);
	}
	// A 2 x 2 box around the position, scaled.
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		Vector2C rPos, rScale;
		position()->get_val(i32Time, &rPos);
		scale()->get_val(i32Time, &rScale);
		m_rBox = BBox2C(rPos - rScale, rPos + rScale);
		m_rMatrix.set_scale(rScale);
		Matrix2C rTrans;
		rTrans.set_trans(rPos);
		m_rMatrix = m_rMatrix * rTrans;
		m_i32LastRenderTime = i32Time;
	}
	BBox2C get_bbox() const override { return m_rBox; }
	Matrix2C& get_transform_matrix() override { return m_rMatrix; }

	Vector2ParamC* position() const
	{
		return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_POSITION));
	}
	Vector2ParamC* scale() const { return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_SCALE)); }
	IntParamC* mode() const { return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_MODE)); }
	IntParamC* count() const { return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_COUNT)); }

	struct NotifyS
	{
		int32_t m_i32GizmoId;
		int32_t m_i32ParamId;
		int32_t m_i32Time;
	};
	std::vector<NotifyS> m_rNotified;
	int32_t m_i32NotifyResult = 1;
	std::vector<uint32_t> m_rInitReasons;
	FileHandleC* m_pDefaultFile = nullptr;
	int32_t m_i32LastRenderTime = 0;

private:
	GizmoC* m_pTransform;
	GizmoC* m_pAttributes;
	BBox2C m_rBox;
	Matrix2C m_rMatrix;
};

// A descriptor for any class of the tests: names it (also as its
// description) and creates it through the given function.
class TestClassDescC : public TableClassDescC
{
public:
	typedef DataBlockC* (*CreateF)();

	TestClassDescC(const char* szName, const ClassIdC& rId, const SuperClassIdC& rSuper, int iClassType,
		CreateF pCreate)
		: TableClassDescC(ClassDescInfoS{ iClassType, rId, rSuper, szName, szName, nullptr, nullptr, nullptr,
			  nullptr, nullptr, 0, nullptr, 0, pCreate })
	{
	}
};

inline DataBlockC* create_test_effect()
{
	return new TestEffectC;
}

inline TestClassDescC& test_effect_desc()
{
	static TestClassDescC s_rDesc(TestEffectC::class_name(), TestEffectC::class_id(), SUPERCLASS_EFFECT,
		CLASS_TYPE_EFFECT, create_test_effect);
	return s_rDesc;
}

// Registers the test effect class with a registry.
inline void register_test_effect(PluginClassRegistryC& rRegistry)
{
	rRegistry.add_internal_class(&test_effect_desc());
}
