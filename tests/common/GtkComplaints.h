#pragma once
// GTK's criticals and warnings logged while an object of this class lives,
// kept so that a test can fail on them; they are not printed.
#include <cstring>
#include <string>
#include <vector>

#include <glib.h>

class GtkComplaintsC
{
public:
	GtkComplaintsC() : m_pOuter(s_pActive)
	{
		install_writer();
		s_pActive = this;
	}
	~GtkComplaintsC() { s_pActive = m_pOuter; }
	GtkComplaintsC(const GtkComplaintsC&) = delete;
	GtkComplaintsC& operator=(const GtkComplaintsC&) = delete;

	// Each as "Gtk-CRITICAL: <message>" or "Gtk-WARNING: <message>".
	const std::vector<std::string>& Messages() const { return m_rMessages; }
	void Clear() { m_rMessages.clear(); }

private:
	// GTK logs most of its complaints structured (g_critical and g_warning),
	// past any handler of g_log_set_handler; the plain ones (failed
	// g_return_if_fail checks) reach the writer too, through GLib's default
	// handler. The writer can be set once in a process: it stays, and passes
	// everything on while no object is alive.
	static void install_writer()
	{
		static const bool s_bInstalled = (g_log_set_writer_func(&on_write, nullptr, nullptr), true);
		(void)s_bInstalled;
	}

	static GLogWriterOutput on_write(GLogLevelFlags eLevel, const GLogField* pFields, gsize nFields, gpointer pData)
	{
		if (s_pActive && (eLevel & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) {
			const char* szDomain = nullptr;
			const char* szMessage = nullptr;
			for (gsize i = 0; i < nFields; i++) {
				if (std::strcmp(pFields[i].key, "GLIB_DOMAIN") == 0)
					szDomain = static_cast<const char*>(pFields[i].value);
				else if (std::strcmp(pFields[i].key, "MESSAGE") == 0)
					szMessage = static_cast<const char*>(pFields[i].value);
			}
			if (szDomain && std::strcmp(szDomain, "Gtk") == 0) {
				const char* szLevel = (eLevel & G_LOG_LEVEL_CRITICAL) ? "Gtk-CRITICAL: " : "Gtk-WARNING: ";
				s_pActive->m_rMessages.push_back(szLevel + std::string(szMessage ? szMessage : ""));
				return G_LOG_WRITER_HANDLED;
			}
		}
		return g_log_writer_default(eLevel, pFields, nFields, pData);
	}

	// The innermost living object, which takes the messages.
	static inline GtkComplaintsC* s_pActive = nullptr;
	GtkComplaintsC* m_pOuter;
	std::vector<std::string> m_rMessages;
};
