#include "app/CVilkoretDoc.h"

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "sdk/ClassDescC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/EffectC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/PluginClassRegistryC.h"

// The document's graphics device changed by the demo properties.

void CVilkoretDoc::ChangeGraphicsDevice(const ClassIdC& rClass)
{
	PluginClassRegistryC* pRegistry = m_pServices->GetPluginRegistry();
	PluginClass::ClassDescC* pDesc = pRegistry ? pRegistry->find_classdesc(rClass) : nullptr;
	if (!pDesc) {
		m_pHost->MessageBox("Could not found selected new graphics device driver.", "Error", kErrorBox);
		return;
	}
	// Remembered even when the document's device stays.
	m_pServices->SetDefaultDevice(pDesc->get_name(), rClass);

	GraphicsDeviceC* pOld = GetGraphicsDevice();
	if (!pOld)
		return;
	// Both checked before the old device goes, so a failure leaves the
	// document with a working device.
	if (!m_pHost->GetViewWindow()) {
		m_pHost->MessageBox("Could not initialise graphics device (view).", "Error", kErrorBox);
		return;
	}
	GraphicsDeviceC* pNew = create_graphics_device(pRegistry, rClass);
	if (!pNew) {
		m_pHost->MessageBox("Could not initialise graphics device (create).", "Error", kErrorBox);
		return;
	}

	// State 2: going away.
	pOld->set_state(2);
	InitializeAll(INIT_DEVICE_RELEASE);
	m_pDeviceContext->remove_interface(pOld->get_class_id());
	m_pDeviceContext->add_interface(pNew);
	if (setup_device(pNew, false, false) != SETUP_OK)
		m_pHost->MessageBox("Could not initialise graphics device (init).", "Error", kErrorBox);
	InitializeAll(INIT_DEVICE_READY);
}
