#pragma once
// GTK's criticals and warnings logged while an object of this class lives,
// kept so that a test can fail on them; they are not printed.
#include <string>
#include <vector>

#include <glib.h>

class GtkComplaintsC
{
public:
	GtkComplaintsC()
		: m_uHandler(g_log_set_handler("Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &on_log, this))
	{
	}
	~GtkComplaintsC() { g_log_remove_handler("Gtk", m_uHandler); }
	GtkComplaintsC(const GtkComplaintsC&) = delete;
	GtkComplaintsC& operator=(const GtkComplaintsC&) = delete;

	// Each as "Gtk-CRITICAL: <message>" or "Gtk-WARNING: <message>".
	const std::vector<std::string>& Messages() const { return m_rMessages; }
	void Clear() { m_rMessages.clear(); }

private:
	static void on_log(const gchar*, GLogLevelFlags eLevel, const gchar* szMessage, gpointer pThis)
	{
		const char* szLevel = (eLevel & G_LOG_LEVEL_CRITICAL) ? "Gtk-CRITICAL: " : "Gtk-WARNING: ";
		static_cast<GtkComplaintsC*>(pThis)->m_rMessages.push_back(szLevel + std::string(szMessage ? szMessage : ""));
	}

	guint m_uHandler;
	std::vector<std::string> m_rMessages;
};
